/*
 * Stores both widget pointers without retaining them; the losing widget comes first.
 */
#include "base/EventFocus.h"

namespace e2d {

EventFocus::EventFocus(ui::Widget* widgetLoseFocus, ui::Widget* widgetGetFocus)
    : Event(Type::FOCUS), _widgetGetFocus(widgetGetFocus), _widgetLoseFocus(widgetLoseFocus)
{
}

} // namespace e2d
