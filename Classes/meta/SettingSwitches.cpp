/*
 * Draws the three switches and turns them by touch. The halves lie in pairs, slot 2i for on and 2i
 * + 1 for off, and both the drawing and the hit test count on that order. touchEnded finds the
 * half, apply stores the value, and show redraws the pair.
 */
#include "meta/SettingSwitches.h"

#include "2d/Sprite.h"
#include "audio/SimpleAudioEngine.h"
#include "data/UserData.h"
#include "toolkit/ScreenSupport.h"

namespace settingswitches {

void show(const Halves& halves, int index, bool on)
{
    screens::showPicture(halves[index * 2], on ? "on_1.png" : "on_2.png");
    screens::showPicture(halves[index * 2 + 1], on ? "off_2.png" : "off_1.png");
}

void showSaved(const Halves& halves)
{
    UserData* data = UserData::getInstance();
    const float volumes[2] = {data->getGameMusicVolume(), data->getGameEFTVolume()};
    for (int i = 0; i < 2; ++i) {
        // Comparing floats exactly works here because apply writes just 100 or 0; a saved 50
        // matches neither and leaves the pair as it is.
        if (volumes[i] == 100.0f)
            show(halves, i, true);
        else if (volumes[i] == 0.0f)
            show(halves, i, false);
    }
    const int guideLine = data->getGuideLineState();
    if (guideLine == 1)
        show(halves, 2, true);
    else if (guideLine == 2)
        show(halves, 2, false);
}

namespace {

// Hit 3 gives 3 / 2 = 1, the effects, and 3 % 2 = 1, off, so volume 0 is set and saved. Hits 4 and
// 5 store guide line state 1 and 2.
void apply(const Halves& halves, int hit)
{
    const bool on = hit % 2 == 0;
    const float volume = on ? 100.0f : 0.0f;
    UserData* data = UserData::getInstance();
    SoundKit::SimpleAudioEngine* audio = SoundKit::SimpleAudioEngine::getInstance();
    switch (hit / 2) {
    case 0:
        audio->setBackgroundMusicVolume(volume);
        data->setGameMusicVolume(volume);
        break;
    case 1:
        audio->setEffectsVolume(volume);
        data->setGameEFTVolume(volume);
        break;
    default: data->setGuideLineState(on ? 1 : 2); break;
    }
    show(halves, hit / 2, on);
}

} // namespace

void touchEnded(const Halves& halves, const e2d::Vec2& point, const std::function<void()>& click)
{
    for (int hit = 0; hit < 6; ++hit) {
        e2d::Sprite* half = halves[hit];
        if (!half)
            continue;
        const e2d::Rect box = screens::worldBox(half);
        if (point.x < box.getMinX() || point.x > box.getMaxX() || point.y < box.getMinY() || point.y > box.getMaxY())
            continue;
        // The click sounds at the effects volume of before the touch.
        if (click)
            click();
        // The loop goes on after a hit: if both halves of a pair hold the point, on is applied and
        // then off, so off remains.
        apply(halves, hit);
    }
}

} // namespace settingswitches
