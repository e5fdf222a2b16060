#include "platform/GLSurfaceView.h"

#include <algorithm>

#include "platform/CustomTextField.h"

namespace e2d {

GLSurfaceView::~GLSurfaceView()
{
    for (CustomTextField* field : _subviews) field->_superview = nullptr;
}

void GLSurfaceView::addSubview(CustomTextField* field)
{
    if (!field || field->getSuperview() == this) return;
    field->removeFromSuperview();
    field->_superview = this;
    _subviews.push_back(field);
}

void GLSurfaceView::removeSubview(CustomTextField* field)
{
    auto found = std::find(_subviews.begin(), _subviews.end(), field);
    if (found == _subviews.end()) return;
    _subviews.erase(found);
    if (field->getSuperview() == this) field->removeFromSuperview();
}

void GLSurfaceView::handleTouchesAfterKeyboardShow()
{
    for (CustomTextField* field : _subviews) {
        if (field->isFirstResponder()) {
            field->resignFirstResponder();
            return;
        }
    }
}

} // namespace e2d
