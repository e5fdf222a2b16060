/*
 * Feeds a shader program its inputs just before a draw. GLProgramState::init makes entries from
 * the program's attribute and user-uniform tables, callers store values or callbacks in them, and
 * apply makes the program current, sends the built-in uniforms, then pushes attributes and user
 * uniforms to GL. An entry works from either a stored value or a callback, whichever was set last.
 * GLProgramStateCache owns one state per program, so callers get a borrowed pointer shared with
 * other users of that program.
 */
#include "renderer/GLProgramState.h"

#include <cstring>

#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramStateCache.h"
#include "renderer/GLStateCache.h"

namespace e2d {

// --- UniformValue ---

UniformValue::UniformValue() { std::memset(&_value, 0, sizeof(_value)); }

UniformValue::UniformValue(Uniform* uniform, GLProgram* glprogram) : _uniform(uniform), _glprogram(glprogram) {
    // A uniform nobody sets is therefore sent as zeros; for a GL_SAMPLER_2D that means unit 0 with
    // texture 0 bound to it.
    std::memset(&_value, 0, sizeof(_value));
}

// The member initialisers run first, so _callback is already null when the assignment drops it.
UniformValue::UniformValue(const UniformValue& other) { *this = other; }

UniformValue& UniformValue::operator=(const UniformValue& other) {
    if (this == &other) return *this;
    // Has to come before the copies, since it also clears _useCallback. The self-assignment test
    // above keeps it from deleting the very callback to be copied.
    dropCallback();
    _uniform = other._uniform;
    _glprogram = other._glprogram;
    _useCallback = other._useCallback;
    _value = other._value;
    // A deep copy, because each object deletes its own callback; a shared pointer would be freed
    // twice.
    if (other._callback) _callback = new std::function<void(GLProgram*, Uniform*)>(*other._callback);
    return *this;
}

UniformValue::~UniformValue() { dropCallback(); }

void UniformValue::dropCallback() {
    delete _callback;
    _callback = nullptr;
    _useCallback = false;
}

void UniformValue::setInt(int value) {
    dropCallback();
    _value.intValue = value;
}

void UniformValue::setFloat(float value) {
    dropCallback();
    _value.floatValue = value;
}

void UniformValue::setVec2(float x, float y) {
    dropCallback();
    _value.v2Value[0] = x;
    _value.v2Value[1] = y;
}

void UniformValue::setVec3(float x, float y, float z) {
    dropCallback();
    _value.v3Value[0] = x;
    _value.v3Value[1] = y;
    _value.v3Value[2] = z;
}

void UniformValue::setVec4(const Vec4& value) {
    dropCallback();
    _value.v4Value[0] = value.x;
    _value.v4Value[1] = value.y;
    _value.v4Value[2] = value.z;
    _value.v4Value[3] = value.w;
}

void UniformValue::setMat4(const Mat4& value) {
    dropCallback();
    std::memcpy(_value.matrixValue, value.m, sizeof(_value.matrixValue));
}

// Stores only the GL name, so the texture must still exist when apply binds it.
void UniformValue::setTexture(GLuint textureId, GLuint textureUnit) {
    dropCallback();
    _value.tex.textureId = textureId;
    _value.tex.textureUnit = textureUnit;
}

void UniformValue::setCallback(const std::function<void(GLProgram*, Uniform*)>& callback) {
    dropCallback();
    _callback = new std::function<void(GLProgram*, Uniform*)>(callback);
    _useCallback = true;
}

// The uniform's own type picks the union member to read, and the setters don't check it, so the
// setter must match the shader's declaration: setFloat(1.0f) on a GL_INT uniform would send the
// bit pattern 1065353216, not 1.
void UniformValue::apply() {
    if (!_uniform || !_glprogram) return;
    if (_useCallback) {
        // Calling an empty std::function throws, hence the second test.
        if (_callback && *_callback) (*_callback)(_glprogram, _uniform);
        return;
    }
    const GLint location = _uniform->location;
    switch (_uniform->type) {
        case GL_SAMPLER_2D:
            // A sampler uniform holds a unit number, not a texture name, so both calls are needed:
            // with unit 1 and texture 7, the uniform gets 1 and texture 7 is bound to unit 1.
            _glprogram->setUniformLocationWith1i(location, GLint(_value.tex.textureUnit));
            GL::bindTexture2DN(_value.tex.textureUnit, _value.tex.textureId);
            break;
        case GL_INT: _glprogram->setUniformLocationWith1i(location, _value.intValue); break;
        case GL_FLOAT: _glprogram->setUniformLocationWith1f(location, _value.floatValue); break;
        case GL_FLOAT_VEC2: _glprogram->setUniformLocationWith2f(location, _value.v2Value[0], _value.v2Value[1]); break;
        case GL_FLOAT_VEC3:
            _glprogram->setUniformLocationWith3f(location, _value.v3Value[0], _value.v3Value[1], _value.v3Value[2]);
            break;
        case GL_FLOAT_VEC4:
            _glprogram->setUniformLocationWith4f(location, _value.v4Value[0], _value.v4Value[1], _value.v4Value[2],
                                                 _value.v4Value[3]);
            break;
        case GL_FLOAT_MAT4: _glprogram->setUniformLocationWithMatrix4fv(location, _value.matrixValue, 1); break;
        // Other types, such as GL_FLOAT_MAT3, send nothing here and need a callback.
        default: break;
    }
}

// --- VertexAttribValue ---

VertexAttribValue::VertexAttribValue() { std::memset(&_pointer, 0, sizeof(_pointer)); }

VertexAttribValue::VertexAttribValue(VertexAttrib* vertexAttrib) : _vertexAttrib(vertexAttrib) {
    std::memset(&_pointer, 0, sizeof(_pointer));
}

VertexAttribValue::VertexAttribValue(const VertexAttribValue& other) { *this = other; }

VertexAttribValue& VertexAttribValue::operator=(const VertexAttribValue& other) {
    if (this == &other) return *this;
    delete _callback;
    _callback = other._callback ? new std::function<void(VertexAttrib*)>(*other._callback) : nullptr;
    _vertexAttrib = other._vertexAttrib;
    _useCallback = other._useCallback;
    _enabled = other._enabled;
    _pointer = other._pointer;
    return *this;
}

VertexAttribValue::~VertexAttribValue() { delete _callback; }

// No vertex data is copied. If no buffer is bound when apply runs, pointer is client memory that
// must stay valid until the draw; otherwise it is a byte offset into that buffer.
void VertexAttribValue::setPointer(GLint size, GLenum type, GLboolean normalized, GLsizei stride, GLvoid* pointer) {
    delete _callback;
    _callback = nullptr;
    _useCallback = false;
    _pointer.size = size;
    _pointer.type = type;
    _pointer.normalized = normalized;
    _pointer.stride = stride;
    _pointer.pointer = pointer;
    _enabled = true;
}

void VertexAttribValue::setCallback(const std::function<void(VertexAttrib*)>& callback) {
    delete _callback;
    _callback = new std::function<void(VertexAttrib*)>(callback);
    _useCallback = true;
    _enabled = true;
}

// Sets only the pointer; the array itself is switched on by GL::enableVertexAttribs in
// applyAttributes.
void VertexAttribValue::apply() {
    if (!_enabled || !_vertexAttrib) return;
    if (_useCallback) {
        if (_callback && *_callback) (*_callback)(_vertexAttrib);
        return;
    }
    glVertexAttribPointer(_vertexAttrib->index, _pointer.size, _pointer.type, _pointer.normalized, _pointer.stride,
                          _pointer.pointer);
}

// --- GLProgramState ---

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& glProgramName) {
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(glProgramName);
    return program ? getOrCreateWithGLProgram(program) : nullptr;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* glprogram) {
    return GLProgramStateCache::getInstance()->getGLProgramState(glprogram);
}

GLProgramState::~GLProgramState() {
    if (_glprogram) _glprogram->release();
}

// The entries point into the program's own maps, so the program is retained for as long as the
// state lives. Fails only for a null program.
bool GLProgramState::init(GLProgram* program) {
    if (!program) return false;
    _glprogram = program;
    _glprogram->retain();
    for (auto& attrib : const_cast<std::unordered_map<std::string, VertexAttrib>&>(program->getVertexAttribs()))
        _attributes[attrib.first] = VertexAttribValue(&attrib.second);
    for (auto& uniform : const_cast<std::unordered_map<std::string, Uniform>&>(program->getUserUniforms())) {
        // Values are keyed by location and the name leads to that key: a uniform "u_tint" at
        // location 3 fills _uniforms[3] and sets _uniformsByName["u_tint"] to 3.
        _uniforms[uniform.second.location] = UniformValue(&uniform.second, _glprogram);
        _uniformsByName[uniform.first] = uniform.second.location;
    }
    return true;
}

void GLProgramState::updateUniformsAndAttributes() {
    if (!_uniformAttributeValueDirty) return;
    for (auto& entry : _uniforms) {
        Uniform* uniform = entry.second.getUniform();
        if (uniform) entry.second.setUniform(_glprogram->getUniform(uniform->name));
    }
    _vertexAttribsFlags = 0;
    for (auto& entry : _attributes) {
        entry.second.setVertexAttrib(_glprogram->getVertexAttrib(entry.first));
        // Enabled attributes at indices 0 and 2 give 1 | 4 = 5. A name the program does not know
        // gets a null descriptor and no bit.
        if (entry.second.isEnabled() && entry.second.getVertexAttrib())
            _vertexAttribsFlags |= 1u << entry.second.getVertexAttrib()->index;
    }
    _uniformAttributeValueDirty = false;
}

void GLProgramState::apply(const Mat4& modelView) {
    applyGLProgram(modelView);
    applyAttributes(true);
    applyUniforms();
}

void GLProgramState::applyGLProgram(const Mat4& modelView) {
    updateUniformsAndAttributes();
    // glUniform calls write to the program in use, so this must precede the built-in uniforms here
    // and the user uniforms in applyUniforms.
    _glprogram->use();
    _glprogram->setUniformsForBuiltins(modelView);
}

void GLProgramState::applyAttributes(bool applyAttribFlags) {
    updateUniformsAndAttributes();
    // With an empty mask GL is left as it is, including arrays that other code switched on.
    if (_vertexAttribsFlags == 0) return;
    if (applyAttribFlags) GL::enableVertexAttribs(_vertexAttribsFlags);
    for (auto& entry : _attributes) entry.second.apply();
}

void GLProgramState::applyUniforms() {
    for (auto& entry : _uniforms) entry.second.apply();
}

// The result points at an entry inside the state, so it must not be deleted or used after the
// state is gone.
UniformValue* GLProgramState::getUniformValue(const std::string& uniformName) {
    auto it = _uniformsByName.find(uniformName);
    if (it == _uniformsByName.end()) return nullptr;
    auto value = _uniforms.find(it->second);
    return value != _uniforms.end() ? &value->second : nullptr;
}

VertexAttribValue* GLProgramState::getVertexAttribValue(const std::string& attributeName) {
    auto it = _attributes.find(attributeName);
    return it != _attributes.end() ? &it->second : nullptr;
}

// The state is shared, so the new value reaches everything drawn with it from the next apply on.
void GLProgramState::setUniformVec4(const std::string& uniformName, const Vec4& value) {
    if (UniformValue* v = getUniformValue(uniformName)) v->setVec4(value);
}

void GLProgramState::setUniformCallback(const std::string& uniformName,
                                        const std::function<void(GLProgram*, Uniform*)>& callback) {
    if (UniformValue* v = getUniformValue(uniformName)) v->setCallback(callback);
}

// --- GLProgramStateCache ---

namespace {
GLProgramStateCache* s_sharedStateCache = nullptr;
}

GLProgramStateCache* GLProgramStateCache::getInstance() {
    if (!s_sharedStateCache) s_sharedStateCache = new GLProgramStateCache();
    return s_sharedStateCache;
}

// The destructor releases the states. Deleting a null instance does nothing, and a later
// getInstance starts with an empty cache.
void GLProgramStateCache::destroyInstance() {
    delete s_sharedStateCache;
    s_sharedStateCache = nullptr;
}

GLProgramStateCache::~GLProgramStateCache() { removeAllGLProgramState(); }

void GLProgramStateCache::removeAllGLProgramState() {
    for (auto& entry : _glProgramStates) entry.second->release();
    _glProgramStates.clear();
}

GLProgramState* GLProgramStateCache::getGLProgramState(GLProgram* program) {
    if (!program) return nullptr;
    // The address can serve as the key because the state retains its program: it cannot be freed
    // and reused while the entry exists.
    auto it = _glProgramStates.find(program);
    if (it != _glProgramStates.end()) return it->second;
    GLProgramState* state = new GLProgramState();
    if (!state->init(program)) {
        state->release();
        return nullptr;
    }
    // The reference that came with new stays with the cache; callers that keep the state longer
    // must retain it.
    _glProgramStates[program] = state;
    return state;
}

}  // namespace e2d
