// The older names of the engine's constants: each is the newer constant of the same meaning.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "math/Color.h"
#include "math/Rect.h"
#include "math/Vec2.h"
#include "math/Vec3.h"
#include "renderer/GLProgram.h"
#include "renderer/RenderTypes.h"

using namespace e2d;

namespace {

// These overloads compare the members with plain ==, so no tolerance or class operator can hide a
// small difference. The argument types pick the overload. Sizes, rectangles and blend functions
// have none here, and their rows spell out the comparison.
bool same(const Vec2& a, const Vec2& b) { return a.x == b.x && a.y == b.y; }
bool same(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool same(const Color3B& a, const Color3B& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

} // namespace

// Two tables are walked in turn. The first holds values whose comparison is already done, the
// second holds strings that the loop compares. A new older name needs a row in the table that fits
// its type, as nothing here finds missing names.
TEST(OlderNames, EqualTheNewerConstants)
{
    // Comparing two constants shows that they agree, not that they are right. That is why several
    // rows add plain numbers: white is also held against 255, 255, 255, orange against 255, 127, 0
    // and grey against 166, 166, 166. If both names changed together, those rows would still fail.
    // The size and rectangle rows also test members against 0 exactly, since equals() may allow a
    // small tolerance.
    const struct {
        const char* name;
        // Worked out while the table is being built, which lets constants of different types share
        // one table. The price is that a failure can print the name but not the two values.
        bool holds;
    } values[] = {
        {"E2DPointZero", same(E2DPointZero, Vec2::ZERO)},
        {"E2DSizeZero", E2DSizeZero.equals(Size::ZERO) && E2DSizeZero.width == 0 && E2DSizeZero.height == 0},
        {"E2DRectZero", E2DRectZero.equals(Rect::ZERO) && E2DRectZero.size.width == 0},
        {"e2dWHITE", same(e2dWHITE, Color3B::WHITE) && same(e2dWHITE, Color3B(255, 255, 255))},
        {"e2dYELLOW", same(e2dYELLOW, Color3B::YELLOW)},
        {"e2dGREEN", same(e2dGREEN, Color3B::GREEN)},
        {"e2dBLUE", same(e2dBLUE, Color3B::BLUE)},
        {"e2dRED", same(e2dRED, Color3B::RED) && same(e2dRED, Color3B(255, 0, 0))},
        {"e2dMAGENTA", same(e2dMAGENTA, Color3B::MAGENTA)},
        {"e2dBLACK", same(e2dBLACK, Color3B::BLACK)},
        {"e2dORANGE", same(e2dORANGE, Color3B::ORANGE) && same(e2dORANGE, Color3B(255, 127, 0))},
        {"e2dGRAY", same(e2dGRAY, Color3B::GRAY) && same(e2dGRAY, Color3B(166, 166, 166))},
        {"kE2DBlendFuncDisable",
            kE2DBlendFuncDisable == BlendFunc::DISABLE && kE2DBlendFuncDisable.src == GL_ONE &&
                kE2DBlendFuncDisable.dst == GL_ZERO},
        {"E2D_VEC3_POS_X", same(E2D_VEC3_POS_X, Vec3(1, 0, 0))},
        {"E2D_VEC3_NEG_X", same(E2D_VEC3_NEG_X, Vec3(-1, 0, 0))},
        {"E2D_VEC3_POS_Y", same(E2D_VEC3_POS_Y, Vec3(0, 1, 0))},
        {"E2D_VEC3_NEG_Y", same(E2D_VEC3_NEG_Y, Vec3(0, -1, 0))},
        {"E2D_VEC3_POS_Z", same(E2D_VEC3_POS_Z, Vec3(0, 0, 1))},
        {"E2D_VEC3_NEG_Z", same(E2D_VEC3_NEG_Z, Vec3(0, 0, -1))},
        {"E2D_VEC3_ZERO", same(E2D_VEC3_ZERO, Vec3::ZERO)},
        {"E2D_VEC2_POS_X", same(E2D_VEC2_POS_X, Vec2(1, 0))},
        {"E2D_VEC2_NEG_X", same(E2D_VEC2_NEG_X, Vec2(-1, 0))},
        {"E2D_VEC2_POS_Y", same(E2D_VEC2_POS_Y, Vec2(0, 1))},
        {"E2D_VEC2_NEG_Y", same(E2D_VEC2_NEG_Y, Vec2(0, -1))},
        {"E2D_VEC2_ZERO", same(E2D_VEC2_ZERO, Vec2::ZERO)},
    };
    // EXPECT lets the loop go on, so one run reports each name that is wrong.
    for (const auto& v : values)
        EXPECT_TRUE(v.holds) << v.name;

    // The two names and the text do not always follow one pattern, so a row cannot be derived from
    // its neighbour. The older AlphaTest name, for instance, contains "Color" and so does its
    // text, but the newer constant's name does not. The NoMV text has an underscore that the older
    // name lacks.
    const struct {
        const char* name;
        const char* older;
        const char* newer;
        // The exact spelling, written out by hand. GLSL uniforms and attributes are looked up by
        // name, so changing a text such as "a_position" also means changing the shaders that
        // declare it.
        const char* text;
    } names[] = {
        {"kE2DShader_PositionTextureColor", kE2DShader_PositionTextureColor,
            GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, "ShaderPositionTextureColor"},
        {"kE2DShader_PositionTextureColor_noMVP", kE2DShader_PositionTextureColor_noMVP,
            GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP, "ShaderPositionTextureColor_noMVP"},
        {"kE2DShader_PositionTextureColorAlphaTest", kE2DShader_PositionTextureColorAlphaTest,
            GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST, "ShaderPositionTextureColorAlphaTest"},
        {"kE2DShader_PositionTextureColorAlphaTestNoMV", kE2DShader_PositionTextureColorAlphaTestNoMV,
            GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV, "ShaderPositionTextureColorAlphaTest_NoMV"},
        {"kE2DShader_PositionColor", kE2DShader_PositionColor, GLProgram::SHADER_NAME_POSITION_COLOR,
            "ShaderPositionColor"},
        {"kE2DShader_PositionColor_noMVP", kE2DShader_PositionColor_noMVP, GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP,
            "ShaderPositionColor_noMVP"},
        {"kE2DShader_PositionTexture", kE2DShader_PositionTexture, GLProgram::SHADER_NAME_POSITION_TEXTURE,
            "ShaderPositionTexture"},
        {"kE2DShader_PositionTexture_uColor", kE2DShader_PositionTexture_uColor,
            GLProgram::SHADER_NAME_POSITION_TEXTURE_U_COLOR, "ShaderPositionTexture_uColor"},
        {"kE2DShader_PositionTextureA8Color", kE2DShader_PositionTextureA8Color,
            GLProgram::SHADER_NAME_POSITION_TEXTURE_A8_COLOR, "ShaderPositionTextureA8Color"},
        {"kE2DShader_Position_uColor", kE2DShader_Position_uColor, GLProgram::SHADER_NAME_POSITION_U_COLOR,
            "ShaderPosition_uColor"},
        {"kE2DShader_PositionLengthTextureColor", kE2DShader_PositionLengthTextureColor,
            GLProgram::SHADER_NAME_POSITION_LENGTH_TEXTURE_COLOR, "ShaderPositionLengthTextureColor"},
        {"kE2DShader_LabelDFNormal", kE2DShader_LabelDFNormal, GLProgram::SHADER_NAME_LABEL_DISTANCEFIELD_NORMAL,
            "ShaderLabelDFNormal"},
        {"kE2DShader_LabelDFGlow", kE2DShader_LabelDFGlow, GLProgram::SHADER_NAME_LABEL_DISTANCEFIELD_GLOW,
            "ShaderLabelDFGlow"},
        {"kE2DShader_LabelNormal", kE2DShader_LabelNormal, GLProgram::SHADER_NAME_LABEL_NORMAL, "ShaderLabelNormal"},
        {"kE2DShader_LabelOutline", kE2DShader_LabelOutline, GLProgram::SHADER_NAME_LABEL_OUTLINE,
            "ShaderLabelOutline"},
        {"kE2DUniformPMatrix_s", kE2DUniformPMatrix_s, GLProgram::UNIFORM_NAME_P_MATRIX, "E2D_PMatrix"},
        {"kE2DUniformMVMatrix_s", kE2DUniformMVMatrix_s, GLProgram::UNIFORM_NAME_MV_MATRIX, "E2D_MVMatrix"},
        {"kE2DUniformMVPMatrix_s", kE2DUniformMVPMatrix_s, GLProgram::UNIFORM_NAME_MVP_MATRIX, "E2D_MVPMatrix"},
        {"kE2DUniformTime_s", kE2DUniformTime_s, GLProgram::UNIFORM_NAME_TIME, "E2D_Time"},
        {"kE2DUniformSinTime_s", kE2DUniformSinTime_s, GLProgram::UNIFORM_NAME_SIN_TIME, "E2D_SinTime"},
        {"kE2DUniformCosTime_s", kE2DUniformCosTime_s, GLProgram::UNIFORM_NAME_COS_TIME, "E2D_CosTime"},
        {"kE2DUniformRandom01_s", kE2DUniformRandom01_s, GLProgram::UNIFORM_NAME_RANDOM01, "E2D_Random01"},
        {"kE2DUniformSampler_s", kE2DUniformSampler_s, GLProgram::UNIFORM_NAME_SAMPLER0, "E2D_Texture0"},
        {"kE2DUniformAlphaTestValue", kE2DUniformAlphaTestValue, GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE,
            "E2D_alpha_value"},
        {"kE2DAttributeNamePosition", kE2DAttributeNamePosition, GLProgram::ATTRIBUTE_NAME_POSITION, "a_position"},
        {"kE2DAttributeNameColor", kE2DAttributeNameColor, GLProgram::ATTRIBUTE_NAME_COLOR, "a_color"},
        {"kE2DAttributeNameTexCoord", kE2DAttributeNameTexCoord, GLProgram::ATTRIBUTE_NAME_TEX_COORD, "a_texCoord"},
    };
    for (const auto& n : names) {
        // Two null pointers would pass the address comparison below, so null is ruled out first.
        // It could arise if the older constant were copied before the newer one had its value.
        // ASSERT ends the whole test, and later rows are then not looked at.
        ASSERT_NE(n.older, nullptr) << n.name;
        // Set from the newer constant at start-up: the very same text, not a copy.
        EXPECT_EQ(n.older, n.newer) << n.name;
        // The address check says nothing about the characters, because both names would follow a
        // changed text together. This one compares the contents with the literal in the row.
        EXPECT_STREQ(n.older, n.text) << n.name;
    }
}
