/*
 * Creates and copies the layout parameters that widgets carry. Cloning is split into two virtual
 * steps, one making an empty object of the right kind and one filling it, so the base class's
 * clone serves the derived kinds too.
 */
#include "ui/UILayoutParameter.h"

namespace e2d {
namespace ui {

const Margin Margin::ZERO = Margin();

namespace {
template <class T>
T* createParameter()
{
    T* parameter = new T();
    parameter->autorelease();
    return parameter;
}
}  // namespace

// The constructors are protected; these small subclasses let the helper above reach them.
namespace {
struct NewLayoutParameter : LayoutParameter {};
struct NewLinearLayoutParameter : LinearLayoutParameter {};
struct NewRelativeLayoutParameter : RelativeLayoutParameter {};
}  // namespace

LayoutParameter* LayoutParameter::create() { return createParameter<NewLayoutParameter>(); }
LinearLayoutParameter* LinearLayoutParameter::create() { return createParameter<NewLinearLayoutParameter>(); }
RelativeLayoutParameter* RelativeLayoutParameter::create() { return createParameter<NewRelativeLayoutParameter>(); }

// A new kind of parameter must override both steps called here, or its clones lose their type or
// their own fields.
LayoutParameter* LayoutParameter::clone()
{
    LayoutParameter* copy = createCloneInstance();
    copy->copyProperties(this);
    return copy;
}

LayoutParameter* LayoutParameter::createCloneInstance() { return LayoutParameter::create(); }

void LayoutParameter::copyProperties(LayoutParameter* model) { _margin = model->_margin; }

LayoutParameter* LinearLayoutParameter::createCloneInstance() { return LinearLayoutParameter::create(); }

void LinearLayoutParameter::copyProperties(LayoutParameter* model)
{
    LayoutParameter::copyProperties(model);
    // A model of another kind passes on its margin alone, and the gravity stays as it was.
    if (auto* linear = dynamic_cast<LinearLayoutParameter*>(model))
        setGravity(linear->_linearGravity);
}

LayoutParameter* RelativeLayoutParameter::createCloneInstance() { return RelativeLayoutParameter::create(); }

// The _put flag is not copied, being state of a layout pass. The child's own name is, so a clone
// in the same container shares it with the original.
void RelativeLayoutParameter::copyProperties(LayoutParameter* model)
{
    LayoutParameter::copyProperties(model);
    if (auto* relative = dynamic_cast<RelativeLayoutParameter*>(model)) {
        setAlign(relative->_relativeAlign);
        setRelativeName(relative->_relativeLayoutName);
        setRelativeToWidgetName(relative->_relativeWidgetName);
    }
}

} // namespace ui
} // namespace e2d
