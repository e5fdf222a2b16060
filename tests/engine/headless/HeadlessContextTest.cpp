// The test harness itself: a textured quad drawn into the headless context reads
// back exactly, and the loopback audio device renders what a source plays.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "harness/AudioLoopback.h"
#include "harness/HeadlessGL.h"
#include "harness/Pixels.h"

using e2dtest::HeadlessGL;
using e2dtest::PixelBuffer;
using e2dtest::RGBA;

namespace {

// Positions go through with no matrix, so the vertices must already be in clip space; the two
// floats supplied per vertex are filled out to z = 0 and w = 1.
const char* kVertex = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
varying vec2 v_texCoord;
void main() { gl_Position = a_position; v_texCoord = a_texCoord; }
)";

// ES 2 fragment shaders have no default float precision, so without the precision line the float
// varying would not compile.
const char* kFragment = R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }
)";

}  // namespace

TEST(HeadlessContext, ReportsAnES2CapableContext) {
    HeadlessGL* gl = HeadlessGL::shared();
    ASSERT_NE(gl, nullptr) << HeadlessGL::lastError();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_NE(std::string(version).find("OpenGL ES"), std::string::npos) << version;
    // The depth and stencil sizes belong to the framebuffer that is bound, so the target comes
    // before the queries.
    ASSERT_TRUE(gl->bindTarget(8, 8));
    GLint depth = 0, stencil = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    EXPECT_GE(depth, 24);
    EXPECT_GE(stencil, 8);
}

TEST(HeadlessContext, TexturedQuadReadsBackExactly) {
    HeadlessGL* gl = HeadlessGL::shared();
    ASSERT_NE(gl, nullptr) << HeadlessGL::lastError();
    ASSERT_TRUE(gl->bindTarget(64, 64));

    // A 2 x 2 texture, one colour per quadrant, sampled with nearest filtering.
    const uint8_t texels[] = {
        255, 0,   0,   255,   0,   255, 0,   255,   // bottom row: red, green
        0,   0,   255, 255,   255, 255, 255, 128,  // top row: blue, half-transparent white
    };
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    // The default minifying filter needs mipmaps, and with level 0 alone the texture would be
    // incomplete and sample as black. Nearest filtering also keeps neighbouring texels from
    // mixing, which the exact comparison below relies on.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    std::string log;
    GLuint program = e2dtest::buildProgram(kVertex, kFragment, &log);
    ASSERT_NE(program, 0u) << log;
    // Attribute locations take effect only at the next link, hence the glLinkProgram after them;
    // the uniform's location is looked up after that link too.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 2, "a_texCoord");
    glLinkProgram(program);
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);

    // The quad covers the middle half of the target.
    const float verts[] = {
        -0.5f, -0.5f, 0.f, 0.f,
         0.5f, -0.5f, 1.f, 0.f,
        -0.5f,  0.5f, 0.f, 1.f,
         0.5f,  0.5f, 1.f, 1.f,
    };
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT);
    // With no buffer bound, the pointers below are read as client memory; otherwise they would
    // count as offsets into the buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(2);
    // Each vertex is 16 bytes, two position floats and then two texture floats, so the second
    // attribute starts two floats in.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), verts);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), verts + 2);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    PixelBuffer px = PixelBuffer::readFramebuffer(0, 0, 64, 64);
    struct Case { int x, y; RGBA expected; };
    // Clip -0.5 to 0.5 on 64 pixels is 16 to 48, with the texels meeting at 32. Pixel 20 has its
    // centre at (20.5 - 16) / 32 = 0.14, in the first texel; pixel 43 gives 0.86, in the second.
    const Case cases[] = {
        {2, 2, {0, 0, 0, 0}},              // outside the quad: the clear colour
        {61, 61, {0, 0, 0, 0}},
        {20, 20, {255, 0, 0, 255}},        // bottom-left quadrant
        {43, 20, {0, 255, 0, 255}},        // bottom-right
        {20, 43, {0, 0, 255, 255}},        // top-left
        {43, 43, {255, 255, 255, 128}},    // top-right
    };
    // The tolerance is 0; the half-transparent white would come back darker if it were blended by
    // its alpha.
    for (const Case& c : cases)
        EXPECT_TRUE(e2dtest::pixelNear(px.at(c.x, c.y), c.expected, 0)) << "at " << c.x << "," << c.y;

    glDeleteProgram(program);
    glDeleteTextures(1, &tex);
}

TEST(AudioLoopback, RendersAPlayingToneAndSilenceAfterStop) {
    e2dtest::AudioLoopback audio(22050);
    ASSERT_TRUE(audio.ok()) << audio.error();

    // Nothing plays yet: pure silence.
    EXPECT_EQ(e2dtest::AudioLoopback::peak(audio.render(512)), 0.f);

    // One second of mono samples, longer than all that is rendered while it plays, so the tone
    // cannot run out first.
    std::vector<short> tone(22050);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<short>(12000 * std::sin(2 * M_PI * 440.0 * i / 22050.0));
    ALuint buffer = 0, source = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, tone.data(), static_cast<ALsizei>(tone.size() * 2), 22050);
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcePlay(source);
    // The amplitude is 12000 / 32768, about 0.37 of full scale, and 2048 frames hold some 40
    // periods, so the limit leaves ample room for mixer gain.
    EXPECT_GT(e2dtest::AudioLoopback::peak(audio.render(2048)), 0.05f);

    alSourceStop(source);
    audio.render(256);  // let the mixer's fade-out pass
    EXPECT_EQ(e2dtest::AudioLoopback::peak(audio.render(512)), 0.f);

    // The source goes first, because a buffer still attached to a source cannot be deleted and
    // would leave an error for the check below.
    alDeleteSources(1, &source);
    alDeleteBuffers(1, &buffer);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}
