#pragma once
// The game's bridge to two facts of the device: the frame rate it should run at and the time
// since it was started. The platform side (linux/QLSDK_Linux.h) answers.
#include "base/Ref.h"

class QLSDK_Manager : public e2d::Ref {
public:
    // The one manager, created on first use and kept for the process.
    static QLSDK_Manager* getInstance();
    // A new, autoreleased manager (init has nothing to do and is not called).
    static QLSDK_Manager* create();
    virtual ~QLSDK_Manager() = default;
    virtual bool init() { return true; }

    // 60 or 30 frames per second, by device model; computed (and logged) on every call.
    static float getDeviceFPS();
    // Whole seconds since the device was started.
    static int getSystemOpenTime();
    // The game-side end of the account client's exit: the bridge forgets the main menu
    // layer that opened the ranking screen.
    static void closeRankView();
};
