#pragma once
// A running scene for widget tests (touches injected through the GL view, orthographic
// projection so that view pixels map exactly onto scene points) and a widget that records
// its touch reports, looks and the phases its children hand up to it.
#include <string>
#include <vector>

#include "engine/events/DispatcherFixture.h"
#include "ui/UILayout.h"
#include "ui/UIWidget.h"

namespace e2dtest {

class RecordingWidget : public e2d::ui::Widget {
public:
    static RecordingWidget* create(const e2d::Size& size = e2d::Size(100, 100))
    {
        auto* widget = new RecordingWidget();
        widget->init();
        widget->autorelease();
        widget->ignoreContentAdaptWithSize(false);
        widget->setContentSize(size);
        widget->addTouchEventListener([widget](e2d::Ref*, TouchEventType type) {
            widget->events.push_back(static_cast<int>(type));
        });
        return widget;
    }
    void interceptTouchEvent(TouchEventType type, e2d::ui::Widget* sender, e2d::Touch* touch) override
    {
        intercepted.push_back(static_cast<int>(type));
        Widget::interceptTouchEvent(type, sender, touch);
    }
    void onPressStateChangedToNormal() override { looks += "n"; }
    void onPressStateChangedToPressed() override { looks += "p"; }
    void onPressStateChangedToDisabled() override { looks += "d"; }

    std::vector<int> events;
    std::vector<int> intercepted;
    std::string looks;
};

class UITest : public DispatcherFixture {
protected:
    void SetUp() override
    {
        DispatcherFixture::SetUp();
        director->setProjection(e2d::Director::Projection::_2D);
    }
    // Scene point to view pixels (y runs down in the view).
    void at(const char* phase, float sx, float sy, intptr_t id = 1) { touches(phase, {id}, sx, 640 - sy); }
};

typedef std::vector<int> Events;

} // namespace e2dtest
