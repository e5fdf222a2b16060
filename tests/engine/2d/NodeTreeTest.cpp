/*
 * Checks how a node tree sorts and finds children, passes on lifecycle calls, pauses and resumes
 * schedules and actions, cascades opacity and colour, and handles components and user objects. No
 * application loop runs: a test calls onEnter, visit or sortAllChildren itself and advances time
 * by calling update on its own Scheduler or ActionManager. Small subclasses write each
 * notification to a vector owned by the test body, so call order is compared as a list of strings.
 * Nodes are autoreleased, and the fixture empties the pool after each test, when the locals of the
 * body are already gone. A test that depends on destruction therefore has to bring it about itself
 * while its log still exists.
 */
#include "2d/ActionInterval.h"
#include "2d/ActionManager.h"
#include "2d/Component.h"
#include "2d/Node.h"
#include "2d/ProtectedNode.h"
#include "base/AutoreleasePool.h"
#include "base/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace e2d;

namespace {

class NodeTreeTest : public ::testing::Test {
protected:
    // Runs after the locals of the test body have been destroyed, so nothing that dies here may
    // still write to a log from that body.
    void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }
};

// Reduces a child list to its names in list order, so one comparison checks both membership and
// order, and a failure prints readable text.
std::vector<std::string> namesOf(const Vector<Node*>& nodes)
{
    std::vector<std::string> names;
    for (Node* n : nodes)
        names.push_back(n->getName());
    return names;
}

// The node is autoreleased: the pool holds it until teardown, so a raw pointer to it stays usable
// in the test body even after its parent drops it.
Node* named(const std::string& name, int z = 0)
{
    Node* node = Node::create();
    node->setName(name);
    node->setLocalZOrder(z);
    return node;
}

// Logs its lifecycle notifications and counts its updates.
class LifecycleNode : public Node {
public:
    // The log is borrowed, not owned, and the overrides below use it without a null check. It has
    // to be set before the first notification and outlive the last one.
    static LifecycleNode* make(const std::string& name, std::vector<std::string>* log)
    {
        LifecycleNode* node = new LifecycleNode();
        node->init();
        node->autorelease();
        node->setName(name);
        node->_log = log;
        return node;
    }
    void onEnter() override
    {
        // The base call comes first because it passes the notification on to the children. A child
        // therefore logs before its parent, giving "grandchild enter" and then "child enter".
        Node::onEnter();
        _log->push_back(getName() + " enter");
    }
    void onEnterTransitionDidFinish() override
    {
        Node::onEnterTransitionDidFinish();
        _log->push_back(getName() + " finish");
    }
    void onExitTransitionDidStart() override
    {
        // Here the entry is written before the base call, so the exit side reads from the parent
        // down: "child exitStart" and then "grandchild exitStart". Swapping the two lines would
        // reverse the order the tests expect.
        _log->push_back(getName() + " exitStart");
        Node::onExitTransitionDidStart();
    }
    void onExit() override
    {
        _log->push_back(getName() + " exit");
        Node::onExit();
    }
    void cleanup() override
    {
        _log->push_back(getName() + " cleanup");
        Node::cleanup();
    }
    void update(float dt) override
    {
        ++updates;
        Node::update(dt);
    }
    // A separate counter for a selector passed to schedule(), so that timer calls can be told
    // apart from the per-frame calls counted by update().
    void tick(float) { ++ticks; }

    int updates = 0;
    int ticks = 0;

private:
    std::vector<std::string>* _log = nullptr;
};

} // namespace

TEST_F(NodeTreeTest, ChildrenSortByZThenArrivalAtTheNextVisit)
{
    Node* parent = Node::create();
    parent->addChild(named("a"), 0);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 0);
    // Adding only appends; the lower z of "b" has no effect on the list until a visit sorts it.
    EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"a", "b", "c"}));
    parent->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"b", "a", "c"}));

    // Reordering to the same z still counts as a new arrival, so among the two children at z 0 "a"
    // now comes after "c", while "b" stays in front with -1.
    parent->reorderChild(parent->getChildByName("a"), 0);
    parent->sortAllChildren();
    EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"b", "c", "a"}));

    // A changed z on the child itself is also picked up by the next sort of the parent: 5 puts "b"
    // behind both children at 0.
    parent->getChildByName("b")->setLocalZOrder(5);
    parent->sortAllChildren();
    EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(NodeTreeTest, AddChildFormsAndLookups)
{
    Node* parent = Node::create();
    Node* keep = named("keep", 3);
    keep->setTag(9);
    // The form without z, tag or name keeps what the child already carries: z 3, tag 9 and its
    // name.
    parent->addChild(keep);
    EXPECT_EQ(keep->getLocalZOrder(), 3);
    EXPECT_EQ(keep->getTag(), 9);
    EXPECT_EQ(keep->getName(), "keep");

    Node* untagged = named("untagged");
    // The name form replaces the name, so a lookup by the old one fails, and the child answers to
    // tag -1. The tag form below it sets the tag and leaves the name as it was.
    parent->addChild(untagged, 1, std::string("renamed"));
    Node* tagged = named("tagged");
    parent->addChild(tagged, 2, 4);
    EXPECT_EQ(parent->getChildByTag(-1), untagged);
    EXPECT_EQ(parent->getChildByTag(4), tagged);
    EXPECT_EQ(tagged->getName(), "tagged");
    EXPECT_EQ(parent->getChildByName("renamed"), untagged);
    EXPECT_EQ(parent->getChildByName("untagged"), nullptr);
    EXPECT_EQ(tagged->getParent(), parent);
    EXPECT_EQ(parent->getChildrenCount(), 3);

    // Removes one child by each key, which leaves only "keep".
    parent->removeChildByTag(4);
    parent->removeChildByName("renamed");
    EXPECT_EQ(parent->getChildrenCount(), 1);
    Node* orphan = Node::create();
    orphan->removeFromParent();  // nothing happens
    EXPECT_EQ(orphan->getParent(), nullptr);
    EXPECT_EQ(parent->getDescription(), "<Node | Tag = -1");
}

TEST_F(NodeTreeTest, LifecycleOrderOfAddAndRemoveOnARunningParent)
{
    std::vector<std::string> log;
    LifecycleNode* root = LifecycleNode::make("root", &log);
    // The root is entered by hand, since a child is only notified on being added if its parent is
    // already running. Clearing the log afterwards leaves just the entries of the subtree under
    // test.
    root->onEnter();
    root->onEnterTransitionDidFinish();
    log.clear();

    LifecycleNode* child = LifecycleNode::make("child", &log);
    // The grandchild is attached while its parent is still off stage, so nothing is logged until
    // the whole subtree enters through the root.
    child->addChild(LifecycleNode::make("grandchild", &log));
    root->addChild(child);
    EXPECT_EQ(log, (std::vector<std::string>{"grandchild enter", "child enter", "grandchild finish", "child finish"}));
    EXPECT_TRUE(child->isRunning());

    log.clear();
    // With cleanup requested, each of the three phases runs through the whole subtree before the
    // next one begins.
    root->removeChild(child, true);
    EXPECT_EQ(log, (std::vector<std::string>{"child exitStart", "grandchild exitStart", "child exit", "grandchild exit",
                                             "child cleanup", "grandchild cleanup"}));
}

TEST_F(NodeTreeTest, SchedulesOfANodeOffStageWaitUntilItEnters)
{
    // A private scheduler makes time advance only when the test calls update on it.
    Scheduler* scheduler = new Scheduler();
    std::vector<std::string> log;
    LifecycleNode* node = LifecycleNode::make("n", &log);
    node->setScheduler(scheduler);
    node->scheduleUpdate();
    // The cast turns a pointer to a LifecycleNode member into the general selector type that
    // schedule() takes. It is valid because the selector is called on a LifecycleNode.
    node->schedule(static_cast<SEL_SCHEDULE>(&LifecycleNode::tick));
    scheduler->update(0.1f);
    EXPECT_EQ(node->updates, 0);
    EXPECT_EQ(node->ticks, 0);

    node->onEnter();
    // After two updates the per-frame count is 2 but the timer count is 1, as the timer spends its
    // first update on starting.
    scheduler->update(0.1f);  // a new timer starts counting on its first tick
    scheduler->update(0.1f);
    EXPECT_EQ(node->updates, 2);
    EXPECT_EQ(node->ticks, 1);

    // Leaving the stage pauses the schedules, so the count stays at 2.
    node->onExit();
    scheduler->update(0.1f);
    EXPECT_EQ(node->updates, 2);

    // The node enters again first, so that the silence afterwards comes from cleanup having
    // removed the schedules and not from the node being paused.
    node->onEnter();
    node->cleanup();  // a cleaned-up node keeps no schedules
    scheduler->update(0.1f);
    EXPECT_EQ(node->updates, 2);
    EXPECT_EQ(node->ticks, 1);
    // The node lives until teardown, so it is taken off the scheduler before the test gives up its
    // own reference.
    node->setScheduler(nullptr);
    scheduler->release();
}

TEST_F(NodeTreeTest, RemoveWithoutCleanupKeepsActionsPausedAndSchedules)
{
    Scheduler* scheduler = new Scheduler();
    ActionManager* actions = new ActionManager();
    std::vector<std::string> log;
    Node* parent = Node::create();
    // The parent has to be running, so that adding the child makes it enter and removing it makes
    // it exit.
    parent->onEnter();
    LifecycleNode* child = LifecycleNode::make("c", &log);
    // Both are set before anything is scheduled or run, so that the update and the action land in
    // the objects the test drives by hand.
    child->setScheduler(scheduler);
    child->setActionManager(actions);
    parent->addChild(child);
    child->scheduleUpdate();
    // Moves 10 units in one second, so the x position reads directly as ten times the progress.
    child->runAction(MoveBy::create(1, Vec2(10, 0)));
    actions->update(0.1f);  // first tick: progress 0

    parent->removeChild(child, false);  // the action element keeps the child alive
    // These updates pass while the child is off stage. Neither the counter nor the position moves,
    // and the 0.6 seconds given to the action manager must not be made up later.
    scheduler->update(0.1f);
    actions->update(0.1f);
    actions->update(0.5f);
    EXPECT_EQ(child->updates, 0);
    EXPECT_EQ(child->getPositionX(), 0);

    parent->addChild(child);  // re-entering resumes both
    scheduler->update(0.1f);
    // Half of the one-second move gives x = 5. Had the paused 0.6 seconds counted, the action
    // would already have reached its end at 10.
    actions->update(0.5f);
    EXPECT_EQ(child->updates, 1);
    EXPECT_FLOAT_EQ(child->getPositionX(), 5);

    child->removeFromParent();
    child->setScheduler(nullptr);
    scheduler->release();
    actions->release();
}

TEST_F(NodeTreeTest, EnumerateChildrenPatterns)
{
    // The tree is root { a { b, item3, x { b } }, item3, item33x }. Names repeat at different
    // depths so that direct, path and recursive searches give different counts.
    Node* root = Node::create();
    Node* a = named("a");
    root->addChild(a);
    a->addChild(named("b"));
    a->addChild(named("item3"));
    Node* deep = named("x");
    a->addChild(deep);
    deep->addChild(named("b"));
    root->addChild(named("item3"));
    root->addChild(named("item33x"));

    struct Case {
        const char* pattern;
        size_t matches;
    };
    // A plain pattern looks only at direct children and has to match the whole name:
    // "item[[:digit:]]" takes root's item3, but neither item33x nor the item3 under a. With "//"
    // every depth is searched, which finds both item3 nodes and both b nodes. "b" alone finds none
    // because root has no direct child of that name, while "b/.." counts one by way of a.
    const Case cases[] = {
        {"item[[:digit:]]", 1}, {"a/b", 1}, {"//b", 2}, {"b", 0}, {"//item[[:digit:]]", 2}, {"b/..", 1},
    };
    for (const Case& c : cases) {
        size_t count = 0;
        // Returning false asks for the next match, so the counter ends at the full number of
        // matches.
        root->enumerateChildren(c.pattern, [&](Node*) {
            ++count;
            return false;
        });
        EXPECT_EQ(count, c.matches) << c.pattern;
    }

    // The bracket is never closed, so the pattern is no valid regular expression. An escaping
    // exception would fail the test before the count is compared.
    size_t malformed = 0;
    root->enumerateChildren("item[", [&](Node*) {
        ++malformed;
        return false;
    });
    EXPECT_EQ(malformed, 0u) << "a malformed pattern matches nothing and does not throw";

    // "//b" has two matches in this tree; returning true ends the search after the first.
    size_t stoppedAfter = 0;
    root->enumerateChildren("//b", [&](Node*) {
        ++stoppedAfter;
        return true;
    });
    EXPECT_EQ(stoppedAfter, 1u);
}

TEST_F(NodeTreeTest, OpacityAndColourCascade)
{
    Node* parent = Node::create();
    Node* full = Node::create();
    Node* dim = Node::create();
    // Given its own values before it has a parent, so they must survive both the adding and the
    // cascade switched on later.
    dim->setOpacity(100);
    dim->setColor(Color3B(128, 128, 128));
    parent->addChild(full);
    parent->addChild(dim);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 128, 0));
    // A shown value is the own value times the parent's shown value, divided by 255 and truncated:
    // 255 * 128 / 255 = 128 for the full one and 100 * 128 / 255 = 50.2, so 50, for the dim one.
    // Its green is 128 * 128 / 255 = 64.25, so 64.
    EXPECT_EQ(full->getDisplayedOpacity(), 128);
    EXPECT_EQ(dim->getDisplayedOpacity(), 50);
    EXPECT_EQ(dim->getDisplayedColor(), Color3B(128, 64, 0));
    // The cascade changes only what is displayed; the child's own value stays 100 and can be
    // restored.
    EXPECT_EQ(dim->getOpacity(), 100);

    Node* late = Node::create();
    // Adding a child to a parent that already cascades has to update the newcomer at once, without
    // another setOpacity on the parent.
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);

    // Switching a cascade off gives the children back their own values, while the parent still
    // shows 128, having no cascading parent above it.
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(parent->getDisplayedOpacity(), 128);
    EXPECT_EQ(dim->getDisplayedOpacity(), 100);
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(parent->getDisplayedColor(), Color3B(255, 128, 0));
    EXPECT_EQ(dim->getDisplayedColor(), Color3B(128, 128, 128));
}

TEST_F(NodeTreeTest, CascadeTruncatesProductsWhoseFractionIsAHalfOrMore)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    child->setOpacity(100);
    child->setColor(Color3B(200, 255, 1));
    parent->setOpacity(130);                  // 100 * 130 / 255 = 50.98
    parent->setColor(Color3B(200, 130, 128)); // 156.86, 130, 0.50
    // Rounding to nearest would give 51 and (157, 130, 1). The exact product 130 shows that a
    // whole result is not pushed down by one.
    EXPECT_EQ(child->getDisplayedOpacity(), 50);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(156, 130, 0));
}

// Three generations whose every product has a fraction of a half or more: each hands down
// what it shows, not its own value, whichever list of the middle the youngest hangs in.
TEST_F(NodeTreeTest, CascadeHandsDownWhatEachGenerationShows)
{
    // The three ways the youngest can hang below the middle: from a plain node, or from either of
    // the two lists of a protected node.
    enum Hang { kChild, kChildOfProtectedNode, kProtectedChild };
    const struct {
        const char* what;
        Hang hang;
    } cases[] = {{"a child", kChild}, {"a child of a protected node", kChildOfProtectedNode},
        {"a protected child", kProtectedChild}};
    const Color3B leafColour(250, 130, 170);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* grand = Node::create();
        // Stays null for the plain case. It is the same object as middle, kept under its own type
        // because only ProtectedNode has addProtectedChild.
        ProtectedNode* protectedMiddle = c.hang == kChild ? nullptr : ProtectedNode::create();
        Node* middle = protectedMiddle ? protectedMiddle : Node::create();
        grand->addChild(middle);
        // Used for the leaf and later for the newcomer, so both end up in the same list. The
        // protected pointer is only used in the case where it was created.
        const auto hang = [&](Node* node) {
            if (c.hang == kProtectedChild)
                protectedMiddle->addProtectedChild(node);
            else
                middle->addChild(node);
        };
        Node* leaf = Node::create();
        hang(leaf);
        for (Node* node : {grand, middle}) {
            node->setCascadeOpacityEnabled(true);
            node->setCascadeColorEnabled(true);
        }
        // The numbers reveal where truncation happens. The middle shows 75, so the leaf gets 152 *
        // 75 / 255 = 44.7, giving 44; carrying the untruncated 75.8 down would give 45.2 and so
        // 45. The three colour channels differ by one in the same way.
        middle->setOpacity(151);
        middle->setColor(Color3B(150, 171, 157));
        leaf->setOpacity(152);
        leaf->setColor(leafColour);
        // Set last, so the change has to travel through the middle to reach the leaf.
        grand->setOpacity(128);
        grand->setColor(Color3B(200, 150, 100));
        // 151 * 128 / 255 = 75.80; 150, 171, 157 by 200, 150, 100 / 255 = 117.65, 100.59, 61.57
        EXPECT_EQ(middle->getDisplayedOpacity(), 75);
        EXPECT_EQ(middle->getDisplayedColor(), Color3B(117, 100, 61));
        // 152 * 75 / 255 = 44.71; 250, 130, 170 by 117, 100, 61 / 255 = 114.71, 50.98, 40.67
        EXPECT_EQ(leaf->getDisplayedOpacity(), 44);
        EXPECT_EQ(leaf->getDisplayedColor(), Color3B(114, 50, 40));

        // Values set on the youngest, and a newcomer's, are taken against what the middle shows.
        leaf->setOpacity(152);
        leaf->setColor(leafColour);
        EXPECT_EQ(leaf->getDisplayedOpacity(), 44);
        EXPECT_EQ(leaf->getDisplayedColor(), Color3B(114, 50, 40));
        Node* late = Node::create();
        // The newcomer gets its values before it is hung, so here the adding itself has to work
        // out the product.
        late->setOpacity(152);
        late->setColor(leafColour);
        hang(late);
        EXPECT_EQ(late->getDisplayedOpacity(), 44);
        EXPECT_EQ(late->getDisplayedColor(), Color3B(114, 50, 40));

        // The middle's opacity cascade turned off: it shows its own opacity, and its ordinary
        // children theirs; its colour cascade turned off: it keeps the colour it shows.
        middle->setCascadeOpacityEnabled(false);
        EXPECT_EQ(middle->getDisplayedOpacity(), 151);
        // Switching the opacity cascade off resets the ordinary children only, so a protected leaf
        // goes on showing the 44 it had.
        EXPECT_EQ(leaf->getDisplayedOpacity(), c.hang == kProtectedChild ? 44 : 152);
        // The colour reset does reach the protected list, so the leaf shows its own colour in all
        // three cases.
        middle->setCascadeColorEnabled(false);
        EXPECT_EQ(middle->getDisplayedColor(), Color3B(117, 100, 61));
        EXPECT_EQ(leaf->getDisplayedColor(), leafColour);
    }
}

// A parent that cascades only one of opacity and colour leaves the other alone, both when the
// child's value is set and when the parent's is.
TEST_F(NodeTreeTest, OpacityAndColourCascadeEachByItsOwnSwitch)
{
    // Runs all four combinations of parent type and single switch, as each parent type has to keep
    // the two cascades apart.
    for (bool protectedParent : {false, true}) {
        for (bool colourOnly : {false, true}) {
            SCOPED_TRACE(std::string(protectedParent ? "a protected node" : "a node") +
                (colourOnly ? " cascading colour only" : " cascading opacity only"));
            Node* parent = protectedParent ? ProtectedNode::create() : Node::create();
            Node* child = Node::create();
            parent->addChild(child);
            parent->setOpacity(128);
            parent->setColor(Color3B(200, 150, 100));
            if (colourOnly)
                parent->setCascadeColorEnabled(true);
            else
                parent->setCascadeOpacityEnabled(true);
            // The parent's values are already in place, so this checks the product taken when the
            // child is set: 151 * 128 / 255 = 75.8 gives 75, and red 150 * 200 / 255 = 117.6 gives
            // 117.
            child->setOpacity(151);
            child->setColor(Color3B(150, 171, 157));
            EXPECT_EQ(child->getDisplayedOpacity(), colourOnly ? 151 : 75);
            EXPECT_EQ(child->getDisplayedColor(), colourOnly ? Color3B(117, 100, 61) : Color3B(150, 171, 157));
            // Now the change comes from the parent: 151 * 200 / 255 = 118.4 gives 118, and the
            // colour becomes 58.8, 134.1 and 92.4, truncated to (58, 134, 92). The value without a
            // cascade stays the child's own.
            parent->setOpacity(200);
            parent->setColor(Color3B(100, 200, 150));
            EXPECT_EQ(child->getDisplayedOpacity(), colourOnly ? 151 : 118);
            EXPECT_EQ(child->getDisplayedColor(), colourOnly ? Color3B(58, 134, 92) : Color3B(150, 171, 157));
        }
    }
}

TEST_F(NodeTreeTest, CascadeIsOffByDefaultAndStartsAtANonCascadingParent)
{
    Node* grand = Node::create();
    Node* node = Node::create();
    Node* child = Node::create();
    grand->addChild(node);
    node->addChild(child);
    grand->setOpacity(10);
    node->setOpacity(128);
    // Neither ancestor cascades yet, so the child shows its own full opacity.
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    // Enabling the switch updates the child at once. The 10 of the topmost node stays out, since
    // that node does not cascade; with it the middle one would show 128 * 10 / 255 = 5.
    node->setCascadeOpacityEnabled(true);
    EXPECT_EQ(node->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

namespace {

// Writes to a borrowed log when it is attached, detached or updated. Being detached by a dying
// node also writes, so the log has to outlive the node that holds the component.
class RecordingComponent : public Component {
public:
    static RecordingComponent* make(const std::string& name, std::vector<std::string>* log)
    {
        RecordingComponent* c = new RecordingComponent();
        c->setName(name);
        c->autorelease();
        c->_log = log;
        return c;
    }
    void onEnter() override { _log->push_back(getName() + " on"); }
    void onExit() override { _log->push_back(getName() + " off"); }
    void update(float) override { _log->push_back(getName() + " update"); }

private:
    std::vector<std::string>* _log = nullptr;
};

} // namespace

TEST_F(NodeTreeTest, ComponentsAttachDetachAndUpdateWithTheNode)
{
    std::vector<std::string> log;
    Scheduler* scheduler = new Scheduler();
    Node* node = Node::create();
    // An extra reference, so that the node survives the clearing of the pool further down and dies
    // exactly at the release.
    node->retain();
    node->setScheduler(scheduler);
    node->onEnter();

    RecordingComponent* first = RecordingComponent::make("c", &log);
    EXPECT_TRUE(node->addComponent(first));
    // A second component of the same name is refused. The single "c on" in the log shows that the
    // refused one was never entered.
    EXPECT_FALSE(node->addComponent(RecordingComponent::make("c", &log)));
    EXPECT_EQ(first->getOwner(), node);
    EXPECT_FALSE(node->removeComponent("missing"));
    EXPECT_EQ(log, (std::vector<std::string>{"c on"}));

    node->scheduleUpdate();
    scheduler->update(0.1f);
    EXPECT_EQ(log.back(), "c update");

    node->removeAllComponents();  // also stops the node's update
    EXPECT_EQ(log.back(), "c off");
    // An unchanged log length after another scheduler update proves that nothing was called,
    // whatever the last entry says.
    size_t before = log.size();
    scheduler->update(0.1f);
    EXPECT_EQ(log.size(), before);

    node->addComponent(RecordingComponent::make("d", &log));
    node->setScheduler(nullptr);
    // Drops the pool's reference, which leaves the test's own as the last one. The release then
    // destroys the node while the log is still alive to receive "d off".
    PoolManager::getInstance()->getCurrentPool()->clear();
    node->release();  // destroying the node detaches its components
    EXPECT_EQ(log.back(), "d off");
    scheduler->release();
}

// A name of "" that a node was given (addChild names every child it adds without a tag) is
// found by a search for ""; a node never named is not, and neither are the rarely set values.
TEST_F(NodeTreeTest, AGivenEmptyNameDiffersFromNone)
{
    Node* parent = Node::create();
    Node* added = Node::create();
    parent->addChild(added);
    Node* tagged = Node::create();
    parent->addChild(tagged, 0, 7);
    Node* renamed = named("first");
    parent->addChild(renamed, 0, 8);
    // Given an empty name after having a real one, which must count as named, unlike the node that
    // only received a tag.
    renamed->setName("");

    const struct {
        const char* what;
        Node* node;
        bool foundByEmptyName;
    } cases[] = {
        {"added without a tag", added, true},
        {"added with a tag only", tagged, false},
        {"named, then renamed empty", renamed, true},
    };
    for (const auto& c : cases) {
        // Each alone under a parent of its own, so the search can only find it.
        Node* holder = Node::create();
        // Holds the node through the move from one parent to the other.
        c.node->retain();
        c.node->removeFromParentAndCleanup(false);
        // The tag form is needed here: the form without a tag would name the child while adding
        // it, and all three cases would then be found.
        holder->addChild(c.node, 0, c.node->getTag());
        EXPECT_EQ(holder->getChildByName("") == c.node, c.foundByEmptyName) << c.what;
        // The getter returns "" for a node never named as well, so only the search above can tell
        // the cases apart.
        EXPECT_EQ(c.node->getName(), "") << c.what;
        EXPECT_EQ(c.node->getUserData(), nullptr) << c.what;
        EXPECT_EQ(c.node->getUserObject(), nullptr) << c.what;
        EXPECT_EQ(c.node->getNormalizedPosition(), Vec2::ZERO) << c.what;
        c.node->release();
    }
}

TEST_F(NodeTreeTest, UserObjectIsRetainedWhileSet)
{
    Node* node = Node::create();
    Node* object = Node::create();
    object->retain();
    node->setUserObject(object);
    // One reference from creation, which the pool will drop, one from the retain above and one
    // held by the node. Clearing the user object gives back the node's share, and the final
    // release leaves the pool's.
    EXPECT_EQ(object->getReferenceCount(), 3u);
    node->setUserObject(nullptr);
    EXPECT_EQ(object->getReferenceCount(), 2u);
    object->release();
}
