/*
 * Exercises the shared IME dispatcher with delegates that record what reaches them. Delegates take
 * part from construction, with no separate registration, and leave when destroyed. Keyboard
 * notices go to the delegates whether attached or not, while text and deletions go to the single
 * attached one. Attaching can be refused by the newcomer or by the delegate that would have to
 * give way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/IMEDispatcher.h"

using namespace e2d;

namespace {

// A delegate that records what reaches it and can be told whether to attach or detach.
class RecordingDelegate : public IMEDelegate {
public:
    // The log is borrowed, so it must outlive the delegate; the tests declare it first, which
    // destroys it last.
    RecordingDelegate(const std::string& name, std::vector<std::string>* log, bool canAttach = true,
                      bool canDetach = true)
        : _name(name), _log(log), _canAttach(canAttach), _canDetach(canDetach)
    {
    }

protected:
    // The two answers are fixed at construction, letting a test play a delegate that refuses to
    // attach or to let go.
    bool canAttachWithIME() override { return _canAttach; }
    bool canDetachWithIME() override { return _canDetach; }
    void didAttachWithIME() override { _log->push_back(_name + ":attached"); }
    void didDetachWithIME() override { _log->push_back(_name + ":detached"); }
    // Uses the length and not a terminator, so a dispatch of "hi there" with length 2 is logged as
    // "hi".
    void insertText(const char* text, size_t len) override { _log->push_back(_name + ":" + std::string(text, len)); }
    void deleteBackward() override { _log->push_back(_name + ":delete"); }
    void keyboardWillShow(IMEKeyboardNotificationInfo&) override { _log->push_back(_name + ":willShow"); }
    void keyboardDidHide(IMEKeyboardNotificationInfo&) override { _log->push_back(_name + ":didHide"); }

private:
    std::string _name;
    std::vector<std::string>* _log;
    bool _canAttach;
    bool _canDetach;
};

// Keeps the base answers: it can never be attached.
class PlainDelegate : public IMEDelegate {};

// Neither delegate is attached. B is constructed after A and therefore hears each notice first.
TEST(IMEDispatcher, KeyboardNoticesReachEveryDelegateNewestFirst)
{
    std::vector<std::string> log;
    RecordingDelegate a("A", &log);
    RecordingDelegate b("B", &log);
    IMEKeyboardNotificationInfo info{};
    IMEDispatcher::sharedDispatcher()->dispatchKeyboardWillShow(info);
    IMEDispatcher::sharedDispatcher()->dispatchKeyboardDidHide(info);
    EXPECT_EQ(log, (std::vector<std::string>{"B:willShow", "A:willShow", "B:didHide", "A:didHide"}));
}

TEST(IMEDispatcher, TextGoesOnlyToTheAttachedDelegate)
{
    std::vector<std::string> log;
    RecordingDelegate a("A", &log);
    RecordingDelegate b("B", &log);
    IMEDispatcher* ime = IMEDispatcher::sharedDispatcher();

    ime->dispatchInsertText("dropped", 7);  // nobody attached
    ASSERT_TRUE(a.attachWithIME());
    ime->dispatchInsertText("hi there", 2);
    // Zero length and null text must be stopped before the delegate, which would otherwise log an
    // entry or build a string from null.
    ime->dispatchInsertText("zero", 0);
    ime->dispatchInsertText(nullptr, 3);
    ime->dispatchDeleteBackward();
    // Attaching B makes A detach first, which is why A:detached comes before B:attached in the
    // log.
    ASSERT_TRUE(b.attachWithIME());
    ime->dispatchInsertText("x", 1);
    ASSERT_TRUE(b.detachWithIME());
    EXPECT_FALSE(b.detachWithIME()) << "not attached any more";
    ime->dispatchInsertText("y", 1);
    EXPECT_EQ(log, (std::vector<std::string>{"A:attached", "A:hi", "A:delete", "A:detached", "B:attached", "B:x",
                                             "B:detached"}));
}

// R is turned away by its own answer. O would accept, but S, already attached, will not detach, so
// O fails too and the text still reaches S.
TEST(IMEDispatcher, RefusalsLeaveTheAttachedDelegateInPlace)
{
    std::vector<std::string> log;
    RecordingDelegate sticky("S", &log, true, false);
    RecordingDelegate other("O", &log);
    RecordingDelegate refuses("R", &log, false, true);
    PlainDelegate plain;

    EXPECT_FALSE(refuses.attachWithIME());
    EXPECT_FALSE(plain.attachWithIME()) << "the base answers never attach";
    ASSERT_TRUE(sticky.attachWithIME());
    EXPECT_FALSE(other.attachWithIME());
    // The same refusal applies when the delegate itself asks to detach.
    EXPECT_FALSE(sticky.detachWithIME());
    IMEDispatcher::sharedDispatcher()->dispatchInsertText("k", 1);
    EXPECT_EQ(log, (std::vector<std::string>{"S:attached", "S:k"}));
}

// The inner block ends the delegate's life while the log lives on. No G:detached entry may appear,
// and later text and deletions must find nobody instead of a dangling pointer.
TEST(IMEDispatcher, DestroyingTheAttachedDelegateDetachesItSilently)
{
    std::vector<std::string> log;
    {
        RecordingDelegate gone("G", &log);
        ASSERT_TRUE(gone.attachWithIME());
    }
    IMEDispatcher::sharedDispatcher()->dispatchInsertText("lost", 4);
    IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    EXPECT_EQ(log, (std::vector<std::string>{"G:attached"}));
    // With nobody attached there is no delegate to ask, and the answer is an empty string.
    EXPECT_EQ(IMEDispatcher::sharedDispatcher()->getContentText(), "");
}

} // namespace
