// Named members: when the screen gets them, who is asked, and what a failed read keeps.
#include "SceneTestSupport.h"

using namespace scenewriter;
using e2dtest::nodeOf;
using e2dtest::TestScreen;

namespace {

// Builds documents in which nodes carry a target number and a member name, reads them, and checks
// which object was told about each node and at what moment. TestScreen records the assignments it
// receives, while RecordingAssigner stands behind it as the reader's fallback. Other tests make
// the read fail through a missing loader or a bad header, look up files by name, and read a
// script-controlled document, where outlets and callbacks are only listed by name on the reader
// and the manager instead of being assigned.
class MemberAssignmentTest : public e2dtest::SceneFixture {};

// Takes the node by value and returns the changed copy, so calls can be nested inside a child
// list. In these tests target 1 is the document root, 2 is the owner passed to the read, and 3 is
// a number that nobody answers to.
NodeRecord member(NodeRecord node, int target, const std::string& name)
{
    node.assignTarget = target;
    node.memberName = name;
    return node;
}

TEST_F(MemberAssignmentTest, MembersArriveWithPropertiesBeforeTheirChildren)
{
    // The panel has one named and one unnamed child. The unnamed one must produce no assignment,
    // which is why four nodes give three entries below.
    NodeRecord panel = member(nodeOf("E2DNode", {prop::position("position", 5, 6)},
                                     {member(nodeOf("E2DNode"), 1, "m_icon"), nodeOf("E2DNode")}),
                              1, "m_panel");
    NodeRecord root = member(nodeOf("TestScreen", {}, {panel}), 1, "m_self");
    // dynamic_cast of null gives null, so the next check catches both a failed read and a root of
    // the wrong class.
    auto* screen = dynamic_cast<TestScreen*>(read(e2dtest::documentOf(root)));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->assignments.size(), 3u);

    EXPECT_EQ(screen->assignments[0].name, "m_self");
    EXPECT_EQ(screen->assignments[0].node, screen) << "the root can name itself";
    EXPECT_EQ(screen->assignments[0].childrenWhenAssigned, 0u);

    EXPECT_EQ(screen->assignments[1].name, "m_panel");
    // The position is already 5, 6 at the moment of assignment, while the child count is still 0:
    // properties come first, then the assignment, then the children.
    EXPECT_EQ(screen->assignments[1].positionWhenAssigned, e2d::Vec2(5, 6));
    EXPECT_EQ(screen->assignments[1].childrenWhenAssigned, 0u);
    EXPECT_EQ(screen->assignments[1].node->getChildrenCount(), 2) << "children come after";
    EXPECT_EQ(screen->assignments[2].name, "m_icon");
    EXPECT_EQ(screen->loadFinished, 1);
}

TEST_F(MemberAssignmentTest, TheReadersAssignerIsAskedOnlyWhenTheTargetDeclines)
{
    NodeRecord root = nodeOf("TestScreen", {}, {member(nodeOf("E2DNode"), 1, "m_a")});
    for (bool accept : {true, false}) {
        e2dtest::RecordingAssigner assigner;
        library->registerNodeLoader("TestScreen", e2dtest::TestScreenLoader::loader());
        scenebuilder::SBReader* reader = new scenebuilder::SBReader(library, &assigner);
        // The screen decides before it is asked: set up a loader that makes declining screens.
        struct Decliner : e2dtest::TestScreenLoader {
            // A local struct cannot use the loop variable of the enclosing function, so the choice
            // is carried in a field and set after construction.
            bool accept = true;
            e2d::Node* createNode(e2d::Node* p, scenebuilder::SBReader* r) override
            {
                auto* screen = static_cast<TestScreen*>(TestScreenLoader::createNode(p, r));
                // Set while the node is being created, which is before the reader offers it any
                // member.
                screen->acceptMembers = accept;
                return screen;
            }
        };
        Decliner* loader = new Decliner();
        loader->accept = accept;
        scenebuilder::NodeLoaderLibrary* own = scenebuilder::NodeLoaderLibrary::library();
        // Both classes in the document are registered in this separate library, because a class
        // without a loader fails the whole read.
        own->registerNodeLoader("TestScreen", loader);
        own->registerNodeLoader("E2DNode", scenebuilder::NodeLoader::loader());
        // Drops the reference from new; the library keeps the loader for the read that follows.
        loader->release();
        scenebuilder::SBReader* ownReader = new scenebuilder::SBReader(own, &assigner);
        e2d::Node* node = ownReader->readNodeGraphFromData(e2dtest::dataOf(writeDocument(e2dtest::documentOf(root))),
                                                           nullptr, e2d::Size(100, 100));
        ownReader->release();
        reader->release();
        // This check can leave the function, so the readers are released before it.
        ASSERT_NE(node, nullptr);
        // An accepting screen takes m_a itself, leaving the fallback with 0 members. A declining
        // one passes it on, giving 1.
        EXPECT_EQ(assigner.members.size(), accept ? 0u : 1u) << "screen accepts: " << accept;
        // Autoreleased objects of this round are dropped while its assigner still exists, as the
        // assigner goes out of scope at the end of the loop body.
        e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    }
}

TEST_F(MemberAssignmentTest, OwnerTargetsGoToTheOwnerAndUnknownTargetsToNobody)
{
    TestScreen* owner = TestScreen::create();
    // The test holds its own reference so that the owner lasts through both reads; the release at
    // the end matches it.
    owner->retain();
    NodeRecord root = nodeOf("TestScreen", {},
                             {member(nodeOf("E2DNode"), 2, "m_fromOwner"), member(nodeOf("E2DNode"), 3, "m_lost")});
    auto* screen = dynamic_cast<TestScreen*>(read(e2dtest::documentOf(root), owner));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(owner->assignments.size(), 1u);
    EXPECT_EQ(owner->assignments[0].name, "m_fromOwner");
    EXPECT_TRUE(screen->assignments.empty());
    // Both nodes are in the tree even though m_lost was assigned to nobody: assignment does not
    // decide whether a child is attached.
    EXPECT_EQ(screen->getChildrenCount(), 2);

    // Without an owner, owner-targeted members go nowhere and the read still succeeds.
    auto* alone = dynamic_cast<TestScreen*>(read(e2dtest::documentOf(root)));
    ASSERT_NE(alone, nullptr);
    EXPECT_TRUE(alone->assignments.empty());
    owner->release();
}

TEST_F(MemberAssignmentTest, AClassWithoutLoaderFailsTheWholeRead)
{
    // The unknown class sits two levels below the root, yet the result is null rather than a tree
    // with a gap.
    NodeRecord root = nodeOf("TestScreen", {}, {nodeOf("E2DNode", {}, {nodeOf("Missing")})});
    testing::internal::CaptureStdout();
    e2d::Node* node = read(e2dtest::documentOf(root));
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(node, nullptr);
    EXPECT_NE(log.find("no corresponding node loader for Missing"), std::string::npos);
}

TEST_F(MemberAssignmentTest, HeaderFaults)
{
    std::vector<uint8_t> good = writeDocument(e2dtest::documentOf(nodeOf("E2DNode")));
    std::vector<uint8_t> badMagic = good;
    // Damages the first byte of the magic and leaves the rest of the document valid, so only that
    // check can reject it.
    badMagic[0] = 'x';
    scenewriter::Document oldDoc = e2dtest::documentOf(nodeOf("E2DNode"));
    oldDoc.version = 4;

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* logged;
    };
    // Each row expects its own message, which shows that the read stopped at the intended check
    // and not at a later one.
    const Case cases[] = {
        {"no bytes", {}, "no scene-file data"},
        {"bad magic", badMagic, "bad magic"},
        {"version 4", writeDocument(oldDoc), "WARNING! Incompatible sbi file version (file: 4 reader: 5)"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        e2d::Node* node = readBytes(c.bytes);
        std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(node, nullptr) << c.what;
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.what << ": " << log;
    }
}

TEST_F(MemberAssignmentTest, FileNamesGainTheSuffix)
{
    std::string dir = std::string(E2D_BINARY_DIR) + "/scenebuilder_files";
    std::string mk = "mkdir -p " + dir;
    ASSERT_EQ(std::system(mk.c_str()), 0);
    ASSERT_TRUE(writeFile(dir + "/menu_new.sbi", writeDocument(e2dtest::documentOf(nodeOf("E2DNode")))));
    // The suffix test is case-sensitive: odd.SBI does not count as ending in .sbi, so the name
    // becomes odd.SBI.sbi, and that is the file saved here.
    ASSERT_TRUE(writeFile(dir + "/odd.SBI.sbi", writeDocument(e2dtest::documentOf(nodeOf("E2DNode")))));

    for (const std::string& name : {dir + "/menu_new.sbi", dir + "/menu_new", dir + "/odd.SBI"}) {
        scenebuilder::SBReader* reader = new scenebuilder::SBReader(library);
        e2d::Node* node = reader->readNodeGraphFromFile(name.c_str());
        reader->release();
        // After the reader's release the node is only compared with null, not used.
        EXPECT_NE(node, nullptr) << name;
    }
    scenebuilder::SBReader* reader = new scenebuilder::SBReader(library);
    // An empty name and a null pointer both give a null result, and one reader can take both
    // calls.
    EXPECT_EQ(reader->readNodeGraphFromFile(""), nullptr);
    EXPECT_EQ(reader->readNodeGraphFromFile(nullptr), nullptr);
    reader->release();
}

} // namespace

namespace {

TEST_F(MemberAssignmentTest, ScriptControlledDocumentsOnlyListTheirOutletsAndCallbacks)
{
    NodeRecord rootNode = nodeOf("TestScreen", {prop::floating("speed", 2)},
                                 {member(nodeOf("E2DNode"), 1, "m_a"), member(nodeOf("E2DNode"), 2, "m_b")});
    rootNode.controllerName = "MenuController";
    // Names on child nodes must not replace the root's MenuController, which is the one expected
    // from the manager.
    rootNode.children[0].controllerName = "ignored";
    rootNode.children[1].controllerName = "ignored";
    Document doc = e2dtest::documentOf(rootNode);
    doc.scriptControlled = true;
    TimelineRecord t;
    t.name = "A";
    t.duration = 1;
    // Each callback holds a time, a name and a target number. The manager lists them as target,
    // colon, name, so the first becomes "1:onShown".
    t.callbacks = {{0.1f, "onShown", 1}, {0.2f, "onOwner", 2}};
    doc.timelines = {t};

    auto* reader = new scenebuilder::SBReader(library);
    auto* screen = dynamic_cast<TestScreen*>(
        reader->readNodeGraphFromData(e2dtest::dataOf(writeDocument(doc)), nullptr, e2d::Size(10, 10)));
    ASSERT_NE(screen, nullptr);
    screen->retain();
    // Hands the extra reference to the fixture's list of roots, since this test calls the reader
    // directly instead of using read().
    roots.push_back(screen);

    EXPECT_TRUE(reader->isJSControlled());
    // m_a targets the screen and speed is a custom property, yet neither reaches it in a
    // script-controlled document.
    EXPECT_TRUE(screen->assignments.empty());
    EXPECT_TRUE(screen->customProperties.empty());
    scenebuilder::SBAnimationManager* manager = screen->manager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->getDocumentControllerName(), "MenuController");
    ASSERT_EQ(manager->getDocumentOutletNames().size(), 1u);
    EXPECT_EQ(manager->getDocumentOutletNames()[0].asString(), "m_a");
    // Outlets are split by target: the manager lists m_a for the document, and the reader lists
    // m_b with its node for the owner.
    ASSERT_EQ(reader->getOwnerOutletNames().size(), 1u);
    EXPECT_EQ(reader->getOwnerOutletNames()[0].asString(), "m_b");
    EXPECT_EQ(reader->getOwnerOutletNodes().size(), 1);
    ASSERT_EQ(manager->getKeyframeCallbacks().size(), 2u);
    EXPECT_EQ(manager->getKeyframeCallbacks()[0].asString(), "1:onShown");
    EXPECT_EQ(manager->getKeyframeCallbacks()[1].asString(), "2:onOwner");
    EXPECT_EQ(reader->getNodesWithAnimationManagers().size(), 1);
    EXPECT_EQ(reader->getAnimationManagersForNodes().at(0), manager);
    // The reader is released last because the checks above still query its lists.
    reader->release();
}

} // namespace
