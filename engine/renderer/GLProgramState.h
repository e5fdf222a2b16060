/*
 * Holds what a draw needs besides the program itself: a UniformValue per user uniform and a
 * VertexAttribValue per attribute. Their setters only record; GL sees a value when an apply method
 * runs, and a callback is called at that moment, on each apply. The entries point at descriptors
 * owned by the GLProgram, which GLProgramState keeps alive by retaining it.
 */
#pragma once
// One shader program paired with values for its user uniforms and vertex attributes.
// States are shared: there is one per program, handed out by the state cache.
#include <GLES2/gl2.h>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "base/Ref.h"
#include "math/Mat4.h"
#include "math/Vec4.h"
#include "renderer/GLProgram.h"

namespace e2d {

// Copyable because it is stored by value in a map; a copy gets its own callback object.
class UniformValue {
public:
    UniformValue();
    UniformValue(Uniform* uniform, GLProgram* glprogram);
    UniformValue(const UniformValue& other);
    UniformValue& operator=(const UniformValue& other);
    ~UniformValue();

    void setInt(int value);
    void setFloat(float value);
    void setVec2(float x, float y);
    void setVec3(float x, float y, float z);
    void setVec4(const Vec4& value);
    void setMat4(const Mat4& value);
    void setTexture(GLuint textureId, GLuint textureUnit);
    void setCallback(const std::function<void(GLProgram*, Uniform*)>& callback);

    bool usesCallback() const { return _useCallback; }
    Uniform* getUniform() const { return _uniform; }
    void setUniform(Uniform* uniform) { _uniform = uniform; }

    void apply();

protected:
    void dropCallback();

    Uniform* _uniform = nullptr;
    // Not retained here; the GLProgramState holding this entry keeps the program alive.
    GLProgram* _glprogram = nullptr;
    bool _useCallback = false;
    // Owned: deleted by the destructor and whenever a setter replaces it.
    std::function<void(GLProgram*, Uniform*)>* _callback = nullptr;
    // One storage for all types; _uniform->type decides in apply which member is read.
    union {
        int intValue;
        float floatValue;
        float v2Value[2];
        float v3Value[3];
        float v4Value[4];
        float matrixValue[16];
        struct {
            GLuint textureId;
            GLuint textureUnit;
        } tex;
    } _value;
};

// Starts disabled; setPointer or setCallback enables it, and no setter disables it again.
class VertexAttribValue {
public:
    VertexAttribValue();
    explicit VertexAttribValue(VertexAttrib* vertexAttrib);
    VertexAttribValue(const VertexAttribValue& other);
    VertexAttribValue& operator=(const VertexAttribValue& other);
    ~VertexAttribValue();

    void setPointer(GLint size, GLenum type, GLboolean normalized, GLsizei stride, GLvoid* pointer);
    void setCallback(const std::function<void(VertexAttrib*)>& callback);

    bool isEnabled() const { return _enabled; }
    VertexAttrib* getVertexAttrib() const { return _vertexAttrib; }
    void setVertexAttrib(VertexAttrib* attrib) { _vertexAttrib = attrib; }

    void apply();

protected:
    VertexAttrib* _vertexAttrib = nullptr;
    bool _useCallback = false;
    bool _enabled = false;
    std::function<void(VertexAttrib*)>* _callback = nullptr;
    struct {
        GLint size;
        GLenum type;
        GLboolean normalized;
        GLsizei stride;
        GLvoid* pointer;
    } _pointer;
};

class GLProgramState : public Ref {
public:
    // The state of the program with the key, or null when no program has it.
    static GLProgramState* getOrCreateWithGLProgramName(const std::string& glProgramName);
    // Null for a null program. The cache owns the result, so the caller must not release it
    // without a retain of its own.
    static GLProgramState* getOrCreateWithGLProgram(GLProgram* glprogram);

    virtual ~GLProgramState();

    bool init(GLProgram* program);

    // Program, built-in uniforms with the model-view matrix, attributes, then user uniforms.
    void apply(const Mat4& modelView);
    void applyGLProgram(const Mat4& modelView);
    // Pass false when the caller has already enabled the arrays; then only the pointers are set.
    void applyAttributes(bool applyAttribFlags = true);
    // The program must already be in use, as applyGLProgram leaves it.
    void applyUniforms();

    GLProgram* getGLProgram() const { return _glprogram; }
    uint32_t getVertexAttribsFlags() const { return _vertexAttribsFlags; }
    // The number of user uniforms; a state with any is never batched.
    ssize_t getUniformCount() const { return ssize_t(_uniforms.size()); }
    ssize_t getVertexAttribCount() const { return ssize_t(_attributes.size()); }

    UniformValue* getUniformValue(const std::string& uniformName);
    VertexAttribValue* getVertexAttribValue(const std::string& attributeName);

    // A name the program does not have is ignored.
    void setUniformVec4(const std::string& uniformName, const Vec4& value);
    void setUniformCallback(const std::string& uniformName, const std::function<void(GLProgram*, Uniform*)>& callback);

protected:
    // Protected, with the cache as a friend, so that ordinary callers go through the cache and do
    // not make a second state for a program.
    GLProgramState() = default;
    void updateUniformsAndAttributes();

    // Starts true so that the first apply looks up the descriptors and builds _vertexAttribsFlags.
    bool _uniformAttributeValueDirty = true;
    std::unordered_map<std::string, GLint> _uniformsByName;
    // Keyed by uniform location, which _uniformsByName supplies.
    std::unordered_map<GLint, UniformValue> _uniforms;
    std::unordered_map<std::string, VertexAttribValue> _attributes;
    std::unordered_map<std::string, int> _boundTextureUnits;
    int _textureUnitIndex = 1;
    // Bit i stands for the attribute with index i.
    uint32_t _vertexAttribsFlags = 0;
    GLProgram* _glprogram = nullptr;

    friend class GLProgramStateCache;
};

}  // namespace e2d
