#pragma once
// The process-wide set of built-in shader programs, by key.
#include <string>
#include <unordered_map>

#include "base/Ref.h"

namespace e2d {

class GLProgram;

class GLProgramCache : public Ref {
public:
    // Created on first use, with the eighteen built-in programs loaded.
    static GLProgramCache* getInstance();
    static void destroyInstance();

    virtual ~GLProgramCache();

    // Null when no program has the key.
    GLProgram* getGLProgram(const std::string& key) const;
    void loadDefaultGLPrograms();

protected:
    GLProgramCache() = default;
    // Keeps the first program added under a key.
    void addGLProgram(GLProgram* program, const std::string& key);
    void loadDefaultGLProgram(GLProgram* program, int type);

    std::unordered_map<std::string, GLProgram*> _programs;
};

}  // namespace e2d
