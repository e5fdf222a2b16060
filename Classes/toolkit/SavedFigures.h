#pragma once
// The figures a screen shows from the save (a percentage, a count of gold): a screen asks once
// a frame whether any saved value has changed since it last read them, so a purchase made on
// another screen shows at once and not only when the screen is built again.
#include "base/UserDefault.h"

class SavedFigures {
public:
    // True once after each change of a saved value (and on the first call): read the figures.
    bool changed()
    {
        const unsigned long long now = e2d::UserDefault::getInstance()->getChangeCount();
        if (_read && now == _readAt)
            return false;
        _read = true;
        _readAt = now;
        return true;
    }

private:
    bool _read = false;
    unsigned long long _readAt = 0;
};
