// Documents embedded through SBFile placeholders: the splice, extra-property overrides,
// their timelines and managers, and files that cannot be embedded.
#include "SceneTestSupport.h"

#include <cstdlib>

using namespace scenewriter;
using e2dtest::nodeOf;

namespace {

// Writes small documents to a scratch directory, then reads outer documents whose placeholder
// nodes name those files, and checks the tree that comes back. The directory is shared by save(),
// which writes the inner file, and placeholder(), which builds the node that refers to it, so
// save() has to run before the read unless a test wants the file to be absent. The tests follow
// values from the placeholder, the extra properties and the inner root into the one node that
// remains, then follow the animation managers of the documents.
class EmbeddedDocumentTest : public e2dtest::SceneFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first. If an assertion in SetUp() fails, googletest does not
        // run the test body.
        SceneFixture::SetUp();
        dir = std::string(E2D_BINARY_DIR) + "/scenebuilder_embedded";
        // With -p the command also succeeds when the directory is left over from an earlier run.
        std::string mk = "mkdir -p " + dir;
        ASSERT_EQ(std::system(mk.c_str()), 0);
    }

    // The fatal assertion returns from this helper only: after a failed write the calling test is
    // marked failed but still goes on to its read.
    void save(const std::string& name, const Document& doc) { ASSERT_TRUE(writeFile(dir + "/" + name, writeDocument(doc))); }

    NodeRecord placeholder(const std::string& file, std::vector<PropertyRecord> props = {},
                           std::vector<PropertyRecord> extra = {}, std::vector<NodeRecord> children = {})
    {
        // props is a by-value copy, so adding the path at its end leaves the caller's list alone.
        // Extras are stored apart from the ordinary properties because they are aimed at the
        // embedded root, not at the placeholder.
        props.push_back(prop::sbFile("sbFile", dir + "/" + file));
        NodeRecord node = nodeOf("SBFile", props, children);
        node.extraProperties = extra;
        return node;
    }

    std::string dir;
};

TEST_F(EmbeddedDocumentTest, PlaceholderIsReplacedByTheEmbeddedRoot)
{
    // The inner root starts hidden with tag 5 and declares only position as open to an override.
    NodeRecord panelRoot = nodeOf("E2DNode", {prop::integer("tag", 5), prop::check("visible", false)});
    panelRoot.extraProperties = {prop::position("position", 0, 0)};
    save("panel.sbi", e2dtest::documentOf(panelRoot));

    // The name ends in .sb while the saved file ends in .sbi, and the reader must still find it.
    // The tag shows which source wins: 5 is in the file, 99 is an extra that the panel does not
    // declare, and the placeholder's 77 is what the node ends with.
    NodeRecord file = placeholder("panel.sb",
                                  {prop::position("position", 30, 40), prop::degrees("rotation", 15),
                                   prop::scaleLock("scale", 2, 3), prop::integer("tag", 77), prop::check("visible", false),
                                   prop::point("anchorPoint", 1, 1)},
                                  {prop::position("position", 50, 60), prop::check("visible", false),
                                   prop::integer("tag", 99)},
                                  {nodeOf("E2DNode", {prop::integer("tag", 8)})});
    e2d::Node* root = read(e2dtest::documentOf(nodeOf("TestScreen", {}, {file})));
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 1);
    e2d::Node* embedded = root->getChildren().at(0);
    EXPECT_EQ(dynamic_cast<scenebuilder::SBFile*>(embedded), nullptr);
    EXPECT_TRUE(embedded->isVisible()) << "made visible whatever the placeholder and the extra property say";
    EXPECT_EQ(embedded->getPosition(), e2d::Vec2(30, 40))
        << "the declared extra goes to the embedded root, then the splice copies the placeholder's position";
    EXPECT_FLOAT_EQ(embedded->getRotation(), 15);
    EXPECT_FLOAT_EQ(embedded->getScaleX(), 2);
    EXPECT_FLOAT_EQ(embedded->getScaleY(), 3);
    EXPECT_EQ(embedded->getTag(), 77);
    EXPECT_EQ(embedded->getAnchorPoint(), e2d::Vec2(0, 0)) << "the anchor point is not carried over";
    // The inner document has no children, so this one was moved over from the placeholder.
    ASSERT_EQ(embedded->getChildrenCount(), 1);
    EXPECT_EQ(embedded->getChildren().at(0)->getTag(), 8);

    // Each document root has its own manager; nothing else has a user object.
    auto* outer = dynamic_cast<scenebuilder::SBAnimationManager*>(root->getUserObject());
    auto* inner = dynamic_cast<scenebuilder::SBAnimationManager*>(embedded->getUserObject());
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(outer, inner);
    EXPECT_EQ(embedded->getChildren().at(0)->getUserObject(), nullptr);
}

TEST_F(EmbeddedDocumentTest, OnlyDeclaredExtrasOverrideTheEmbeddedRoot)
{
    NodeRecord panelRoot = nodeOf("E2DNode");
    panelRoot.extraProperties = {prop::point("anchorPoint", 0, 0)};
    save("declared.sbi", e2dtest::documentOf(panelRoot));

    // A name without an extension also leads to declared.sbi. Of the three extras only anchorPoint
    // is declared by the panel, so size and skew keep their zero defaults.
    NodeRecord file = placeholder("declared", {},
                                  {prop::point("anchorPoint", 0.5f, 1), prop::size("contentSize", 10, 20),
                                   prop::floatXY("skew", 3, 4)});
    e2d::Node* root = read(e2dtest::documentOf(nodeOf("E2DNode", {}, {file})));
    ASSERT_NE(root, nullptr);
    e2d::Node* embedded = root->getChildren().at(0);
    EXPECT_EQ(embedded->getAnchorPoint(), e2d::Vec2(0.5f, 1));
    EXPECT_EQ(embedded->getContentSize(), e2d::Size(0, 0));
    EXPECT_FLOAT_EQ(embedded->getSkewX(), 0);
}

TEST_F(EmbeddedDocumentTest, EmbeddedAutoPlayRunsDuringTheRead)
{
    Document panel = e2dtest::documentOf(nodeOf("E2DNode"));
    TimelineRecord intro;
    intro.name = "intro";
    intro.duration = 1;
    panel.timelines = {intro};
    // Selects intro, the panel's only timeline.
    panel.autoPlayId = 0;
    save("auto.sbi", panel);

    e2d::Node* root = read(e2dtest::documentOf(nodeOf("TestScreen", {}, {placeholder("auto.sbi")})));
    ASSERT_NE(root, nullptr);
    e2d::Node* embedded = root->getChildren().at(0);
    auto* inner = dynamic_cast<scenebuilder::SBAnimationManager*>(embedded->getUserObject());
    ASSERT_NE(inner, nullptr);
    // Checked before the first tick, so the sequence can only have been started by the read
    // itself.
    EXPECT_STREQ(inner->getRunningSequenceName(), "intro");
    tick(0);
    // intro lasts 1 second, so a step of 1.1 goes past its end.
    tick(1.1f);
    EXPECT_EQ(inner->getLastCompletedSequenceName(), "intro");
}

TEST_F(EmbeddedDocumentTest, MissingOrSelfEmbeddingFilesFailTheRead)
{
    // A document that embeds itself stops at the embedding limit instead of recursing.
    save("loop.sbi", e2dtest::documentOf(nodeOf("E2DNode", {}, {placeholder("loop.sbi")})));
    struct Case {
        const char* what;
        NodeRecord node;
    };
    const Case cases[] = {
        {"missing file", placeholder("nowhere.sbi")},
        {"self-embedding", placeholder("loop.sbi")},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        e2d::Node* root = read(e2dtest::documentOf(nodeOf("E2DNode", {}, {c.node})));
        // The capture ends before the checks, because googletest allows one stdout capturer at a
        // time and the next case starts another.
        std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(root, nullptr) << c.what;
        EXPECT_NE(log.find("embedded document"), std::string::npos) << c.what;
    }
}

TEST_F(EmbeddedDocumentTest, APlaceholderRootGivesWayToTheEmbeddedRoot)
{
    save("inner.sbi", e2dtest::documentOf(nodeOf("E2DNode", {prop::size("contentSize", 7, 8)})));
    // The placeholder is itself the document root, so the node that replaces it must also take on
    // the outer document's manager and timeline.
    Document outer = e2dtest::documentOf(placeholder("inner.sbi"));
    TimelineRecord idle;
    idle.name = "idle";
    idle.duration = 1;
    outer.timelines = {idle};
    outer.autoPlayId = 0;
    e2d::Node* root = read(outer);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getContentSize(), e2d::Size(7, 8));
    auto* manager = dynamic_cast<scenebuilder::SBAnimationManager*>(root->getUserObject());
    ASSERT_NE(manager, nullptr);
    // The manager must point at the node that was returned, not at the placeholder it replaced.
    EXPECT_EQ(manager->getRootNode(), root);
    // The inner reader's manager goes at the end of the frame; the outer run survives it.
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    tick(0);
    tick(1.1f);
    EXPECT_EQ(manager->getLastCompletedSequenceName(), "idle");
}

} // namespace
