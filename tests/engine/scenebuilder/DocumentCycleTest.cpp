// A script-controlled document whose root names itself as a document-root outlet: the
// root holds its animation manager, which must not hold the root back.
#include "SceneTestSupport.h"

using namespace scenewriter;
using e2dtest::nodeOf;

namespace {

class DocumentCycleTest : public e2dtest::SceneFixture { };

TEST_F(DocumentCycleTest, TheRootAsItsOwnOutletIsFreedWithItsManager)
{
    NodeRecord child = nodeOf("E2DNode");
    child.assignTarget = 1;
    child.memberName = "m_child";
    NodeRecord root = nodeOf("E2DNode", {}, {child});
    root.assignTarget = 1;
    root.memberName = "m_root";
    Document doc = e2dtest::documentOf(root);
    doc.scriptControlled = true;

    scenebuilder::SBReader* reader = new scenebuilder::SBReader(library);
    e2d::Node* node = reader->readNodeGraphFromData(e2dtest::dataOf(writeDocument(doc)), nullptr, e2d::Size(10, 10));
    ASSERT_NE(node, nullptr);
    node->retain();
    reader->release();
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();

    auto* manager = dynamic_cast<scenebuilder::SBAnimationManager*>(node->getUserObject());
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->getDocumentOutletNodes().size(), 2u);
    EXPECT_EQ(manager->getDocumentOutletNodes()[0], node);
    EXPECT_EQ(manager->getDocumentOutletNodes()[1], node->getChildren().at(0));
    // Only this test holds the root: dropping it frees the root, its manager and the child
    // (the sanitizer build's leak check fails otherwise).
    EXPECT_EQ(node->getReferenceCount(), 1u);
    node->release();
}

} // namespace
