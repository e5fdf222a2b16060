#pragma once
// A running campaign battle (the headless runner) that takes synthetic touches through the
// director's view and dispatcher, as the platform delivers them.
#include <algorithm>
#include <string>
#include <vector>

#include "../firing/FiringFixture.h"
#include "2d/Director.h"
#include "2d/Sprite.h"
#include "base/Scheduler.h"
#include "platform/GLView.h"
#include "renderer/TextureCache.h"

namespace touchtest {

class TouchFixture : public firingtest::FiringFixture {
protected:
    void TearDown() override
    {
        for (intptr_t id : down)
            send("cancel", id, e2d::Vec2::ZERO);
        down.clear();
        FiringFixture::TearDown();
    }

    // A touch phase ("begin", "move", "end", "cancel") of finger `id` at a design point.
    void send(const std::string& phase, intptr_t id, e2d::Vec2 at)
    {
        e2d::GLView* view = director->getOpenGLView();
        float xs[] = {at.x * view->getScaleX()};
        float ys[] = {(view->getDesignResolutionSize().height - at.y) * view->getScaleY()};
        intptr_t ids[] = {id};
        if (phase == "begin") {
            down.push_back(id);
            view->handleTouchesBegin(1, ids, xs, ys);
            return;
        }
        if (phase == "move") {
            view->handleTouchesMove(1, ids, xs, ys);
            return;
        }
        down.erase(std::remove(down.begin(), down.end(), id), down.end());
        if (phase == "end")
            view->handleTouchesEnd(1, ids, xs, ys);
        else
            view->handleTouchesCancel(1, ids, xs, ys);
    }

    static float timeScale() { return e2d::Director::getInstance()->getScheduler()->getTimeScale(); }
    float gunRotation() const { return cannon()->getGunBone()->rotation; }
    int dots() const { return static_cast<int>(battle->getPointArray()->count()); }
    static bool shows(e2d::Sprite* sprite, const char* picture)
    {
        return sprite && sprite->getTexture() &&
            sprite->getTexture() == e2d::Director::getInstance()->getTextureCache()->addImage(picture);
    }
    // Children of the battle layer that show the aim dot's picture.
    int dotSprites() const
    {
        e2d::Texture2D* dot = e2d::Director::getInstance()->getTextureCache()->addImage("point_20.png");
        int count = 0;
        for (e2d::Node* child : battle->getChildren())
            if (auto* sprite = dynamic_cast<e2d::Sprite*>(child))
                count += sprite->getTexture() == dot;
        return count;
    }
    // The barrel's fire bone in world space, as the battle takes it.
    e2d::Vec2 muzzle() const
    {
        skel::SkeletonAnimation* skeleton = cannon()->getCannonSkeleton();
        const skel::Bone* bone = cannon()->getFireBone();
        return skeleton->getParent()->convertToWorldSpace(e2d::Vec2(bone->worldX, bone->worldY));
    }

    std::vector<intptr_t> down;
};

} // namespace touchtest
