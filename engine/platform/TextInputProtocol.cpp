/*
 * Gives the fixed answers of a text input that holds no document. Queries ignore their arguments
 * and return an empty string, null, zero or the null rectangle, so they agree with one another and
 * call order does not matter.
 */
#include "platform/TextInputProtocol.h"

#include <limits>

namespace e2d {

// The constructor is private, so outside code gets ranges here; a caller that keeps one past the
// autorelease must retain it.
TextRange* TextRange::create()
{
    TextRange* range = new TextRange();
    range->autorelease();
    return range;
}

// The infinite origin tells "no rectangle" apart from a real, empty rectangle at (0, 0).
Rect TextInputProtocol::nullRect()
{
    const float inf = std::numeric_limits<float>::infinity();
    return Rect(inf, inf, 0.0f, 0.0f);
}

std::string TextInputProtocol::textInRange(TextRange*) const { return std::string(); }
Rect TextInputProtocol::firstRectForRange(TextRange*) const { return nullRect(); }

TextWritingDirection TextInputProtocol::baseWritingDirectionForPosition(TextPosition*, TextStorageDirection) const
{
    return TextWritingDirection::Natural;
}

TextRange* TextInputProtocol::textRangeFromPosition(TextPosition*, TextPosition*) const { return nullptr; }
TextPosition* TextInputProtocol::positionFromPosition(TextPosition*, int) const { return nullptr; }
TextPosition* TextInputProtocol::positionFromPosition(TextPosition*, TextLayoutDirection, int) const { return nullptr; }
TextPosition* TextInputProtocol::positionWithinRange(TextRange*, TextLayoutDirection) const { return nullptr; }
TextRange* TextInputProtocol::characterRangeByExtendingPosition(TextPosition*, TextLayoutDirection) const
{
    return nullptr;
}
TextPosition* TextInputProtocol::closestPositionToPoint(const Vec2&) const { return nullptr; }
TextPosition* TextInputProtocol::closestPositionToPoint(const Vec2&, TextRange*) const { return nullptr; }
TextRange* TextInputProtocol::characterRangeAtPoint(const Vec2&) const { return nullptr; }
// Null, not an empty array, so callers must test the result before walking it.
__Array* TextInputProtocol::selectionRectsForRange(TextRange*) const { return nullptr; }
// Zero means "same place", which matches the zero distance given by offsetFromPosition.
int TextInputProtocol::comparePosition(TextPosition*, TextPosition*) const { return 0; }
int TextInputProtocol::offsetFromPosition(TextPosition*, TextPosition*) const { return 0; }

} // namespace e2d
