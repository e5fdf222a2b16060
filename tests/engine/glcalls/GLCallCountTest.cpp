// How many GL calls the state cache, the uniform cache and textures let through. This
// binary wraps the GL entry points it counts: its definitions take the place of the GL
// library's and forward to them.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <dlfcn.h>
#include <map>
#include <string>

#include "harness/HeadlessGL.h"
#include "renderer/Configuration.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLStateCache.h"
#include "renderer/QuadPieces.h"
#include "renderer/Shaders.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"
#include "renderer/TexturedStrip.h"

#include <vector>

namespace {

std::map<std::string, int>& counts() {
    static std::map<std::string, int> c;
    return c;
}

template <typename Fn>
Fn real(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

#define COUNTED(name, params, args)                                      \
    extern "C" void name params {                                       \
        static auto fn = real<void(*) params>(#name);                    \
        ++counts()[#name];                                               \
        fn args;                                                         \
    }

COUNTED(glUseProgram, (GLuint p), (p))
COUNTED(glBlendFunc, (GLenum s, GLenum d), (s, d))
COUNTED(glEnable, (GLenum c), (c))
COUNTED(glDisable, (GLenum c), (c))
COUNTED(glActiveTexture, (GLenum t), (t))
COUNTED(glBindTexture, (GLenum t, GLuint n), (t, n))
COUNTED(glEnableVertexAttribArray, (GLuint i), (i))
COUNTED(glDisableVertexAttribArray, (GLuint i), (i))
COUNTED(glUniformMatrix4fv, (GLint l, GLsizei c, GLboolean t, const GLfloat* v), (l, c, t, v))
COUNTED(glUniform4f, (GLint l, GLfloat a, GLfloat b, GLfloat c, GLfloat d), (l, a, b, c, d))
COUNTED(glTexParameteri, (GLenum t, GLenum p, GLint v), (t, p, v))
COUNTED(glLinkProgram, (GLuint p), (p))
COUNTED(glCompileShader, (GLuint s), (s))
COUNTED(glFlush, (), ())

using namespace e2d;

namespace {

class GLCallCountTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* gl = e2dtest::HeadlessGL::shared();
        ASSERT_NE(gl, nullptr) << e2dtest::HeadlessGL::lastError();
        static bool gathered = false;
        if (!gathered) {
            Configuration::getInstance()->gatherGPUInfo();
            gathered = true;
        }
        GL::invalidateStateCache();
        GL::enableVertexAttribs(0);
        counts().clear();
    }
    int n(const char* name) { return counts()[name]; }
};

TEST_F(GLCallCountTest, BlendFunctionIsSetOnceAndOneZeroTurnsBlendingOff) {
    GL::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GL::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(n("glBlendFunc"), 1);
    EXPECT_EQ(n("glEnable"), 1);
    GL::blendFunc(GL_ONE, GL_ZERO);
    EXPECT_EQ(n("glDisable"), 1);
    EXPECT_EQ(n("glBlendFunc"), 1);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(GLCallCountTest, TexturesAreBoundPerUnitOnlyWhenTheyChange) {
    GL::bindTexture2DN(3, 7);
    EXPECT_EQ(n("glActiveTexture"), 1);
    EXPECT_EQ(n("glBindTexture"), 1);
    GL::bindTexture2DN(0, 7);
    EXPECT_EQ(n("glActiveTexture"), 2);
    // Unit 3 already holds 7: nothing at all, the active unit stays 0.
    GL::bindTexture2DN(3, 7);
    EXPECT_EQ(n("glActiveTexture"), 2);
    EXPECT_EQ(n("glBindTexture"), 2);
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0);
    // Deleting forgets the name on every unit, so binding it again is issued.
    GL::deleteTexture(7);
    GL::bindTexture2DN(3, 7);
    GL::bindTexture2DN(0, 7);
    EXPECT_EQ(n("glBindTexture"), 4);
    GL::bindTexture2DN(0, 0);
    GL::bindTexture2DN(3, 0);
}

TEST_F(GLCallCountTest, VertexAttributesChangeOnlyWhereTheFlagsDiffer) {
    GL::enableVertexAttribs(VERTEX_ATTRIB_FLAG_POSITION | VERTEX_ATTRIB_FLAG_COLOR);
    EXPECT_EQ(n("glEnableVertexAttribArray"), 2);
    GL::enableVertexAttribs(VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
    EXPECT_EQ(n("glEnableVertexAttribArray"), 3);
    EXPECT_EQ(n("glDisableVertexAttribArray"), 0);
    GL::enableVertexAttribs(0);
    EXPECT_EQ(n("glDisableVertexAttribArray"), 3);
}

TEST_F(GLCallCountTest, ProgramUseIsCachedUntilTheCacheIsInvalidated) {
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_COLOR);
    ASSERT_NE(program, nullptr);
    // Building a program leaves it in use: start from none.
    GL::useProgram(0);
    counts().clear();
    program->use();
    program->use();
    EXPECT_EQ(n("glUseProgram"), 1);
    GL::invalidateStateCache();
    program->use();
    EXPECT_EQ(n("glUseProgram"), 2);
}

TEST_F(GLCallCountTest, BuiltinUniformsAreSentOnlyWhenChanged) {
    // No time, random or projection-only uniforms in this program: the MVP matrix alone.
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
    program->use();
    Mat4 mv;
    mv.translate(0.125f, 0, 0);
    counts().clear();
    program->setUniformsForBuiltins(mv);
    program->setUniformsForBuiltins(mv);
    EXPECT_EQ(n("glUniformMatrix4fv"), 1);
    EXPECT_EQ(n("glUniform4f"), 0);
    mv.m[13] = 0.5f;
    program->setUniformsForBuiltins(mv);
    EXPECT_EQ(n("glUniformMatrix4fv"), 2);
}

TEST_F(GLCallCountTest, BuiltinProgramsAreLinkedWhenFirstAskedFor)
{
    GLProgramCache::destroyInstance();
    GLProgramCache* cache = GLProgramCache::getInstance();
    EXPECT_EQ(n("glLinkProgram"), 0);
    // A texture takes its default program: that one alone is built.
    const unsigned char pixel[4] = {0, 0, 0, 0};
    Texture2D texture;
    ASSERT_TRUE(texture.initWithData(pixel, 4, Texture2D::PixelFormat::RGBA8888, 1, 1, Size(1, 1)));
    EXPECT_EQ(n("glLinkProgram"), 1);
    GLProgram* program = cache->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(n("glLinkProgram"), 2);
    EXPECT_EQ(cache->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR), program);
    EXPECT_EQ(cache->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE), texture.getGLProgram());
    EXPECT_EQ(cache->getGLProgram("NoSuchProgram"), nullptr);
    EXPECT_EQ(n("glLinkProgram"), 2);
    GLint linked = 0;
    glGetProgramiv(program->getProgram(), GL_LINK_STATUS, &linked);
    EXPECT_TRUE(linked);
    // The rest at once for those that must not compile later, none built twice.
    cache->loadDefaultGLPrograms();
    EXPECT_EQ(n("glLinkProgram"), int(kBuiltinShaderCount));
    EXPECT_EQ(cache->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR), program);
}

TEST_F(GLCallCountTest, AliasParametersAreSetOnlyOnChange) {
    const unsigned char pixel[4] = {0, 0, 0, 0};
    Texture2D texture;
    ASSERT_TRUE(texture.initWithData(pixel, 4, Texture2D::PixelFormat::RGBA8888, 1, 1, Size(1, 1)));
    counts().clear();
    texture.setAliasTexParameters();
    EXPECT_EQ(n("glTexParameteri"), 2);
    texture.setAliasTexParameters();
    EXPECT_EQ(n("glTexParameteri"), 2);
    texture.setAntiAliasTexParameters();
    EXPECT_EQ(n("glTexParameteri"), 4);
}

// A long batch on a software rasteriser is flushed every kQuadsPerSoftwareFlush quads, so the
// rasteriser bins no more than that at once; any other GL is never flushed early.
TEST_F(GLCallCountTest, ALongBatchFlushesEveryStretchOnASoftwareRasteriserOnly)
{
    Configuration* configuration = Configuration::getInstance();
    const bool detected = configuration->rasterisesInSoftware();
    const unsigned char pixel[4] = {255, 255, 255, 255};
    Texture2D texture;
    ASSERT_TRUE(texture.initWithData(pixel, 4, Texture2D::PixelFormat::RGBA8888, 1, 1, Size(1, 1)));
    const long quads = 2 * kQuadsPerSoftwareFlush + kQuadsPerPiece / 2;
    TextureAtlas* atlas = TextureAtlas::createWithTexture(&texture, quads);
    ASSERT_NE(atlas, nullptr);
    atlas->retain();
    V3F_C4B_T2F_Quad empty{};
    for (long i = 0; i < quads; ++i)
        atlas->insertQuad(&empty, i);
    GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR)->use();
    const struct {
        bool software;
        int flushes;
    } cases[] = {{true, 2}, {false, 0}};
    for (const auto& c : cases) {
        configuration->setRasterisesInSoftware(c.software);
        restartSoftwareFlushCount();
        counts().clear();
        atlas->drawQuads();
        EXPECT_EQ(n("glFlush"), c.flushes) << "software " << c.software;
        EXPECT_EQ(quadsSinceSoftwareFlush(), c.software ? quads - 2 * kQuadsPerSoftwareFlush : quads);
        // A short batch after a bind is not flushed: the count started with the target.
        restartSoftwareFlushCount();
        counts().clear();
        atlas->drawNumberOfQuads(kQuadsPerSoftwareFlush - 1);
        EXPECT_EQ(n("glFlush"), 0) << "software " << c.software;
    }
    configuration->setRasterisesInSoftware(detected);
    atlas->release();
}

// The copy onto the window draws with the engine's position-texture program: it builds no
// program of its own, replaces the pixels with blending off and gives back the tests it turned off.
TEST_F(GLCallCountTest, TheTexturedStripDrawsWithTheEnginesProgramUnblended)
{
    ASSERT_TRUE(e2dtest::HeadlessGL::shared()->bindTarget(4, 4));
    GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE);
    const unsigned char half[4] = {200, 100, 50, 128};
    Texture2D texture;
    ASSERT_TRUE(texture.initWithData(half, 4, Texture2D::PixelFormat::RGBA8888, 1, 1, Size(1, 1)));
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    GL::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glViewport(1, 1, 2, 2);
    counts().clear();
    const GLfloat positions[] = {-1, 1, -1, -1, 1, 1, 1, -1};
    const GLfloat texCoords[] = {0, 1, 0, 0, 1, 1, 1, 0};
    const GLint whole[] = {0, 0, 4, 4};
    ASSERT_TRUE(drawTexturedStrip(texture.getName(), positions, texCoords, whole));
    EXPECT_EQ(n("glLinkProgram"), 0);
    EXPECT_EQ(n("glCompileShader"), 0);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 1);
    EXPECT_EQ(viewport[2], 2);
    glDisable(GL_SCISSOR_TEST);
    // Every pixel, the scissor's corner and beyond, is the texel itself: nothing was blended.
    std::vector<unsigned char> pixels(4 * 4 * 4);
    glReadPixels(0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(pixels[size_t(i) * 4] == 200 && pixels[size_t(i) * 4 + 1] == 100 &&
            pixels[size_t(i) * 4 + 2] == 50 && pixels[size_t(i) * 4 + 3] == 128)
            << "pixel " << i;
    glViewport(0, 0, 4, 4);
}

}  // namespace
