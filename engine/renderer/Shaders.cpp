/*
 * Holds the GLSL text of the built-in programs and hands out a vertex and fragment pair by program
 * number. Each row of kSources joins two of the strings, and several rows share one, so an edit to
 * a shared string changes every program that names it. The two halves of a pair meet through their
 * varyings, so a name or type changed in one half must change in the other. The texts use
 * E2D_MVPMatrix, E2D_PMatrix and E2D_Texture0 without declaring them, so those declarations have
 * to be put ahead of the text before it is compiled.
 */
#include "renderer/Shaders.h"

namespace e2d {
namespace {


// Position through the full matrix, colour and texture coordinates passed on.
const char* kPositionTextureColorVert =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "attribute vec4 a_color;\n"
    "#ifdef GL_ES\n"
    "varying lowp vec4 v_fragmentColor;\n"
    "varying mediump vec2 v_texCoord;\n"
    "#else\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "#endif\n"
    "void main() {\n"
    "    gl_Position = E2D_MVPMatrix * a_position;\n"
    "    v_fragmentColor = a_color;\n"
    "    v_texCoord = a_texCoord;\n"
    "}\n";

// The same with vertices already in world space: only the projection applies.
const char* kPositionTextureColorNoMVPVert =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "attribute vec4 a_color;\n"
    "#ifdef GL_ES\n"
    "varying lowp vec4 v_fragmentColor;\n"
    "varying mediump vec2 v_texCoord;\n"
    "#else\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "#endif\n"
    "void main() {\n"
    "    gl_Position = E2D_PMatrix * a_position;\n"
    "    v_fragmentColor = a_color;\n"
    "    v_texCoord = a_texCoord;\n"
    "}\n";

// A macro rather than a constant, because only adjacent literals are joined into one string at
// compile time. GLSL ES gives fragment shaders no default float precision, hence the guarded
// precision line. The \n after each directive matters: a preprocessor directive ends with its
// line, and without the break it would swallow the text that follows.
#define FRAG_HEAD                 \
    "#ifdef GL_ES\n"              \
    "precision lowp float;\n"     \
    "#endif\n"                    \
    "varying vec4 v_fragmentColor;\n" \
    "varying vec2 v_texCoord;\n"

// The product is taken channel by channel, so a white vertex colour leaves the texel as it is, and
// alpha 0.5 on a texel of alpha 0.5 gives 0.25.
const char* kPositionTextureColorFrag =
    FRAG_HEAD
    "void main() {\n"
    "    gl_FragColor = v_fragmentColor * texture2D(E2D_Texture0, v_texCoord);\n"
    "}\n";

// The test reads the texel's own alpha, before the vertex colour is applied, so fading a sprite
// does not change which pixels survive. The limit itself is dropped too: with E2D_alpha_value at
// 0.5, alpha 0.5 is discarded and 0.51 is drawn. A discarded pixel writes no colour, depth or
// stencil, which blending to zero alpha would not achieve.
const char* kAlphaTestFrag =
    FRAG_HEAD
    "uniform float E2D_alpha_value;\n"
    "void main() {\n"
    "    vec4 texColor = texture2D(E2D_Texture0, v_texCoord);\n"
    "    if (texColor.a <= E2D_alpha_value) discard;\n"
    "    gl_FragColor = texColor * v_fragmentColor;\n"
    "}\n";

// For geometry without a texture: the vertices need no a_texCoord. The colour is interpolated
// between corners, so an edge running from alpha 1 to alpha 0 has 0.5 at its middle.
const char* kPositionColorVert =
    "attribute vec4 a_position;\n"
    "attribute vec4 a_color;\n"
    "#ifdef GL_ES\n"
    "varying lowp vec4 v_fragmentColor;\n"
    "#else\n"
    "varying vec4 v_fragmentColor;\n"
    "#endif\n"
    "void main() {\n"
    "    gl_Position = E2D_MVPMatrix * a_position;\n"
    "    v_fragmentColor = a_color;\n"
    "}\n";

// Reads v_fragmentColor alone, so it fits any vertex text that writes it; kSources pairs it with
// three. One of those also writes v_texCoord, which is allowed: a varying the fragment stage does
// not declare is dropped at link time.
const char* kPositionColorFrag =
    "#ifdef GL_ES\n"
    "precision lowp float;\n"
    "#endif\n"
    "varying vec4 v_fragmentColor;\n"
    "void main() {\n"
    "    gl_FragColor = v_fragmentColor;\n"
    "}\n";

// Writes no v_fragmentColor, so a fragment text paired with it must not read that varying or the
// program will not link. Any tint has to come from a uniform instead.
const char* kPositionTextureVert =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "#ifdef GL_ES\n"
    "varying mediump vec2 v_texCoord;\n"
    "#else\n"
    "varying vec2 v_texCoord;\n"
    "#endif\n"
    "void main() {\n"
    "    gl_Position = E2D_MVPMatrix * a_position;\n"
    "    v_texCoord = a_texCoord;\n"
    "}\n";

// The texel goes out unchanged, so neither vertex colour nor opacity has an effect with this
// program.
const char* kPositionTextureFrag =
    "#ifdef GL_ES\n"
    "precision lowp float;\n"
    "#endif\n"
    "varying vec2 v_texCoord;\n"
    "void main() {\n"
    "    gl_FragColor = texture2D(E2D_Texture0, v_texCoord);\n"
    "}\n";

// One tint for the whole draw call instead of one a vertex. GL sets uniforms to zero when a
// program is linked, so until u_color is given a value everything drawn comes out as transparent
// black.
const char* kPositionTextureUColorFrag =
    "#ifdef GL_ES\n"
    "precision lowp float;\n"
    "#endif\n"
    "uniform vec4 u_color;\n"
    "varying vec2 v_texCoord;\n"
    "void main() {\n"
    "    gl_FragColor = texture2D(E2D_Texture0, v_texCoord) * u_color;\n"
    "}\n";

// An alpha-only texture samples with red, green and blue at 0, so multiplying by the whole texel
// would turn everything black. The colour is therefore taken from the vertex and only the alphas
// are multiplied: 0.5 with a coverage of 0.5 gives 0.25. The colour is not scaled by that alpha,
// so the output is not premultiplied.
const char* kPositionTextureA8ColorFrag =
    FRAG_HEAD
    "void main() {\n"
    "    gl_FragColor = vec4(v_fragmentColor.rgb,\n"
    "                        v_fragmentColor.a * texture2D(E2D_Texture0, v_texCoord).a);\n"
    "}\n";

// Passes the uniform colour on as v_fragmentColor, which lets kPositionColorFrag serve here
// unchanged. gl_PointSize counts only when points are drawn; lines and triangles ignore it, but
// points need u_pointSize set first, since it starts at zero.
const char* kPositionUColorVert =
    "attribute vec4 a_position;\n"
    "uniform vec4 u_color;\n"
    "uniform float u_pointSize;\n"
    "#ifdef GL_ES\n"
    "varying lowp vec4 v_fragmentColor;\n"
    "#else\n"
    "varying vec4 v_fragmentColor;\n"
    "#endif\n"
    "void main() {\n"
    "    gl_Position = E2D_MVPMatrix * a_position;\n"
    "    gl_PointSize = u_pointSize;\n"
    "    v_fragmentColor = u_color;\n"
    "}\n";

// Filled circles of the draw node: coordinates inside the unit circle keep the colour.
const char* kPositionLengthTextureColorVert =
    "#ifdef GL_ES\n"
    "attribute mediump vec4 a_position;\n"
    "attribute mediump vec2 a_texcoord;\n"
    "attribute mediump vec4 a_color;\n"
    "varying mediump vec4 v_color;\n"
    "varying mediump vec2 v_texcoord;\n"
    "#else\n"
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texcoord;\n"
    "attribute vec4 a_color;\n"
    "varying vec4 v_color;\n"
    "varying vec2 v_texcoord;\n"
    "#endif\n"
    "void main() {\n"
    "    v_color = vec4(a_color.rgb * a_color.a, a_color.a);\n"
    "    v_texcoord = a_texcoord;\n"
    "    gl_Position = E2D_MVPMatrix * a_position;\n"
    "}\n";

// step gives 1 while the length is at most 1 and 0 beyond it: (0.5, 0.5) has length 0.71 and keeps
// its colour, (0.8, 0.8) has length 1.13 and becomes all zeros. The edge is hard, with no
// smoothing. The vertex text has already multiplied the colour by its alpha, so the blend function
// must be one for premultiplied colour. Note the small c in v_texcoord, unlike the v_texCoord of
// the other texts.
const char* kPositionLengthTextureColorFrag =
    "#ifdef GL_ES\n"
    "varying mediump vec4 v_color;\n"
    "varying mediump vec2 v_texcoord;\n"
    "#else\n"
    "varying vec4 v_color;\n"
    "varying vec2 v_texcoord;\n"
    "#endif\n"
    "void main() {\n"
    "    gl_FragColor = v_color * step(0.0, 1.0 - length(v_texcoord));\n"
    "}\n";

const char* kLabelDistanceFieldNormalFrag =
    FRAG_HEAD
    "uniform vec4 u_textColor;\n"
    "void main() {\n"
    "    float dist = texture2D(E2D_Texture0, v_texCoord).a;\n"
    "    float width = 0.04;\n"
    "    float alpha = smoothstep(0.5 - width, 0.5 + width, dist) * u_textColor.a;\n"
    "    gl_FragColor = v_fragmentColor * vec4(u_textColor.rgb, alpha);\n"
    "}\n";

// alpha separates the glyph from its surroundings and picks between text and effect colour, while
// mu gives the glow its opacity outside the edge. The square root stretches the glow outwards: mu
// leaves zero at a distance value of 0.25, where the root is 0.5. At 0.36 the root is 0.6, so mu
// is about 0.10 and alpha is 0, which gives a faint effect colour. The max keeps the glyph solid
// where mu is still low.
const char* kLabelDistanceFieldGlowFrag =
    FRAG_HEAD
    "uniform vec4 u_effectColor;\n"
    "uniform vec4 u_textColor;\n"
    "void main() {\n"
    "    float dist = texture2D(E2D_Texture0, v_texCoord).a;\n"
    "    float width = 0.04;\n"
    "    float alpha = smoothstep(0.5 - width, 0.5 + width, dist);\n"
    "    float mu = smoothstep(0.5, 1.0, sqrt(dist));\n"
    "    vec4 color = u_effectColor * (1.0 - alpha) + u_textColor * alpha;\n"
    "    gl_FragColor = v_fragmentColor * vec4(color.rgb, max(alpha, mu) * color.a);\n"
    "}\n";

// Here the texture's alpha is plain coverage. The label's colour and the vertex colour are
// multiplied together, so alphas of 1.0 and 0.5 over a coverage of 0.5 end as 0.25.
const char* kLabelNormalFrag =
    FRAG_HEAD
    "uniform vec4 u_textColor;\n"
    "void main() {\n"
    "    gl_FragColor = v_fragmentColor *\n"
    "        vec4(u_textColor.rgb, u_textColor.a * texture2D(E2D_Texture0, v_texCoord).a);\n"
    "}\n";

// The glyph's alpha holds the font, its red channel the outline around it. Discarded first, in
// place of a branch around the colour: the same pixels, and the software rasteriser's code for it
// is the same in every process, so a compile kept in its cache by one process serves the next.
// clang-format off
const char* kLabelOutlineFrag =
    FRAG_HEAD
    "uniform vec4 u_effectColor;\n"
    "uniform vec4 u_textColor;\n"
    "void main() {\n"
    "    vec4 texel = texture2D(E2D_Texture0, v_texCoord);\n"
    "    float fontAlpha = texel.a;\n"
    "    float outlineAlpha = texel.r;\n"
    "    if (outlineAlpha <= 0.0) discard;\n"
    "    vec4 color = u_textColor * fontAlpha + u_effectColor * (1.0 - fontAlpha);\n"
    "    gl_FragColor = v_fragmentColor * vec4(color.rgb, max(fontAlpha, outlineAlpha) * color.a);\n"
    "}\n";
// clang-format on

const char* k3DPositionVert =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "varying vec2 TextureCoordOut;\n"
    "void main() {\n"
    "    gl_Position = E2D_MVPMatrix * a_position;\n"
    "    TextureCoordOut = a_texCoord;\n"
    "    TextureCoordOut.y = 1.0 - TextureCoordOut.y;\n"
    "}\n";

// Fills the mesh with one colour; the texture coordinates that the paired vertex text computes are
// ignored.
const char* k3DColorFrag =
    "#ifdef GL_ES\n"
    "varying lowp vec4 DestinationColor;\n"
    "#else\n"
    "varying vec4 DestinationColor;\n"
    "#endif\n"
    "uniform vec4 u_color;\n"
    "void main() {\n"
    "    gl_FragColor = u_color;\n"
    "}\n";

// Serves both the plain and the skinned mesh. Their vertex texts have already flipped the vertical
// coordinate, 0.25 becoming 0.75, so it must not be flipped again here.
const char* k3DColorTextureFrag =
    "#ifdef GL_ES\n"
    "varying mediump vec2 TextureCoordOut;\n"
    "#else\n"
    "varying vec2 TextureCoordOut;\n"
    "#endif\n"
    "uniform vec4 u_color;\n"
    "void main() {\n"
    "    gl_FragColor = texture2D(E2D_Texture0, TextureCoordOut) * u_color;\n"
    "}\n";

// Up to four joints; each row triple of the palette is one joint's 3 x 4 matrix.
const char* k3DSkinPositionTextureVert =
    "attribute vec3 a_position;\n"
    "attribute vec4 a_blendWeight;\n"
    "attribute vec4 a_blendIndex;\n"
    "attribute vec2 a_texCoord;\n"
    "const int SKINNING_JOINT_COUNT = 60;\n"
    "uniform vec4 u_matrixPalette[SKINNING_JOINT_COUNT * 3];\n"
    "varying vec2 TextureCoordOut;\n"
    "vec4 getPosition() {\n"
    "    float weight = a_blendWeight[0];\n"
    "    int index = int(a_blendIndex[0]) * 3;\n"
    "    vec4 row1 = u_matrixPalette[index] * weight;\n"
    "    vec4 row2 = u_matrixPalette[index + 1] * weight;\n"
    "    vec4 row3 = u_matrixPalette[index + 2] * weight;\n"
    "    weight = a_blendWeight[1];\n"
    "    if (weight > 0.0) {\n"
    "        index = int(a_blendIndex[1]) * 3;\n"
    "        row1 += u_matrixPalette[index] * weight;\n"
    "        row2 += u_matrixPalette[index + 1] * weight;\n"
    "        row3 += u_matrixPalette[index + 2] * weight;\n"
    "        weight = a_blendWeight[2];\n"
    "        if (weight > 0.0) {\n"
    "            index = int(a_blendIndex[2]) * 3;\n"
    "            row1 += u_matrixPalette[index] * weight;\n"
    "            row2 += u_matrixPalette[index + 1] * weight;\n"
    "            row3 += u_matrixPalette[index + 2] * weight;\n"
    "            weight = a_blendWeight[3];\n"
    "            if (weight > 0.0) {\n"
    "                index = int(a_blendIndex[3]) * 3;\n"
    "                row1 += u_matrixPalette[index] * weight;\n"
    "                row2 += u_matrixPalette[index + 1] * weight;\n"
    "                row3 += u_matrixPalette[index + 2] * weight;\n"
    "            }\n"
    "        }\n"
    "    }\n"
    "    vec4 position = vec4(a_position, 1.0);\n"
    "    return vec4(dot(position, row1), dot(position, row2), dot(position, row3), 1.0);\n"
    "}\n"
    "void main() {\n"
    "    gl_Position = E2D_MVPMatrix * getPosition();\n"
    "    TextureCoordOut = a_texCoord;\n"
    "    TextureCoordOut.y = 1.0 - TextureCoordOut.y;\n"
    "}\n";

// The position of a row is its program type, so rows must keep their order: one inserted in the
// middle renumbers all that follow. Type 0 is the first row, type 10 is
// ShaderPositionLengthTextureColor and type 17 the skinned mesh. The array's size is fixed by
// kBuiltinShaderCount: a row too many does not compile, but a row too few does and leaves null
// pointers at the end.
const BuiltinShaderSource kSources[kBuiltinShaderCount] = {
    {"ShaderPositionTextureColor", kPositionTextureColorVert, kPositionTextureColorFrag},
    {"ShaderPositionTextureColor_noMVP", kPositionTextureColorNoMVPVert, kPositionTextureColorFrag},
    {"ShaderPositionTextureColorAlphaTest", kPositionTextureColorVert, kAlphaTestFrag},
    {"ShaderPositionTextureColorAlphaTest_NoMV", kPositionTextureColorNoMVPVert, kAlphaTestFrag},
    {"ShaderPositionColor", kPositionColorVert, kPositionColorFrag},
    {"ShaderPositionColor_noMVP", kPositionTextureColorNoMVPVert, kPositionColorFrag},
    {"ShaderPositionTexture", kPositionTextureVert, kPositionTextureFrag},
    {"ShaderPositionTexture_uColor", kPositionTextureVert, kPositionTextureUColorFrag},
    {"ShaderPositionTextureA8Color", kPositionTextureColorVert, kPositionTextureA8ColorFrag},
    {"ShaderPosition_uColor", kPositionUColorVert, kPositionColorFrag},
    {"ShaderPositionLengthTextureColor", kPositionLengthTextureColorVert, kPositionLengthTextureColorFrag},
    {"ShaderLabelDFNormal", kPositionTextureColorVert, kLabelDistanceFieldNormalFrag},
    {"ShaderLabelDFGlow", kPositionTextureColorVert, kLabelDistanceFieldGlowFrag},
    {"ShaderLabelNormal", kPositionTextureColorVert, kLabelNormalFrag},
    {"ShaderLabelOutline", kPositionTextureColorVert, kLabelOutlineFrag},
    {"Shader3DPosition", k3DPositionVert, k3DColorFrag},
    {"Shader3DPositionTexture", k3DPositionVert, k3DColorTextureFrag},
    {"Shader3DSkinPositionTexture", k3DSkinPositionTextureVert, k3DColorTextureFrag},
};

}  // namespace

// The pointer leads into a static table, so it stays valid and must not be freed.
const BuiltinShaderSource* builtinShaderSource(int type) {
    // Both ends are checked before the table is indexed: 17 passes, while 18 and -1 give null. The
    // cast keeps the comparison between signed numbers.
    if (type < 0 || type >= int(kBuiltinShaderCount)) return nullptr;
    return &kSources[type];
}

}  // namespace e2d
