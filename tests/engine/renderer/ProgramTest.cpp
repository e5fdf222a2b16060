// The built-in programs on Mesa, the program cache and program states.
#include <gtest/gtest.h>

#include "engine/GLFixture.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/Shaders.h"

using namespace e2d;

namespace {

// Checks the built-in GL programs, building and linking, the uniform-value cache, the per-program
// states and the capability queries against a live context. Programs are looked up by key and
// states by program name; both come from shared getters, so these tests do not release them, and
// what one test sets on a state can be seen by another that asks for the same name. Where a value
// must have reached GL, the test reads it back from the driver instead of asking the state.
class ProgramTest : public e2dtest::GLTest {};

TEST_F(ProgramTest, EveryBuiltinProgramLinksWithFixedAttributeIndices) {
    GLProgramCache* cache = GLProgramCache::getInstance();
    for (int type = 0; type < int(kBuiltinShaderCount); ++type) {
        const char* key = builtinShaderSource(type)->key;
        GLProgram* program = cache->getGLProgram(key);
        ASSERT_NE(program, nullptr) << key;
        GLint linked = 0;
        glGetProgramiv(program->getProgram(), GL_LINK_STATUS, &linked);
        EXPECT_TRUE(linked) << key;
        const struct {
            const char* name;
            GLuint index;
        } fixed[] = {{GLProgram::ATTRIBUTE_NAME_POSITION, 0}, {GLProgram::ATTRIBUTE_NAME_COLOR, 1},
                     {GLProgram::ATTRIBUTE_NAME_TEX_COORD, 2}};
        for (const auto& f : fixed) {
            VertexAttrib* a = program->getVertexAttrib(f.name);
            // A program need not have all three attributes, so a missing one passes. One that is
            // present must sit at its fixed index, or a vertex layout shared between programs
            // would feed it the wrong data.
            if (a) {
                EXPECT_EQ(a->index, f.index) << key << " " << f.name;
            }
        }
    }
    // The draw node's circle program takes its coordinates at index 2 too.
    VertexAttrib* texcoord =
        cache->getGLProgram(GLProgram::SHADER_NAME_POSITION_LENGTH_TEXTURE_COLOR)->getVertexAttrib("a_texcoord");
    ASSERT_NE(texcoord, nullptr);
    EXPECT_EQ(texcoord->index, 2u);
    // An unknown key gives null, not a substitute program.
    EXPECT_EQ(cache->getGLProgram("NoSuchProgram"), nullptr);
}

TEST_F(ProgramTest, UserUniformsExcludeBuiltinsAndArraysDropTheirIndex) {
    GLProgramCache* cache = GLProgramCache::getInstance();
    // The count covers user uniforms only, so the first program has 0 and no name to look up. Each
    // other row names just one of the uniforms it counts.
    struct Case {
        const char* key;
        size_t count;
        const char* uniform;
    } cases[] = {
        {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, 0, nullptr},
        {GLProgram::SHADER_NAME_LABEL_NORMAL, 1, "u_textColor"},
        {GLProgram::SHADER_NAME_LABEL_OUTLINE, 2, "u_effectColor"},
        {GLProgram::SHADER_NAME_POSITION_U_COLOR, 2, "u_pointSize"},
        {GLProgram::SHADER_3D_SKINPOSITION_TEXTURE, 2, "u_matrixPalette"},
    };
    for (const Case& c : cases) {
        GLProgram* program = cache->getGLProgram(c.key);
        ASSERT_NE(program, nullptr);
        EXPECT_EQ(program->getUserUniforms().size(), c.count) << c.key;
        if (c.uniform) {
            EXPECT_NE(program->getUniform(c.uniform), nullptr) << c.key << " " << c.uniform;
        }
    }
    // GL reports an array uniform with "[0]" after its name; the lookup works with the bare name,
    // and size tells the length of the array.
    Uniform* palette = cache->getGLProgram(GLProgram::SHADER_3D_SKINPOSITION_TEXTURE)->getUniform("u_matrixPalette");
    EXPECT_EQ(palette->size, 180);
}

TEST_F(ProgramTest, BrokenSourceFailsWithAMessageAndStaysHarmless) {
    testing::internal::CaptureStdout();
    GLProgram* program = new GLProgram();
    // The undeclared name makes the vertex shader fail to compile, so the message has to name that
    // stage.
    EXPECT_FALSE(program->initWithByteArrays("void main() { gl_Position = nonsense; }", "void main() {}"));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("e2d: GLProgram: vertex shader compile error"), std::string::npos) << out;
    EXPECT_FALSE(program->link());
    // With no usable program behind them, these calls only have to return without crashing.
    program->updateUniforms();
    program->use();
    program->setUniformsForBuiltins(Mat4::IDENTITY);
    program->release();
}

// A program whose uniform-value cache can be asked directly.
class CountingProgram : public GLProgram {
public:
    using GLProgram::updateUniformLocation;
};

TEST_F(ProgramTest, UniformValueCacheReportsOnlyChanges) {
    CountingProgram program;
    const float a[4] = {1, 2, 3, 4};
    float b[4] = {1, 2, 3, 4};
    // GL gives location -1 for a uniform the program does not have, so there is nothing to send
    // and no change to report.
    EXPECT_FALSE(program.updateUniformLocation(-1, a, sizeof(a)));
    EXPECT_TRUE(program.updateUniformLocation(5, a, sizeof(a)));
    // The second array has the same contents at another address: values are compared, not
    // pointers.
    EXPECT_FALSE(program.updateUniformLocation(5, b, sizeof(b)));
    b[3] = 5;
    EXPECT_TRUE(program.updateUniformLocation(5, b, sizeof(b)));
    // A longer value at the same location (an array grown) is a change too.
    float c[8] = {1, 2, 3, 5, 0, 0, 0, 0};
    // The first four floats equal what is cached after the last change, 1, 2, 3, 5, so only the
    // length differs here.
    EXPECT_TRUE(program.updateUniformLocation(5, c, sizeof(c)));
    EXPECT_FALSE(program.updateUniformLocation(5, c, sizeof(c)));
}

TEST_F(ProgramTest, StatesAreSharedPerProgram) {
    GLProgramState* a = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    GLProgramState* b = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    ASSERT_NE(a, nullptr);
    // Both callers hold the same object, so a uniform value set through one is set for the other.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->getUniformCount(), 0);
    EXPECT_EQ(GLProgramState::getOrCreateWithGLProgramName("NoSuchProgram"), nullptr);
    GLProgramState* label = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_LABEL_NORMAL);
    EXPECT_EQ(label->getUniformCount(), 1);
    EXPECT_EQ(a->getVertexAttribsFlags(), 0u);
}

TEST_F(ProgramTest, Vec4AfterCallbackTurnsTheCallbackOff) {
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_LABEL_NORMAL);
    int calls = 0;
    // The state is shared and outlives this test, while the callback refers to a local counter.
    // Setting the vector below must therefore displace it before the test returns.
    state->setUniformCallback("u_textColor", [&calls](GLProgram*, Uniform*) { ++calls; });
    state->apply(Mat4::IDENTITY);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(state->getUniformValue("u_textColor")->usesCallback());
    state->setUniformVec4("u_textColor", Vec4(0.25f, 0.5f, 0.75f, 1.0f));
    state->apply(Mat4::IDENTITY);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(state->getUniformValue("u_textColor")->usesCallback());
    GLfloat sent[4] = {0, 0, 0, 0};
    GLProgram* program = state->getGLProgram();
    // Asks the driver what the program holds, which shows that apply() sent the vector and did not
    // merely store it.
    glGetUniformfv(program->getProgram(), program->getUniform("u_textColor")->location, sent);
    EXPECT_FLOAT_EQ(sent[1], 0.5f);
    // Unknown names are ignored.
    state->setUniformVec4("u_nothing", Vec4());
    EXPECT_EQ(state->getUniformValue("u_nothing"), nullptr);
}

TEST_F(ProgramTest, ConfigurationReportsMesaCapabilities) {
    Configuration* conf = Configuration::getInstance();
    EXPECT_TRUE(conf->supportsShareableVAO());
    EXPECT_TRUE(conf->supportsNPOT());
    EXPECT_TRUE(conf->supportsS3TC());
    EXPECT_FALSE(conf->supportsPVRTC());
    EXPECT_FALSE(conf->supportsBGRA8888());
    // The stored ETC1 entry and supportsETC() are separate answers: the first is true here while
    // the second is false.
    EXPECT_TRUE(conf->getValue("gl.supports_ETC1").asBool());
    EXPECT_FALSE(conf->supportsETC());
    EXPECT_GE(conf->getMaxTextureSize(), 2048);
    EXPECT_EQ(conf->getValue("e2d.version").asString(), "e2d 3.2");
    const Value fallback("fallback");
    // Comparing addresses shows that a missing key returns a reference to the caller's own
    // default, so that default must outlive any use of the result.
    EXPECT_EQ(&conf->getValue("no.such.key", fallback), &fallback);
    EXPECT_NE(conf->getInfo().find("gl.max_texture_size"), std::string::npos);
}

}  // namespace
