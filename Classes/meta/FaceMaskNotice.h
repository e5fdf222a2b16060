#pragma once
// What the face-mask notices share: the mask they show, set by the opener before the notice
// enters, whose pictures go up as it enters.
#include "toolkit/ScenePanel.h"

class FaceMaskNotice : public ScenePanel {
public:
    void onEnter() override;
    virtual int getFaceMaskID() const { return FaceMaskID; }
    virtual void setFaceMaskID(int id) { FaceMaskID = id; }

    // The mask's pictures, and what showing it saves.
    virtual void initSkillInfo() = 0;

protected:
    FaceMaskNotice(const char* owner, int mask)
        : ScenePanel(owner, Style::Plain)
        , FaceMaskID(mask)
    {
    }

    int FaceMaskID;
};
