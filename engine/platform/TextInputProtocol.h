#pragma once
// The platform's text-input protocol as the surface view answers it. The engine keeps no
// document: typed text reaches it through insertText and deleteBackward alone, so every
// question about a document has a fixed, empty answer and every change to one is ignored.
#include <string>

#include "base/Ref.h"
#include "math/Rect.h"

namespace e2d {

class __Array;
class __Dictionary;
class TextInputDelegate;
class TextInputTokenizer;

// A place in a document. The surface view never makes one.
class TextPosition : public Ref { };

// A span between two places of a document; an empty range has neither.
class TextRange : public Ref {
public:
    // A new, empty, autoreleased range.
    static TextRange* create();
    TextPosition* getStart() const { return nullptr; }
    TextPosition* getEnd() const { return nullptr; }
    bool isEmpty() const { return true; }

private:
    TextRange() { }
};

// The platform's values.
enum class TextWritingDirection { Natural = -1, LeftToRight = 0, RightToLeft = 1 };
enum class TextStorageDirection { Forward = 0, Backward = 1 };
enum class TextLayoutDirection { Right = 2, Left = 3, Up = 4, Down = 5 };
enum class TextAutocapitalizationType { None = 0, Words = 1, Sentences = 2, AllCharacters = 3 };

class TextInputProtocol {
public:
    virtual ~TextInputProtocol() { }

    // The rectangle the platform uses for "no rectangle": infinite origin, zero size.
    static Rect nullRect();

    bool hasText() const { return false; }
    std::string textInRange(TextRange* range) const;
    TextRange* selectedTextRange() const { return TextRange::create(); }
    void setSelectedTextRange(TextRange* range) { (void)range; }
    // Where the caret is reported: the surface view's own caret rectangle.
    virtual Rect caretRectForPosition(TextPosition* position) const = 0;
    Rect firstRectForRange(TextRange* range) const;
    TextWritingDirection baseWritingDirectionForPosition(TextPosition* position, TextStorageDirection direction) const;
    void setBaseWritingDirection(TextWritingDirection direction, TextRange* range)
    {
        (void)direction;
        (void)range;
    }
    TextAutocapitalizationType autocapitalizationType() const { return TextAutocapitalizationType::None; }

    TextRange* markedTextRange() const { return nullptr; }
    void setMarkedTextRange(TextRange* range) { (void)range; }
    __Dictionary* markedTextStyle() const { return nullptr; }
    void setMarkedTextStyle(__Dictionary* style) { (void)style; }
    void replaceRange(TextRange* range, const std::string& text)
    {
        (void)range;
        (void)text;
    }

    TextRange* textRangeFromPosition(TextPosition* from, TextPosition* to) const;
    TextPosition* positionFromPosition(TextPosition* position, int offset) const;
    TextPosition* positionFromPosition(TextPosition* position, TextLayoutDirection direction, int offset) const;
    TextPosition* positionWithinRange(TextRange* range, TextLayoutDirection direction) const;
    TextRange* characterRangeByExtendingPosition(TextPosition* position, TextLayoutDirection direction) const;
    TextPosition* closestPositionToPoint(const Vec2& point) const;
    TextPosition* closestPositionToPoint(const Vec2& point, TextRange* range) const;
    TextRange* characterRangeAtPoint(const Vec2& point) const;
    __Array* selectionRectsForRange(TextRange* range) const;
    int comparePosition(TextPosition* position, TextPosition* other) const;
    int offsetFromPosition(TextPosition* from, TextPosition* to) const;

    // Properties the view keeps but never fills.
    TextPosition* beginningOfDocument() const { return _beginningOfDocument; }
    TextPosition* endOfDocument() const { return _endOfDocument; }
    TextInputDelegate* inputDelegate() const { return _inputDelegate; }
    void setInputDelegate(TextInputDelegate* delegate) { _inputDelegate = delegate; }
    TextInputTokenizer* tokenizer() const { return _tokenizer; }

private:
    TextPosition* _beginningOfDocument = nullptr;
    TextPosition* _endOfDocument = nullptr;
    // The platform's observer of text changes; not owned.
    TextInputDelegate* _inputDelegate = nullptr;
    TextInputTokenizer* _tokenizer = nullptr;
};

} // namespace e2d
