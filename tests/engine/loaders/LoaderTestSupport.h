#pragma once
// The built-in loaders read from writer-made files: for each loader, which property names it
// applies, which it drops quietly, which become custom properties and which are logged.
#include "engine/platform/TempFolder.h"
#include "engine/scenebuilder/SceneTestSupport.h"

#include <functional>
#include <string>
#include <vector>

#include "harness/HeadlessGL.h"
#include "harness/Pixels.h"
#include "platform/FileUtils.h"
#include "renderer/Configuration.h"

namespace e2dtest {

inline scenewriter::PropertyRecord record(int type, const std::string& name, std::vector<scenewriter::Field> value)
{
    scenewriter::PropertyRecord r;
    r.type = type;
    r.name = name;
    r.value = std::move(value);
    return r;
}

// The property kinds the writer's helpers leave out, in the field order of the file.
namespace props {
using scenewriter::Field;
inline scenewriter::PropertyRecord floatScale(const std::string& name, float v)
{
    return record(scenewriter::kFloatScale, name, {Field::f(v), Field::u(0)});
}
inline scenewriter::PropertyRecord labeled(const std::string& name, int v)
{
    return record(scenewriter::kIntegerLabeled, name, {Field::s(v)});
}
inline scenewriter::PropertyRecord fontTTF(const std::string& name, const std::string& v)
{
    return record(scenewriter::kFontTTF, name, {Field::str(v)});
}
inline scenewriter::PropertyRecord fntFile(const std::string& name, const std::string& v)
{
    return record(scenewriter::kFntFile, name, {Field::str(v)});
}
inline scenewriter::PropertyRecord blend(const std::string& name, int src, int dst)
{
    return record(scenewriter::kBlendFunc, name, {Field::u(src), Field::u(dst)});
}
inline scenewriter::PropertyRecord flip(const std::string& name, bool x, bool y)
{
    return record(scenewriter::kFlip, name, {Field::flag(x), Field::flag(y)});
}
inline scenewriter::PropertyRecord floatVar(const std::string& name, float v, float var)
{
    return record(scenewriter::kFloatVar, name, {Field::f(v), Field::f(var)});
}
inline scenewriter::PropertyRecord texture(const std::string& name, const std::string& file)
{
    return record(scenewriter::kTexture, name, {Field::str(file)});
}
// Colour (c, c, c, 1) with variance (v, v, v, 0).
inline scenewriter::PropertyRecord color4Var(const std::string& name, float c, float v)
{
    return record(scenewriter::kColor4FVar, name,
                  {Field::f(c), Field::f(c), Field::f(c), Field::f(1), Field::f(v), Field::f(v), Field::f(v), Field::f(0)});
}
} // namespace props

enum class Outcome { Applied, Dropped, Custom, Logged };

struct LoaderRow {
    const char* className;
    scenewriter::PropertyRecord property;
    Outcome outcome;
    // What the node shows afterwards (may be empty).
    std::function<bool(e2d::Node*)> check;
};

// A default registry, and an 8 × 8 white "img.png" on the search path.
class LoadersTest : public SceneFixture {
protected:
    void SetUp() override
    {
        // Frames and textures need a current GL context.
        HeadlessGL* gl = HeadlessGL::shared();
        ASSERT_NE(gl, nullptr) << HeadlessGL::lastError();
        ASSERT_TRUE(gl->bindTarget(64, 64));
        e2d::Configuration::getInstance()->gatherGPUInfo();
        SceneFixture::SetUp();
        library->release();
        library = scenebuilder::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
        library->retain();
        e2d::FileUtils::getInstance()->setSearchPaths({folder.path() + "/"});
        std::vector<uint8_t> white(8 * 8 * 4, 255);
        PixelBuffer(8, 8, white).writePng(folder.write("img.png", std::string()));
    }
    void TearDown() override
    {
        e2d::FileUtils::getInstance()->setSearchPaths({});
        SceneFixture::TearDown();
    }

    // Reads a one-node file and checks what the loader made of its one property.
    void expectRow(const LoaderRow& row)
    {
        SCOPED_TRACE(std::string(row.className) + " / " + row.property.name);
        testing::internal::CaptureStdout();
        e2d::Node* node = read(documentOf(nodeOf(row.className, {row.property})));
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_NE(node, nullptr);
        const bool logged = out.find("Unexpected property: '" + row.property.name + "'!") != std::string::npos;
        const bool custom = library->getNodeLoader(row.className)->getCustomProperties().count(row.property.name) > 0;
        EXPECT_EQ(logged, row.outcome == Outcome::Logged) << out;
        EXPECT_EQ(custom, row.outcome == Outcome::Custom);
        if (row.check) {
            EXPECT_TRUE(row.check(node)) << out;
        }
    }
    void expectRows(const std::vector<LoaderRow>& rows)
    {
        for (const LoaderRow& row : rows)
            expectRow(row);
    }

    TempFolder folder;
};

} // namespace e2dtest
