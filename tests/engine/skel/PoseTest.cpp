// World transforms of bones and the pose of animations at given times.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "SkelFixtures.h"
#include "skel/Animation.h"
#include "skel/Skeleton.h"

using namespace skel;

namespace {

struct World {
    float x, y, rotation;
};

// A failed ASSERT leaves only this helper, so the caller goes on to its next check. That is enough
// to keep a null bone from being read here.
void expectWorld(const Bone* bone, World want, const char* what) {
    ASSERT_TRUE(bone) << what;
    EXPECT_NEAR(bone->worldX, want.x, 1e-4) << what << " " << bone->data->name;
    EXPECT_NEAR(bone->worldY, want.y, 1e-4) << what << " " << bone->data->name;
    // The remainder brings the difference into -180 to 180, so whole turns drop out: 270 against
    // -90 differs by 360 and counts as 0.
    const float turn = std::remainder(bone->worldRotation - want.rotation, 360.0f);  // 180 and -180 agree
    EXPECT_NEAR(turn, 0.0f, 1e-3) << what << " " << bone->data->name << " " << bone->worldRotation;
}

}  // namespace

TEST(BonePose, WorldTransformsFollowParentRotationScaleAndFlip) {
    std::unique_ptr<SkeletonData> data = skeltest::readRig();
    ASSERT_TRUE(data);
    struct Case {
        const char* name;
        float rootRotation, rootScaleX, rootScaleY;
        bool flipX, flipY;
        float armRotation;
        // The arm sits at (10, 0) on the root and the hand at (5, 0) on the arm. With the root
        // scaled by 2 and 3 the arm moves to x 20, and the hand, 5 up in root space, to y 15. A
        // flip on x negates x and turns 30 into 180 - 30 = 150.
        World arm, hand;
    } cases[] = {
        {"setup", 0, 1, 1, false, false, 90, {10, 0, 90}, {10, 5, 90}},
        {"root scaled", 0, 2, 3, false, false, 90, {20, 0, 90}, {20, 15, 90}},
        {"root turned", 90, 1, 1, false, false, 90, {0, 10, 180}, {-5, 10, 180}},
        {"arm at 30", 0, 1, 1, false, false, 30, {10, 0, 30}, {10 + 5 * 0.8660254f, 2.5f, 30}},
        {"flip x", 0, 1, 1, true, false, 30, {-10, 0, 150}, {-10 - 5 * 0.8660254f, 2.5f, 150}},
        {"flip y", 0, 1, 1, false, true, 30, {10, 0, -30}, {10 + 5 * 0.8660254f, -2.5f, -30}},
        {"flip both", 0, 1, 1, true, true, 30, {-10, 0, -150}, {-10 - 5 * 0.8660254f, -2.5f, -150}},
    };
    for (const Case& c : cases) {
        // A new skeleton for each case, so no rotation, scale or flip carries over from the one
        // before.
        Skeleton skeleton(data.get());
        Bone* root = skeleton.findBone("root");
        root->rotation = c.rootRotation;
        root->scaleX = c.rootScaleX;
        root->scaleY = c.rootScaleY;
        skeleton.findBone("arm")->rotation = c.armRotation;
        skeleton.flipX = c.flipX;
        skeleton.flipY = c.flipY;
        // The writes above change only local values and flags. World values stay as the
        // constructor left them until this call.
        skeleton.updateWorldTransform();
        expectWorld(skeleton.findBone("arm"), c.arm, c.name);
        expectWorld(skeleton.findBone("hand"), c.hand, c.name);
    }
}

TEST(BonePose, WrittenLocalRotationShowsAfterTheNextUpdateOnly) {
    std::unique_ptr<SkeletonData> data = skeltest::readRig();
    Skeleton skeleton(data.get());
    Bone* arm = skeleton.findBone("arm");
    EXPECT_NEAR(arm->worldRotation, 90.0f, 1e-4);  // the constructor posed it
    arm->rotation = 30.0f;
    EXPECT_NEAR(arm->worldRotation, 90.0f, 1e-4);
    skeleton.updateWorldTransform();
    EXPECT_NEAR(arm->worldRotation, 30.0f, 1e-4);
    // An animation that does not key the arm leaves the written rotation alone.
    data->findAnimation("Attack")->apply(skeleton, 0.5f);
    skeleton.updateWorldTransform();
    EXPECT_NEAR(arm->worldRotation, 30.0f, 1e-4);
}

// One skeleton posed again after each change must give the bits a new skeleton posed once with
// the same values gives: bones that did not change keep their pose, every other one is made
// again, however the change came (a parent, a flip, -0 for 0, a world value written over).
TEST(BonePose, PosingAgainGivesTheBitsOfAFreshPose)
{
    std::unique_ptr<SkeletonData> data = skeltest::readRig();
    ASSERT_TRUE(data);
    Skeleton kept(data.get());
    // Copies just the inputs of a pose, the two flips and five local values per bone, and none of
    // the world values. Both skeletons come from the same data, so equal indexes mean the same
    // bone.
    auto expectFresh = [&](const char* what) {
        Skeleton fresh(data.get());
        fresh.flipX = kept.flipX;
        fresh.flipY = kept.flipY;
        for (size_t i = 0; i < kept.bones.size(); ++i) {
            const Bone& from = *kept.bones[i];
            Bone& to = *fresh.bones[i];
            to.x = from.x;
            to.y = from.y;
            to.rotation = from.rotation;
            to.scaleX = from.scaleX;
            to.scaleY = from.scaleY;
        }
        fresh.updateWorldTransform();
        for (size_t i = 0; i < kept.bones.size(); ++i) {
            const Bone& a = *kept.bones[i];
            const Bone& b = *fresh.bones[i];
            const float got[] = {a.a, a.b, a.c, a.d, a.worldX, a.worldY, a.worldRotation, a.worldScaleX, a.worldScaleY};
            const float want[] = {
                b.a, b.b, b.c, b.d, b.worldX, b.worldY, b.worldRotation, b.worldScaleX, b.worldScaleY};
            // Compared as bytes because == treats 0 and -0 as equal and would hide a difference in
            // sign.
            EXPECT_EQ(std::memcmp(got, want, sizeof got), 0) << what << ": " << a.data->name;
        }
    };
    Bone* root = kept.findBone("root");
    Bone* arm = kept.findBone("arm");
    Bone* hand = kept.findBone("hand");
    ASSERT_TRUE(root && arm && hand);
    // The steps build on each other: the root is still turned by 90 when it is scaled, and keeps
    // both when the flips come. Reordering them changes what each one covers.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"nothing changed", [] {}},
        {"root turned", [&] { root->rotation = 90.0f; }},
        {"root scaled", [&] { root->scaleX = 2.0f; }},
        {"flipped on x", [&] { kept.flipX = true; }},
        {"flipped back", [&] { kept.flipX = false; }},
        {"flipped on y", [&] { kept.flipY = true; }},
        {"arm at 0", [&] { arm->rotation = 0.0f; }},
        {"arm at -0", [&] { arm->rotation = -0.0f; }},
        {"root at 180", [&] { root->rotation = 180.0f; }},
        {"hand's world written",
            [&] {
                // No local value changes in this step. The update has to notice that its own
                // results were overwritten and make them again, and not skip the bone because its
                // inputs are the same.
                hand->worldX = 1234.0f;
                hand->a = 7.0f;
            }},
        {"arm's world rotation written", [&] { arm->worldRotation = 30.0f; }},
        {"hand moved", [&] { hand->x += 1.0f; }},
        {"set-up pose", [&] { kept.setBonesToSetupPose(); }},
    };
    for (const auto& [what, change] : steps) {
        change();
        kept.updateWorldTransform();
        expectFresh(what);
    }
}

TEST(AnimationPose, KeyedValuesAtGivenTimes) {
    std::unique_ptr<SkeletonData> data = skeltest::readRig();
    const Animation* walk = data->findAnimation("walk");
    const Animation* attack = data->findAnimation("Attack");
    const Animation* spin = data->findAnimation("spin");
    // Keys are offsets for rotation and position. "walk" at 0.25 s is 45 on top of 90, and
    // "Attack" at 0.5 s moves the hand from 5 to 10. For "spin", going from 170 to -170 the short
    // way is 20 degrees; 10 of them give 180, and with the set-up 90 that is 270.
    struct Case {
        const Animation* animation;
        float time;
        float armRotation;  // setup 90 plus the key
        float handX, handY, handScaleX, handScaleY;
        float bodyAlpha;
    } cases[] = {
        {walk, 0.0f, 90, 5, 0, 1, 1, 1},
        {walk, 0.25f, 135, 5, 0, 1, 1, 1},
        {walk, 0.5f, 180, 5, 0, 1, 1, 1},
        {walk, 0.75f, 135, 5, 0, 1, 1, 1},
        {walk, 5.0f, 90, 5, 0, 1, 1, 1},  // past the end: the last key
        {attack, 0.5f, 90, 10, -2, 1.5f, 2, 0.5f},
        {attack, 1.0f, 90, 15, -4, 2, 3, 0},
        {spin, 0.1f, 260, 5, 0, 1, 1, 1},    // stepped: holds 170
        {spin, 0.625f, 270, 5, 0, 1, 1, 1},  // 170 to -170 the short way, through 180
    };
    for (const Case& c : cases) {
        // Values an animation does not key stay as they were, so a reused skeleton would still
        // carry the pose of the previous row.
        Skeleton skeleton(data.get());
        c.animation->apply(skeleton, c.time);
        // The checks read local values, which apply writes directly, so no world update is needed
        // first.
        const Bone* arm = skeleton.findBone("arm");
        const Bone* hand = skeleton.findBone("hand");
        const std::string what = c.animation->name + " at " + std::to_string(c.time);
        EXPECT_NEAR(arm->rotation, c.armRotation, 1e-3) << what;
        EXPECT_NEAR(hand->x, c.handX, 1e-4) << what;
        EXPECT_NEAR(hand->y, c.handY, 1e-4) << what;
        EXPECT_NEAR(hand->scaleX, c.handScaleX, 1e-4) << what;
        EXPECT_NEAR(hand->scaleY, c.handScaleY, 1e-4) << what;
        EXPECT_NEAR(skeleton.findSlot("body")->color.a, c.bodyAlpha, 1e-4) << what;
    }
}

TEST(AnimationPose, AttachmentKeysAndSkinsChooseWhatASlotShows) {
    // Declared ahead of the data so that it is destroyed after it, and the regions stay there for
    // the attachments read from it.
    std::unique_ptr<Atlas> atlas = Atlas::parse(skeltest::kRigAtlas, "rig.atlas");
    std::unique_ptr<SkeletonData> data = skeltest::readRig(atlas.get());
    ASSERT_TRUE(data);
    Skeleton skeleton(data.get());
    Slot* hand = skeleton.findSlot("hand");
    ASSERT_TRUE(hand->attachment);
    EXPECT_EQ(hand->attachment->region->name, "fist");

    // The slot shows the new skin's attachment at once, with no animation or set-up call in
    // between.
    EXPECT_TRUE(skeleton.setSkin("red"));
    EXPECT_EQ(hand->attachment->region->name, "fist_red");
    EXPECT_FALSE(skeleton.setSkin("blue"));  // unknown: unchanged
    EXPECT_EQ(hand->attachment->region->name, "fist_red");

    const Animation* attack = data->findAnimation("Attack");
    attack->apply(skeleton, 0.25f);
    ASSERT_TRUE(hand->attachment);  // "open" only in the default skin: found there
    EXPECT_EQ(hand->attachment->name, "open");
    attack->apply(skeleton, 0.75f);
    EXPECT_EQ(hand->attachment, nullptr);  // a null key hides

    // The set-up attachment is looked up through the skin in use, so the hand comes back as
    // "fist_red" and not as the default "fist".
    skeleton.setSlotsToSetupPose();
    EXPECT_EQ(hand->attachment->region->name, "fist_red");
    EXPECT_TRUE(skeleton.setSkin(""));
    EXPECT_EQ(hand->attachment->region->name, "fist");
}

TEST(AnimationPose, AttachmentCornersFollowTheBone) {
    std::unique_ptr<SkeletonData> data = skeltest::readRig();
    Skeleton skeleton(data.get());
    const Slot* hand = skeleton.findSlot("hand");
    float v[8];
    // No update is called first, since the constructor has already posed the bones. The result is
    // four x, y pairs in the order bottom-left, top-left, top-right, bottom-right, named as they
    // lie before the turn.
    hand->attachment->computeWorldVertices(*hand->bone, v);
    // A 1x1 square around (10, 5), turned 90 degrees: bottom-left lands at (10.5, 4.5).
    const float want[8] = {10.5f, 4.5f, 9.5f, 4.5f, 9.5f, 5.5f, 10.5f, 5.5f};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(v[i], want[i], 1e-4) << i;
}
