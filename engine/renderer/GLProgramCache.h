#pragma once
// The process-wide set of built-in shader programs, by key.
#include <string>
#include <unordered_map>

#include "base/Ref.h"

namespace e2d {

class GLProgram;

class GLProgramCache : public Ref {
public:
    // Created on first use, empty: each built-in program is compiled when first asked for.
    static GLProgramCache* getInstance();
    static void destroyInstance();

    virtual ~GLProgramCache();

    // The program of the key, a built-in one compiled and linked at its first request; null
    // when no program has the key.
    GLProgram* getGLProgram(const std::string& key);
    // Builds every built-in program not built yet (for callers that must not compile later).
    void loadDefaultGLPrograms();

protected:
    GLProgramCache() = default;
    // Keeps the first program added under a key.
    void addGLProgram(GLProgram* program, const std::string& key);
    void loadDefaultGLProgram(GLProgram* program, int type);
    // Builds built-in program `type` and keeps it under its key.
    GLProgram* buildDefaultGLProgram(int type);

    std::unordered_map<std::string, GLProgram*> _programs;
};

}  // namespace e2d
