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
        // Compiling all eighteen up front cost a seventh of the start-up; most screens use two or three.
        s_sharedProgramCache = new GLProgramCache();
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

GLProgram* GLProgramCache::getGLProgram(const std::string& key)
{
    auto it = _programs.find(key);
    if (it != _programs.end())
        return it->second;
    for (int type = 0; type < int(kBuiltinShaderCount); ++type)
        if (key == builtinShaderSource(type)->key)
            return buildDefaultGLProgram(type);
    return nullptr;
}

GLProgram* GLProgramCache::buildDefaultGLProgram(int type)
{
    GLProgram* program = new GLProgram();
    loadDefaultGLProgram(program, type);
    addGLProgram(program, builtinShaderSource(type)->key);
    program->release();
    return program;
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
    if (!program || _programs.count(key)) return;
    program->retain();
    _programs[key] = program;
}

void GLProgramCache::loadDefaultGLPrograms() {
    for (int type = 0; type < int(kBuiltinShaderCount); ++type)
        if (!_programs.count(builtinShaderSource(type)->key))
            buildDefaultGLProgram(type);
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
