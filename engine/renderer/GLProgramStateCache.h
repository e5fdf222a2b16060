#pragma once
// One program state per program, shared by every node that asks for it.
#include <unordered_map>

namespace e2d {

class GLProgram;
class GLProgramState;

class GLProgramStateCache {
public:
    static GLProgramStateCache* getInstance();
    // Releases every state.
    static void destroyInstance();

    GLProgramState* getGLProgramState(GLProgram* program);

protected:
    GLProgramStateCache() = default;
    ~GLProgramStateCache();
    void removeAllGLProgramState();

    std::unordered_map<GLProgram*, GLProgramState*> _glProgramStates;
};

}  // namespace e2d
