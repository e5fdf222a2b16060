#pragma once
// One linked shader program with the engine's fixed attribute indices, its active
// attributes and user uniforms, and a cache of the last value sent to each uniform.
#include <GLES2/gl2.h>
#include <string>
#include <unordered_map>

#include "base/Ref.h"
#include "math/Mat4.h"

struct UniformValueCacheEntry;

namespace e2d {

struct VertexAttrib {
    GLuint index = 0;
    GLint size = 0;
    GLenum type = 0;
    std::string name;
};

struct Uniform {
    GLint location = -1;
    GLint size = 0;
    GLenum type = 0;
    std::string name;
};

class GLProgram : public Ref {
public:
    enum {
        VERTEX_ATTRIB_POSITION,
        VERTEX_ATTRIB_COLOR,
        VERTEX_ATTRIB_TEX_COORD,
        VERTEX_ATTRIB_NORMAL,
        VERTEX_ATTRIB_MAX,
    };

    enum {
        UNIFORM_P_MATRIX,
        UNIFORM_MV_MATRIX,
        UNIFORM_MVP_MATRIX,
        UNIFORM_TIME,
        UNIFORM_SIN_TIME,
        UNIFORM_COS_TIME,
        UNIFORM_RANDOM01,
        UNIFORM_SAMPLER0,
        UNIFORM_SAMPLER1,
        UNIFORM_SAMPLER2,
        UNIFORM_SAMPLER3,
        UNIFORM_MAX,
    };

    static const char* SHADER_NAME_POSITION_TEXTURE_COLOR;
    static const char* SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP;
    static const char* SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST;
    static const char* SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV;
    static const char* SHADER_NAME_POSITION_COLOR;
    static const char* SHADER_NAME_POSITION_COLOR_NO_MVP;
    static const char* SHADER_NAME_POSITION_TEXTURE;
    static const char* SHADER_NAME_POSITION_TEXTURE_U_COLOR;
    static const char* SHADER_NAME_POSITION_TEXTURE_A8_COLOR;
    static const char* SHADER_NAME_POSITION_U_COLOR;
    static const char* SHADER_NAME_POSITION_LENGTH_TEXTURE_COLOR;
    static const char* SHADER_NAME_LABEL_DISTANCEFIELD_NORMAL;
    static const char* SHADER_NAME_LABEL_DISTANCEFIELD_GLOW;
    static const char* SHADER_NAME_LABEL_NORMAL;
    static const char* SHADER_NAME_LABEL_OUTLINE;
    static const char* SHADER_3D_POSITION;
    static const char* SHADER_3D_POSITION_TEXTURE;
    static const char* SHADER_3D_SKINPOSITION_TEXTURE;

    static const char* UNIFORM_NAME_P_MATRIX;
    static const char* UNIFORM_NAME_MV_MATRIX;
    static const char* UNIFORM_NAME_MVP_MATRIX;
    static const char* UNIFORM_NAME_TIME;
    static const char* UNIFORM_NAME_SIN_TIME;
    static const char* UNIFORM_NAME_COS_TIME;
    static const char* UNIFORM_NAME_RANDOM01;
    static const char* UNIFORM_NAME_SAMPLER0;
    static const char* UNIFORM_NAME_SAMPLER1;
    static const char* UNIFORM_NAME_SAMPLER2;
    static const char* UNIFORM_NAME_SAMPLER3;
    static const char* UNIFORM_NAME_ALPHA_TEST_VALUE;

    static const char* ATTRIBUTE_NAME_POSITION;
    static const char* ATTRIBUTE_NAME_COLOR;
    static const char* ATTRIBUTE_NAME_TEX_COORD;
    static const char* ATTRIBUTE_NAME_NORMAL;

    GLProgram();
    virtual ~GLProgram();
    virtual std::string getDescription() const;

    // Compiles each non-null source behind the engine's prefix and attaches it. A compile
    // failure is logged with the driver's message and returns false.
    bool initWithByteArrays(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray);
    // Binds the fixed attribute indices, links, and records attributes and user uniforms.
    // A link failure is logged with the driver's message and returns false.
    bool link();
    // Finds the built-in uniforms and points the samplers at units 0..3.
    void updateUniforms();
    void use();

    void bindAttribLocation(const std::string& attributeName, GLuint index) const;
    GLint getUniformLocation(const std::string& name) const;
    Uniform* getUniform(const std::string& name);
    VertexAttrib* getVertexAttrib(const std::string& name);
    const std::unordered_map<std::string, Uniform>& getUserUniforms() const { return _userUniforms; }
    const std::unordered_map<std::string, VertexAttrib>& getVertexAttribs() const { return _vertexAttribs; }
    GLint getBuiltinUniformLocation(int which) const { return _builtInUniforms[which]; }

    void setUniformLocationWith1i(GLint location, GLint i1);
    void setUniformLocationWith1f(GLint location, GLfloat f1);
    void setUniformLocationWith2f(GLint location, GLfloat f1, GLfloat f2);
    void setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3);
    void setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4);
    void setUniformLocationWith4fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays);
    void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrixArray, unsigned int numberOfMatrices);

    // The built-in matrices (with the director's model-view top, or the one given), time
    // and random values, each only when the program uses it.
    void setUniformsForBuiltins();
    void setUniformsForBuiltins(const Mat4& modelView);

    GLuint getProgram() const { return _program; }

protected:
    // False when the location is negative or the bytes equal those last sent.
    bool updateUniformLocation(GLint location, const GLvoid* data, unsigned int bytes);
    bool compileShader(GLuint* shader, GLenum type, const GLchar* source);
    void bindPredefinedVertexAttribs();
    void parseVertexAttribs();
    void parseUniforms();
    void clearUniformValueCache();

    GLuint _program = 0;
    GLuint _vertShader = 0;
    GLuint _fragShader = 0;
    GLint _builtInUniforms[UNIFORM_MAX];
    struct Flags {
        unsigned int usesTime : 1;
        unsigned int usesMVP : 1;
        unsigned int usesMV : 1;
        unsigned int usesP : 1;
        unsigned int usesRandom : 1;
    } _flags;
    std::unordered_map<std::string, Uniform> _userUniforms;
    std::unordered_map<std::string, VertexAttrib> _vertexAttribs;
    UniformValueCacheEntry* _hashForUniforms = nullptr;
};

// Older names of the program, uniform and attribute names: the same texts, set from them at
// start-up.
extern const char* const kE2DShader_PositionTextureColor;
extern const char* const kE2DShader_PositionTextureColor_noMVP;
extern const char* const kE2DShader_PositionTextureColorAlphaTest;
extern const char* const kE2DShader_PositionTextureColorAlphaTestNoMV;
extern const char* const kE2DShader_PositionColor;
extern const char* const kE2DShader_PositionColor_noMVP;
extern const char* const kE2DShader_PositionTexture;
extern const char* const kE2DShader_PositionTexture_uColor;
extern const char* const kE2DShader_PositionTextureA8Color;
extern const char* const kE2DShader_Position_uColor;
extern const char* const kE2DShader_PositionLengthTextureColor;
extern const char* const kE2DShader_LabelDFNormal;
extern const char* const kE2DShader_LabelDFGlow;
extern const char* const kE2DShader_LabelNormal;
extern const char* const kE2DShader_LabelOutline;
extern const char* const kE2DUniformPMatrix_s;
extern const char* const kE2DUniformMVMatrix_s;
extern const char* const kE2DUniformMVPMatrix_s;
extern const char* const kE2DUniformTime_s;
extern const char* const kE2DUniformSinTime_s;
extern const char* const kE2DUniformCosTime_s;
extern const char* const kE2DUniformRandom01_s;
extern const char* const kE2DUniformSampler_s;
extern const char* const kE2DUniformAlphaTestValue;
extern const char* const kE2DAttributeNamePosition;
extern const char* const kE2DAttributeNameColor;
extern const char* const kE2DAttributeNameTexCoord;

}  // namespace e2d
