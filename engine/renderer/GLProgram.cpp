/*
 * Builds a GL program from shader source and sends its uniforms through a cache that drops
 * repeated values. The calls have an order: initWithByteArrays compiles and attaches, link fixes
 * the attribute slots and records attributes and uniforms, and updateUniforms finds the built-in
 * locations, without which setUniformsForBuiltins sends nothing. The setUniformLocationWith
 * methods ask updateUniformLocation whether the bytes differ from the last ones sent. glUniform
 * acts on the program in use, so use() must come before them.
 */
#include "renderer/GLProgram.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <uthash.h>

#include "base/Log.h"
#include "renderer/DirectorLink.h"
#include "renderer/GLStateCache.h"

// The last bytes sent to one uniform location.
struct UniformValueCacheEntry {
    // The hash key. HASH_FIND_INT and HASH_ADD_INT need a field the size of an int.
    GLint location;
    unsigned int bytes;
    // A heap copy owned by the entry and freed with it in clearUniformValueCache.
    void* value;
    // Links the entry into the uthash table; the macros look for a handle of this name.
    UT_hash_handle hh;
};

namespace e2d {

const char* GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
const char* GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
const char* GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST = "ShaderPositionTextureColorAlphaTest";
const char* GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV = "ShaderPositionTextureColorAlphaTest_NoMV";
const char* GLProgram::SHADER_NAME_POSITION_COLOR = "ShaderPositionColor";
const char* GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP = "ShaderPositionColor_noMVP";
const char* GLProgram::SHADER_NAME_POSITION_TEXTURE = "ShaderPositionTexture";
const char* GLProgram::SHADER_NAME_POSITION_TEXTURE_U_COLOR = "ShaderPositionTexture_uColor";
const char* GLProgram::SHADER_NAME_POSITION_TEXTURE_A8_COLOR = "ShaderPositionTextureA8Color";
const char* GLProgram::SHADER_NAME_POSITION_U_COLOR = "ShaderPosition_uColor";
const char* GLProgram::SHADER_NAME_POSITION_LENGTH_TEXTURE_COLOR = "ShaderPositionLengthTextureColor";
const char* GLProgram::SHADER_NAME_LABEL_DISTANCEFIELD_NORMAL = "ShaderLabelDFNormal";
const char* GLProgram::SHADER_NAME_LABEL_DISTANCEFIELD_GLOW = "ShaderLabelDFGlow";
const char* GLProgram::SHADER_NAME_LABEL_NORMAL = "ShaderLabelNormal";
const char* GLProgram::SHADER_NAME_LABEL_OUTLINE = "ShaderLabelOutline";
const char* GLProgram::SHADER_3D_POSITION = "Shader3DPosition";
const char* GLProgram::SHADER_3D_POSITION_TEXTURE = "Shader3DPositionTexture";
const char* GLProgram::SHADER_3D_SKINPOSITION_TEXTURE = "Shader3DSkinPositionTexture";

// These spellings must match the declarations in kBuiltinDeclarations, or updateUniforms would not
// find the locations. The "E2D_" prefix also matters, because parseUniforms uses it to tell
// built-ins from a shader's own uniforms.
const char* GLProgram::UNIFORM_NAME_P_MATRIX = "E2D_PMatrix";
const char* GLProgram::UNIFORM_NAME_MV_MATRIX = "E2D_MVMatrix";
const char* GLProgram::UNIFORM_NAME_MVP_MATRIX = "E2D_MVPMatrix";
const char* GLProgram::UNIFORM_NAME_TIME = "E2D_Time";
const char* GLProgram::UNIFORM_NAME_SIN_TIME = "E2D_SinTime";
const char* GLProgram::UNIFORM_NAME_COS_TIME = "E2D_CosTime";
const char* GLProgram::UNIFORM_NAME_RANDOM01 = "E2D_Random01";
const char* GLProgram::UNIFORM_NAME_SAMPLER0 = "E2D_Texture0";
const char* GLProgram::UNIFORM_NAME_SAMPLER1 = "E2D_Texture1";
const char* GLProgram::UNIFORM_NAME_SAMPLER2 = "E2D_Texture2";
const char* GLProgram::UNIFORM_NAME_SAMPLER3 = "E2D_Texture3";
// Not part of kBuiltinDeclarations, so a shader that uses it has to declare it. Its prefix still
// keeps it out of getUniform; getUniformLocation can find it.
const char* GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE = "E2D_alpha_value";

const char* GLProgram::ATTRIBUTE_NAME_POSITION = "a_position";
const char* GLProgram::ATTRIBUTE_NAME_COLOR = "a_color";
const char* GLProgram::ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
const char* GLProgram::ATTRIBUTE_NAME_NORMAL = "a_normal";

// The older names point at the very texts above, which are defined first in this file.
const char* const kE2DShader_PositionTextureColor = GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR;
const char* const kE2DShader_PositionTextureColor_noMVP = GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP;
const char* const kE2DShader_PositionTextureColorAlphaTest = GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST;
const char* const kE2DShader_PositionTextureColorAlphaTestNoMV =
    GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV;
const char* const kE2DShader_PositionColor = GLProgram::SHADER_NAME_POSITION_COLOR;
const char* const kE2DShader_PositionColor_noMVP = GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP;
const char* const kE2DShader_PositionTexture = GLProgram::SHADER_NAME_POSITION_TEXTURE;
const char* const kE2DShader_PositionTexture_uColor = GLProgram::SHADER_NAME_POSITION_TEXTURE_U_COLOR;
const char* const kE2DShader_PositionTextureA8Color = GLProgram::SHADER_NAME_POSITION_TEXTURE_A8_COLOR;
const char* const kE2DShader_Position_uColor = GLProgram::SHADER_NAME_POSITION_U_COLOR;
const char* const kE2DShader_PositionLengthTextureColor = GLProgram::SHADER_NAME_POSITION_LENGTH_TEXTURE_COLOR;
const char* const kE2DShader_LabelDFNormal = GLProgram::SHADER_NAME_LABEL_DISTANCEFIELD_NORMAL;
const char* const kE2DShader_LabelDFGlow = GLProgram::SHADER_NAME_LABEL_DISTANCEFIELD_GLOW;
const char* const kE2DShader_LabelNormal = GLProgram::SHADER_NAME_LABEL_NORMAL;
const char* const kE2DShader_LabelOutline = GLProgram::SHADER_NAME_LABEL_OUTLINE;
const char* const kE2DUniformPMatrix_s = GLProgram::UNIFORM_NAME_P_MATRIX;
const char* const kE2DUniformMVMatrix_s = GLProgram::UNIFORM_NAME_MV_MATRIX;
const char* const kE2DUniformMVPMatrix_s = GLProgram::UNIFORM_NAME_MVP_MATRIX;
const char* const kE2DUniformTime_s = GLProgram::UNIFORM_NAME_TIME;
const char* const kE2DUniformSinTime_s = GLProgram::UNIFORM_NAME_SIN_TIME;
const char* const kE2DUniformCosTime_s = GLProgram::UNIFORM_NAME_COS_TIME;
const char* const kE2DUniformRandom01_s = GLProgram::UNIFORM_NAME_RANDOM01;
const char* const kE2DUniformSampler_s = GLProgram::UNIFORM_NAME_SAMPLER0;
const char* const kE2DUniformAlphaTestValue = GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE;
const char* const kE2DAttributeNamePosition = GLProgram::ATTRIBUTE_NAME_POSITION;
const char* const kE2DAttributeNameColor = GLProgram::ATTRIBUTE_NAME_COLOR;
const char* const kE2DAttributeNameTexCoord = GLProgram::ATTRIBUTE_NAME_TEX_COORD;

namespace {

// Put in front of both shader sources, so a shader can use these names without declaring them. A
// uniform that no shader reads is not active after linking, and its location is then -1.
const char* kBuiltinDeclarations =
    "uniform mat4 E2D_PMatrix;\n"
    "uniform mat4 E2D_MVMatrix;\n"
    "uniform mat4 E2D_MVPMatrix;\n"
    "uniform vec4 E2D_Time;\n"
    "uniform vec4 E2D_SinTime;\n"
    "uniform vec4 E2D_CosTime;\n"
    "uniform vec4 E2D_Random01;\n"
    "uniform sampler2D E2D_Texture0;\n"
    "uniform sampler2D E2D_Texture1;\n"
    "uniform sampler2D E2D_Texture2;\n"
    "uniform sampler2D E2D_Texture3;\n"
    "//E2D INCLUDES END\n\n";

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) return std::string();
    // One byte more than GL reports, zeroed, so the text stays terminated whatever the driver
    // writes.
    std::vector<char> text(size_t(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text.data();
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) return std::string();
    std::vector<char> text(size_t(length) + 1, '\0');
    glGetProgramInfoLog(program, length, nullptr, text.data());
    return text.data();
}

}  // namespace

GLProgram::GLProgram() {
    // -1 is GL's answer for a uniform that does not exist. Together with the cleared flags it
    // keeps setUniformsForBuiltins silent until updateUniforms has run.
    for (GLint& l : _builtInUniforms) l = -1;
    std::memset(&_flags, 0, sizeof(_flags));
}

GLProgram::~GLProgram() {
    // link() sets both shader names to zero, so these two deletes matter for a program that was
    // never linked, for instance after a compile error.
    if (_vertShader) glDeleteShader(_vertShader);
    if (_fragShader) glDeleteShader(_fragShader);
    _vertShader = _fragShader = 0;
    if (_program) GL::deleteProgram(_program);
    clearUniformValueCache();
}

void GLProgram::clearUniformValueCache() {
    UniformValueCacheEntry *entry, *tmp;
    HASH_ITER(hh, _hashForUniforms, entry, tmp) {
        // The entry is unlinked before it is freed, since HASH_DEL reads the handle inside it.
        // HASH_ITER has already saved the next entry in tmp.
        HASH_DEL(_hashForUniforms, entry);
        std::free(entry->value);
        std::free(entry);
    }
    _hashForUniforms = nullptr;
}

// A null source skips that stage and is not an error here. After a failed compile the program and
// shader names stay in the members, and the destructor deletes them.
bool GLProgram::initWithByteArrays(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray) {
    _program = glCreateProgram();
    _vertShader = _fragShader = 0;
    if (vShaderByteArray && !compileShader(&_vertShader, GL_VERTEX_SHADER, vShaderByteArray)) {
        log("GLProgram: failed to compile the vertex shader");
        return false;
    }
    if (fShaderByteArray && !compileShader(&_fragShader, GL_FRAGMENT_SHADER, fShaderByteArray)) {
        log("GLProgram: failed to compile the fragment shader");
        return false;
    }
    if (_vertShader) glAttachShader(_program, _vertShader);
    if (_fragShader) glAttachShader(_program, _fragShader);
    // Cached values belong to the locations of one program. A new program starts with its uniforms
    // at zero, so an old entry could suppress an upload it needs.
    clearUniformValueCache();
    return true;
}

bool GLProgram::compileShader(GLuint* shader, GLenum type, const GLchar* source) {
    if (!source) return false;
    // GL joins the three strings in this order. The precision line must come first because a GLES2
    // fragment shader has no default float precision and the declarations after it use floats. For
    // the same reason of order a source cannot carry a #version line, which has to precede all
    // other code.
    const GLchar* sources[] = {
        type == GL_VERTEX_SHADER ? "precision highp float;\n" : "precision mediump float;\n",
        kBuiltinDeclarations,
        source,
    };
    *shader = glCreateShader(type);
    // Null lengths tell GL that the strings are zero-terminated.
    glShaderSource(*shader, 3, sources, nullptr);
    glCompileShader(*shader);
    GLint status = 0;
    glGetShaderiv(*shader, GL_COMPILE_STATUS, &status);
    // The name stays in *shader on failure, so the caller's member still owns the object for the
    // destructor.
    if (!status) {
        log("GLProgram: %s shader compile error: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
            shaderLog(*shader).c_str());
        return false;
    }
    return true;
}

void GLProgram::bindPredefinedVertexAttribs() {
    static const struct {
        const char* name;
        GLuint index;
    } attribs[] = {
        {ATTRIBUTE_NAME_POSITION, VERTEX_ATTRIB_POSITION},
        {ATTRIBUTE_NAME_COLOR, VERTEX_ATTRIB_COLOR},
        {ATTRIBUTE_NAME_TEX_COORD, VERTEX_ATTRIB_TEX_COORD},
        {ATTRIBUTE_NAME_NORMAL, VERTEX_ATTRIB_NORMAL},
    };
    // A binding takes effect at the next link, so link() calls this before glLinkProgram. The four
    // attributes thus have the same slot in each program linked here, and other names get a slot
    // from the linker. Binding a name the shader lacks is allowed.
    for (const auto& a : attribs) glBindAttribLocation(_program, a.index, a.name);
}

bool GLProgram::link() {
    if (!_program) return false;
    bindPredefinedVertexAttribs();
    glLinkProgram(_program);
    GLint status = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &status);
    parseVertexAttribs();
    parseUniforms();
    // GL marks an attached shader for deletion and frees it once the program goes, so the linked
    // program is not harmed. This runs for a failed link as well, which leaves nothing but the
    // program for the destructor.
    if (_vertShader) glDeleteShader(_vertShader);
    if (_fragShader) glDeleteShader(_fragShader);
    _vertShader = _fragShader = 0;
    if (!status) {
        log("GLProgram: link error in program %u: %s", _program, programLog(_program).c_str());
        return false;
    }
    return true;
}

void GLProgram::parseVertexAttribs() {
    _vertexAttribs.clear();
    GLint count = 0, maxLength = 0;
    glGetProgramiv(_program, GL_ACTIVE_ATTRIBUTES, &count);
    glGetProgramiv(_program, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, &maxLength);
    if (count <= 0 || maxLength <= 0) return;
    std::vector<GLchar> name(size_t(maxLength) + 1, '\0');
    for (GLint i = 0; i < count; ++i) {
        VertexAttrib attrib;
        GLsizei length = 0;
        glGetActiveAttrib(_program, GLuint(i), maxLength, &length, &attrib.size, &attrib.type, name.data());
        name[size_t(maxLength)] = '\0';
        attrib.name = name.data();
        // The loop counter is the position in the list of active attributes, not the slot, so the
        // slot has to be asked for by name.
        attrib.index = GLuint(glGetAttribLocation(_program, name.data()));
        _vertexAttribs[attrib.name] = attrib;
    }
}

void GLProgram::parseUniforms() {
    _userUniforms.clear();
    GLint count = 0, maxLength = 0;
    glGetProgramiv(_program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(_program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    if (count <= 0 || maxLength <= 0) return;
    std::vector<GLchar> name(size_t(maxLength) + 1, '\0');
    for (GLint i = 0; i < count; ++i) {
        Uniform uniform;
        GLsizei length = 0;
        glGetActiveUniform(_program, GLuint(i), maxLength, &length, &uniform.size, &uniform.type, name.data());
        name[size_t(maxLength)] = '\0';
        // Built-ins are left to updateUniforms, so getUniform returns null for them.
        if (std::strncmp(name.data(), "E2D_", 4) == 0) continue;
        // GL reports an array under its first element: "u_bones[0]" with size 60 is stored as
        // "u_bones", so callers can use the plain name. A length above 3 leaves room for a name
        // before the "[0]".
        if (uniform.size > 1 && length > 3) {
            char* bracket = std::strrchr(name.data(), '[');
            if (bracket) *bracket = '\0';
        }
        uniform.name = name.data();
        uniform.location = glGetUniformLocation(_program, name.data());
        // Takes one pending GL error off so that a later check does not see it.
        glGetError();
        _userUniforms[uniform.name] = uniform;
    }
}

void GLProgram::updateUniforms() {
    // The order has to follow the UNIFORM_ enum, because the location of names[i] is stored at
    // index i and read back by enum value.
    static const char* names[UNIFORM_MAX] = {
        UNIFORM_NAME_P_MATRIX, UNIFORM_NAME_MV_MATRIX, UNIFORM_NAME_MVP_MATRIX, UNIFORM_NAME_TIME,
        UNIFORM_NAME_SIN_TIME, UNIFORM_NAME_COS_TIME, UNIFORM_NAME_RANDOM01,   UNIFORM_NAME_SAMPLER0,
        UNIFORM_NAME_SAMPLER1, UNIFORM_NAME_SAMPLER2, UNIFORM_NAME_SAMPLER3,
    };
    // Locations exist only after a successful link, so link() must come first.
    for (int i = 0; i < UNIFORM_MAX; ++i) _builtInUniforms[i] = glGetUniformLocation(_program, names[i]);

    _flags.usesP = _builtInUniforms[UNIFORM_P_MATRIX] != -1;
    _flags.usesMV = _builtInUniforms[UNIFORM_MV_MATRIX] != -1;
    _flags.usesMVP = _builtInUniforms[UNIFORM_MVP_MATRIX] != -1;
    // One flag covers the three time uniforms. If a shader uses just one of them, the other two
    // have location -1 and updateUniformLocation turns them away.
    _flags.usesTime = _builtInUniforms[UNIFORM_TIME] != -1 || _builtInUniforms[UNIFORM_SIN_TIME] != -1 ||
                      _builtInUniforms[UNIFORM_COS_TIME] != -1;
    _flags.usesRandom = _builtInUniforms[UNIFORM_RANDOM01] != -1;

    // The sampler writes below go to the program in use, so it has to be this one.
    use();
    for (int unit = 0; unit < 4; ++unit) {
        // Ties sampler n to texture unit n, which relies on the four sampler enum values being
        // consecutive. A sampler's unit does not change afterwards unless someone sets it, so once
        // is enough.
        const GLint location = _builtInUniforms[UNIFORM_SAMPLER0 + unit];
        if (location != -1) setUniformLocationWith1i(location, unit);
    }
}

void GLProgram::use() { GL::useProgram(_program); }

// Has an effect only if called before link().
void GLProgram::bindAttribLocation(const std::string& attributeName, GLuint index) const {
    glBindAttribLocation(_program, index, attributeName.c_str());
}

GLint GLProgram::getUniformLocation(const std::string& name) const { return glGetUniformLocation(_program, name.c_str()); }

// The pointer leads into the map and is valid until parseUniforms clears it on the next link. Null
// means the name is not active in the program or is a built-in.
Uniform* GLProgram::getUniform(const std::string& name) {
    auto it = _userUniforms.find(name);
    return it != _userUniforms.end() ? &it->second : nullptr;
}

// As with getUniform, the pointer is good until the next link refills the map.
VertexAttrib* GLProgram::getVertexAttrib(const std::string& name) {
    auto it = _vertexAttribs.find(name);
    return it != _vertexAttribs.end() ? &it->second : nullptr;
}

// Tells the caller whether it must send the value. On true the new bytes are normally recorded
// already, so the caller has to follow with the glUniform call. Sending 1.0f twice to location 3
// adds a 4-byte entry and returns true, then finds equal bytes and returns false. A direct
// glUniform call elsewhere would leave the cache out of step.
bool GLProgram::updateUniformLocation(GLint location, const GLvoid* data, unsigned int bytes) {
    if (location < 0) return false;
    UniformValueCacheEntry* entry = nullptr;
    HASH_FIND_INT(_hashForUniforms, &location, entry);
    if (entry) {
        // The size is compared first, so memcmp stays within the stored block. The comparison is
        // bitwise, so 0.0 and -0.0 count as different.
        if (entry->bytes == bytes && std::memcmp(entry->value, data, bytes) == 0) return false;
        // The size changes when one location receives arrays of different lengths.
        if (entry->bytes != bytes) {
            void* grown = std::realloc(entry->value, bytes);
            if (!grown) return true;  // sent uncached
            entry->value = grown;
            entry->bytes = bytes;
        }
        std::memcpy(entry->value, data, bytes);
        return true;
    }
    entry = static_cast<UniformValueCacheEntry*>(std::calloc(1, sizeof(UniformValueCacheEntry)));
    // Running out of memory costs the caching, not the upload: true still makes the caller send
    // the value.
    if (!entry) return true;
    entry->value = std::malloc(bytes);
    if (!entry->value) {
        std::free(entry);
        return true;
    }
    entry->location = location;
    entry->bytes = bytes;
    std::memcpy(entry->value, data, bytes);
    // Must follow the assignment of location, because the macro hashes that field as it inserts
    // the entry.
    HASH_ADD_INT(_hashForUniforms, location, entry);
    return true;
}

void GLProgram::setUniformLocationWith1i(GLint location, GLint i1) {
    if (updateUniformLocation(location, &i1, sizeof(i1))) glUniform1i(location, i1);
}

void GLProgram::setUniformLocationWith1f(GLint location, GLfloat f1) {
    if (updateUniformLocation(location, &f1, sizeof(f1))) glUniform1f(location, f1);
}

void GLProgram::setUniformLocationWith2f(GLint location, GLfloat f1, GLfloat f2) {
    const GLfloat v[2] = {f1, f2};
    if (updateUniformLocation(location, v, sizeof(v))) glUniform2f(location, f1, f2);
}

void GLProgram::setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3) {
    const GLfloat v[3] = {f1, f2, f3};
    if (updateUniformLocation(location, v, sizeof(v))) glUniform3f(location, f1, f2, f3);
}

void GLProgram::setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4) {
    const GLfloat v[4] = {f1, f2, f3, f4};
    if (updateUniformLocation(location, v, sizeof(v))) glUniform4f(location, f1, f2, f3, f4);
}

void GLProgram::setUniformLocationWith4fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays) {
    // Compares 16 bytes per vector, so two vectors are checked as one block of 32, and a change in
    // either resends both.
    if (updateUniformLocation(location, floats, unsigned(sizeof(float) * 4 * numberOfArrays)))
        glUniform4fv(location, GLsizei(numberOfArrays), floats);
}

void GLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrixArray, unsigned int numberOfMatrices) {
    // 64 bytes per matrix. GLES2 accepts no transpose flag but GL_FALSE, so the floats must
    // already be in column-major order.
    if (updateUniformLocation(location, matrixArray, unsigned(sizeof(float) * 16 * numberOfMatrices)))
        glUniformMatrix4fv(location, GLsizei(numberOfMatrices), GL_FALSE, matrixArray);
}

void GLProgram::setUniformsForBuiltins() { setUniformsForBuiltins(directorlink::modelViewMatrix()); }

void GLProgram::setUniformsForBuiltins(const Mat4& modelView) {
    const Mat4 projection = directorlink::projectionMatrix();
    // The flags skip work for uniforms the program does not have; the product for the combined
    // matrix is likewise computed only on demand.
    if (_flags.usesP) setUniformLocationWithMatrix4fv(_builtInUniforms[UNIFORM_P_MATRIX], projection.m, 1);
    if (_flags.usesMV) setUniformLocationWithMatrix4fv(_builtInUniforms[UNIFORM_MV_MATRIX], modelView.m, 1);
    if (_flags.usesMVP) {
        const Mat4 mvp = projection * modelView;
        setUniformLocationWithMatrix4fv(_builtInUniforms[UNIFORM_MVP_MATRIX], mvp.m, 1);
    }
    if (_flags.usesTime) {
        const float t = directorlink::totalTime();
        // Offers the clock at several speeds: at t = 2 the four components are 0.2, 2, 4 and 8.
        setUniformLocationWith4f(_builtInUniforms[UNIFORM_TIME], t / 10.0f, t, t * 2, t * 4);
        setUniformLocationWith4f(_builtInUniforms[UNIFORM_SIN_TIME], t / 8.0f, t / 4.0f, t / 2.0f, std::sin(t));
        setUniformLocationWith4f(_builtInUniforms[UNIFORM_COS_TIME], t / 8.0f, t / 4.0f, t / 2.0f, std::cos(t));
    }
    if (_flags.usesRandom) {
        // About 1 / 2^31, which brings a rand() result of up to 2^31 - 1 into the range 0 to 1.
        // New numbers are drawn on each call, so the cache rarely saves this upload.
        const float scale = 4.656613e-10f;
        setUniformLocationWith4f(_builtInUniforms[UNIFORM_RANDOM01], float(std::rand()) * scale,
                                 float(std::rand()) * scale, float(std::rand()) * scale, float(std::rand()) * scale);
    }
}

std::string GLProgram::getDescription() const {
    char text[128];
    // snprintf cuts the text to fit the buffer. Both shader numbers print as 0 once link() has
    // run.
    std::snprintf(text, sizeof text, "<GLProgram = %08zX | Program = %i, VertexShader = %i, FragmentShader = %i>",
                  reinterpret_cast<size_t>(this), int(_program), int(_vertShader), int(_fragShader));
    return text;
}

}  // namespace e2d
