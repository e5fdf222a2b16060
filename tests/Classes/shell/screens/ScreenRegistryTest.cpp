// The screen-class registry: one fixed order of 82 names, the classes of the program
// registered under them, and a scene file naming one of them read into that class.
#include "shell/ScreenRegistry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../../toolkit/ToolkitFixture.h"
#include "SceneWriter.h"
#include "battle/EffectSprite.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "scenebuilder/SBReader.h"

namespace {

// The names are held by count, by distinctness and by position, since callers index the array: the
// set would come out smaller than 82 if a name appeared twice.
TEST(ScreenRegistry, EightyTwoDistinctNamesInTheGamesOrder)
{
    ASSERT_EQ(screens::screenClassCount(), 82u);
    const char* const* names = screens::screenClassNames();
    std::set<std::string> distinct(names, names + screens::screenClassCount());
    EXPECT_EQ(distinct.size(), 82u);
    // Spot checks at both ends and in between; 81 is the last index of 82 names, so an entry
    // inserted or dropped along the way shifts at least that one.
    const struct {
        size_t index;
        const char* name;
    } spots[] = {{0, "PlayLayer"}, {1, "HudLayer"}, {2, "EffectSprite"}, {56, "HudLayer_Battle_1P"},
                 {78, "Cartoon_startLayer"}, {81, "ComboWinTipLayer"}};
    for (const auto& s : spots) EXPECT_STREQ(names[s.index], s.name);
}

TEST(ScreenRegistry, RegistersEveryClassOfTheProgramBesidesTheDefaults)
{
    scenebuilder::NodeLoaderLibrary* library = scenebuilder::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    // Paired with the release at the end, so the library stays alive through the checks whatever
    // its creator does with it.
    library->retain();
    const size_t defaults = library->size();
    const size_t registered = screens::registerScreenClasses(library);
    EXPECT_EQ(registered, screens::screenClassCount());
    // The sum holds only if no screen class takes over a name that a default loader already has.
    EXPECT_EQ(library->size(), defaults + registered);
    const char* const* names = screens::screenClassNames();
    for (size_t i = 0; i < screens::screenClassCount(); ++i)
        EXPECT_NE(library->getNodeLoader(names[i]), nullptr) << names[i];
    // Without a library nothing is registered and the count is 0.
    EXPECT_EQ(screens::registerScreenClasses(nullptr), 0u);
    library->release();
}

class ScreenRegistryRead : public toolkittest::ToolkitFixture {};

TEST_F(ScreenRegistryRead, AFileNamingEffectSpriteGivesOneWithTheSpritesProperties)
{
    scenewriter::Document document;
    document.root.className = "EffectSprite";
    document.root.properties.push_back(scenewriter::prop::position("position", 100, 60));
    ASSERT_TRUE(scenewriter::writeFile(folder.path() + "/effect.sbi", scenewriter::writeDocument(document)));

    scenebuilder::NodeLoaderLibrary* library = scenebuilder::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    library->retain();
    screens::registerScreenClasses(library);
    auto* reader = new scenebuilder::SBReader(library);
    e2d::Node* root = reader->readNodeGraphFromFile("effect.sbi");
    // The graph must outlive its reader: root is examined only after the reader has been let go.
    reader->release();
    // The cast succeeds only if the class name in the file chose the loader; a plain node in its
    // place would give null.
    auto* sprite = dynamic_cast<EffectSprite*>(root);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->getPosition().x, 100);
    EXPECT_FLOAT_EQ(sprite->getPosition().y, 60);
    library->release();
}

} // namespace
