#pragma once
// The platform side of the edit box: the text field that takes the keyboard while editing,
// and the labels that show the text while not.
#include "math/Color.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace e2d {
namespace extension {

class EditBox;
class EditBoxDelegate;

class EditBoxImpl {
public:
    explicit EditBoxImpl(EditBox* pEditText) : _delegate(nullptr), _editBox(pEditText) {}
    virtual ~EditBoxImpl() {}

    virtual bool initWithSize(const Size& size) = 0;
    virtual void setFont(const char* pFontName, int fontSize) = 0;
    virtual void setFontColor(const Color3B& color) = 0;
    virtual void setPlaceholderFont(const char* pFontName, int fontSize) = 0;
    virtual void setPlaceholderFontColor(const Color3B& color) = 0;
    virtual void setInputMode(int inputMode) = 0;
    virtual void setInputFlag(int inputFlag) = 0;
    virtual void setMaxLength(int maxLength) = 0;
    virtual int getMaxLength() = 0;
    virtual void setReturnType(int returnType) = 0;
    virtual bool isEditing() = 0;
    virtual void setText(const char* pText) = 0;
    virtual const char* getText() = 0;
    virtual void setPlaceHolder(const char* pText) = 0;
    // Only the box being edited may lift the view; any box may lower it (negative distance).
    virtual void doAnimationWhenKeyboardMove(float duration, float distance) = 0;
    virtual void openKeyboard() = 0;
    virtual void closeKeyboard() = 0;
    virtual void setPosition(const Vec2& pos) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setContentSize(const Size& size) = 0;
    virtual void setAnchorPoint(const Vec2& anchorPoint) = 0;
    virtual void updatePosition(float dt) = 0;
    virtual void visit() = 0;
    virtual void onEnter() = 0;

    void setDelegate(EditBoxDelegate* pDelegate) { _delegate = pDelegate; }
    EditBoxDelegate* getDelegate() { return _delegate; }
    EditBox* getEditBox() { return _editBox; }

protected:
    EditBoxDelegate* _delegate;
    EditBox* _editBox;
};

// The platform's implementation for a box.
EditBoxImpl* __createSystemEditBox(EditBox* pEditBox);

} // namespace extension
} // namespace e2d
