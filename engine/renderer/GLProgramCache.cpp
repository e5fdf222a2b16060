#include "renderer/GLProgramCache.h"

#include "renderer/GLProgram.h"
#include "renderer/Shaders.h"

namespace e2d {

namespace {
GLProgramCache* s_sharedProgramCache = nullptr;
const int kPositionUColorType = 9;
const int kPositionLengthTextureColorType = 10;
}  // namespace

GLProgramCache* GLProgramCache::getInstance() {
    if (!s_sharedProgramCache) {
        s_sharedProgramCache = new GLProgramCache();
        s_sharedProgramCache->loadDefaultGLPrograms();
    }
    return s_sharedProgramCache;
}

void GLProgramCache::destroyInstance() {
    if (s_sharedProgramCache) {
        s_sharedProgramCache->release();
        s_sharedProgramCache = nullptr;
    }
}

GLProgramCache::~GLProgramCache() {
    for (auto& entry : _programs) entry.second->release();
    _programs.clear();
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key) const {
    auto it = _programs.find(key);
    return it != _programs.end() ? it->second : nullptr;
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
    if (!program || _programs.count(key)) return;
    program->retain();
    _programs[key] = program;
}

void GLProgramCache::loadDefaultGLPrograms() {
    for (int type = 0; type < int(kBuiltinShaderCount); ++type) {
        GLProgram* program = new GLProgram();
        loadDefaultGLProgram(program, type);
        addGLProgram(program, builtinShaderSource(type)->key);
        program->release();
    }
}

void GLProgramCache::loadDefaultGLProgram(GLProgram* program, int type) {
    const BuiltinShaderSource* source = builtinShaderSource(type);
    if (!source) return;
    // A program that fails to build is still cached: it draws nothing but callers get a
    // valid object (the failure has been logged).
    program->initWithByteArrays(source->vertex, source->fragment);
    if (type == kPositionUColorType) program->bindAttribLocation("aVertex", GLProgram::VERTEX_ATTRIB_POSITION);
    // The draw node feeds this program's coordinates at index 2.
    if (type == kPositionLengthTextureColorType)
        program->bindAttribLocation("a_texcoord", GLProgram::VERTEX_ATTRIB_TEX_COORD);
    program->link();
    program->updateUniforms();
}

}  // namespace e2d
