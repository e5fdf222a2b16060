#pragma once
// The paged lists of the face-mask screens: a horizontal scroll view filling a viewport node,
// whose container (the page strip) holds the pages side by side and is moved by the screen's
// arrows only (the view's own dragging is off).
#include "base/RefPtr.h"
#include "extension/ScrollView.h"

namespace e2d {
class Layer;
class Node;
}

namespace pagestrip {

struct Strip {
    e2d::RefPtr<e2d::extension::ScrollView> view;
    e2d::RefPtr<e2d::Layer> pages;
    // The viewport's width: one page step.
    float width = 0.0f;
};

// Empties the viewport and fills it with a new view of its size (anchor (0, 1), horizontal,
// the delegate, no dragging, content three viewports wide) whose strip stands so that `page`
// (from 1) is in view. An empty strip for no viewport.
Strip open(e2d::Node* viewport, e2d::extension::ScrollViewDelegate* delegate, int page);

// The pages `count` entries fill at `perPage` to a page (0 for none).
inline int pagesFor(int count, int perPage) { return perPage > 0 ? (count + perPage - 1) / perPage : 0; }

} // namespace pagestrip
