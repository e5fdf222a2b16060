#include "renderer/TexturedStrip.h"

#include "base/Log.h"
#include "renderer/GLProgram.h"
#include "renderer/GLStateCache.h"

namespace e2d {

namespace {

const char* const kVertexShader = "attribute vec4 a_position;\n"
                                  "attribute vec2 a_texCoord;\n"
                                  "varying vec2 v_texCoord;\n"
                                  "void main() { gl_Position = a_position; v_texCoord = a_texCoord; }\n";
const char* const kFragmentShader = "precision mediump float;\n"
                                    "varying vec2 v_texCoord;\n"
                                    "uniform sampler2D u_texture;\n"
                                    "void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }\n";

GLuint compile(GLenum kind, const char* source)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char message[512] = {0};
        glGetShaderInfoLog(shader, sizeof(message) - 1, nullptr, message);
        log("TexturedStrip: the %s shader does not compile: %s", kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
            message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

bool TexturedStrip::ensureProgram()
{
    if (_program)
        return true;
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) {
        if (vs)
            glDeleteShader(vs);
        if (fs)
            glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glBindAttribLocation(program, GLProgram::VERTEX_ATTRIB_POSITION, "a_position");
    glBindAttribLocation(program, GLProgram::VERTEX_ATTRIB_TEX_COORD, "a_texCoord");
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        log("TexturedStrip: the program does not link");
        glDeleteProgram(program);
        return false;
    }
    _program = program;
    _samplerLocation = glGetUniformLocation(program, "u_texture");
    return true;
}

bool TexturedStrip::draw(
    GLuint texture, const GLfloat positions[8], const GLfloat texCoords[8], const GLint viewport[4])
{
    if (!ensureProgram())
        return false;
    GLint previousViewport[4];
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    const GLenum tests[] = {GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_DEPTH_TEST};
    GLboolean enabled[3];
    for (int i = 0; i < 3; ++i) {
        enabled[i] = glIsEnabled(tests[i]);
        if (enabled[i])
            glDisable(tests[i]);
    }
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    GL::useProgram(_program);
    glUniform1i(_samplerLocation, 0);
    GL::bindTexture2D(texture);
    GL::blendFunc(GL_ONE, GL_ZERO);
    GL::enableVertexAttribs(VERTEX_ATTRIB_FLAG_POSITION | VERTEX_ATTRIB_FLAG_TEX_COORD);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, positions);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, 0, texCoords);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
    for (int i = 0; i < 3; ++i)
        if (enabled[i])
            glEnable(tests[i]);
    return true;
}

void TexturedStrip::release()
{
    if (_program)
        GL::deleteProgram(_program);
    _program = 0;
    _samplerLocation = -1;
}

} // namespace e2d
