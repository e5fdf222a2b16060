// The lobby as it is drawn, read from the frames: its cards (an id or nothing under the name, the
// chosen card's glow under the name and the portrait, no square behind a portrait), and every
// dialog the lobby opens dimming all of the lobby outside the dialog, with the cards loaded as
// the game loads them (the friend list late, the friends' pictures after it, the own picture).
#include <functional>
#include <string>
#include <vector>

#include "../../screens/contact_sheet/DimCover.h"
#include "2d/LayerColor.h"
#include "LobbyFixture.h"
#include "accounts/AccountAlert.h"
#include "harness/FrameChecks.h"
#include "label/Label.h"
#include "platform/GLView.h"
#include "renderer/TextureCache.h"
#include "toolkit/ScreenSupport.h"
#include "versus/GameInviteLayer.h"
#include "versus/OnlineWaits.h"
#include "versus/PVP_InviteAgreeLayer.h"
#include "versus/SendFriendInviteLayer.h"

namespace {

using lobbytest::LobbyFixture;

class LobbyFramesTest : public LobbyFixture {
protected:
    void SetUp() override
    {
        LobbyFixture::SetUp();
        server->addUser("111", "a", "Ann");
        server->addUser("222", "b", "Bo");
        server->addUser("333", "c", "Cy");
        ASSERT_TRUE(server->makeFriends("111", "222"));
        ASSERT_TRUE(server->makeFriends("111", "333"));
        signIn("111", "Ann");
        addFriend("222", "Bo");
        ASSERT_NE(openLobby(), nullptr);
    }
    // The late friend list (which rebuilds the strip), the pictures it asks for, the own picture.
    void loadLate()
    {
        battleMenu->requestFriendList();
        settle();
        settle();
        battleMenu->openRankList->changeFriendItem(
            nullptr, nullptr, director->getTextureCache()->addImage("user_default_icon.jpg"));
    }
    // Draws in a window of the size framed as the desktop shell frames it (the design's shape
    // centred, bars beside it); the taps before it went to the fixture's own window.
    e2dtest::PixelBuffer drawnAt(int width, int height)
    {
        if (surface->getWidth() != width || surface->getHeight() != height) {
            surface->release();
            surface = nullptr;
            attachWindow(width, height);
        }
        return drawnInWindow(1e-6f, e2dtest::kBlack);
    }
    // A design box in the window's pixels.
    framechecks::Box inWindow(const e2d::Rect& r) const
    {
        e2d::GLView* view = director->getOpenGLView();
        const e2d::Rect port = view->getViewPortRect();
        const float sx = view->getScaleX(), sy = view->getScaleY();
        return {static_cast<int>(r.getMinX() * sx + port.origin.x) - 1,
            static_cast<int>(r.getMinY() * sy + port.origin.y) - 1,
            static_cast<int>(r.getMaxX() * sx + port.origin.x) + 2,
            static_cast<int>(r.getMaxY() * sy + port.origin.y) + 2};
    }
};

// Every card of the strip and the own card: the id label shows "VeltaID:" with the id or
// nothing; the glow lies under the name and the portrait; nothing but the card's own picture
// shows beside the portrait's figure.
TEST_F(LobbyFramesTest, TheCardsShowAnIdOrNothingTheirGlowUnderTheNameAndNoSquareBehindAPortrait)
{
    loadLate();
    std::vector<FriendItem*> all = cards();
    all.push_back(battleMenu->openRankList);
    ASSERT_EQ(all.size(), 5u) << "Bo, Cy, the random opponent, the friend search and the own card";
    for (FriendItem* card : all) {
        SCOPED_TRACE("card of type " + std::to_string(card->getCardType()));
        ASSERT_NE(card->nameLab, nullptr);
        const std::string id = card->nameLab->getString();
        if (card->nameLab->isVisible() && !id.empty()) {
            EXPECT_GT(id.size(), std::string("VeltaID:").size()) << "\"" << id << "\": a label with nothing after it";
        }
        // The glow, shown, is drawn before the name's plate, words and the portrait.
        card->choosedSpr->setVisible(true);
        std::vector<e2d::Node*> order;
        dimcover::drawOrder(card, order);
        const auto at = [&](e2d::Node* node) { return std::find(order.begin(), order.end(), node) - order.begin(); };
        for (e2d::Node* over : std::vector<e2d::Node*>{card->nameSpr, card->wechatName, card->nameLab, card->iconSpr})
            EXPECT_LT(at(card->choosedSpr), at(over)) << "the glow drawn over " << dimcover::describe(over);
        card->choosedSpr->setVisible(false);
    }
    // Beside the portrait's figure (the corners of its frame) the card shows its own picture: the
    // frame is drawn the same with the portrait and its frame hidden.
    const e2dtest::PixelBuffer shown = drawnAt(1136, 640);
    for (FriendItem* card : all) {
        SCOPED_TRACE("card of type " + std::to_string(card->getCardType()));
        card->headFrame->setVisible(false);
        card->iconSpr->setVisible(false);
        const e2dtest::PixelBuffer bare = drawnAt(1136, 640);
        card->headFrame->setVisible(true);
        card->iconSpr->setVisible(true);
        if (card->getIconScrollView())
            continue; // a downloaded picture fills its frame
        const framechecks::Box frame = inWindow(screens::worldBox(card->headFrame));
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{frame.x0 + 5, frame.y0 + 5},
                 {frame.x1 - 6, frame.y0 + 5}, {frame.x0 + 5, frame.y1 - 6}, {frame.x1 - 6, frame.y1 - 6}})
            EXPECT_TRUE(e2dtest::pixelNear(shown.at(x, y), bare.at(x, y), 3))
                << "a square behind the portrait at (" << x << ", " << y << ")";
    }
}

// Every dialog the lobby opens over itself, at two window shapes: outside the dialog's pictures,
// every pixel of the frame is darker by the dim's share than the same frame without the dim.
TEST_F(LobbyFramesTest, EveryDialogDimsAllOfTheLobbyOutsideItOnTheFrame)
{
    const struct {
        const char* what;
        std::function<e2d::Node*()> open; // the dialog's root
        std::function<void()> close;
    } dialogs[] = {
        {"the notice 对方拒绝了你的邀请",
            [] { return static_cast<e2d::Node*>(AccountAlert::notice(onlinewaits::kRefusedWords)); },
            [] { PresentedScreen::dismissAll(); }},
        {"the received invitation",
            [this]() -> e2d::Node* {
                EXPECT_TRUE(session()->receiveInvitation("222", "111"));
                frame();
                return nodes::firstChildOf<PVP_InviteAgreeLayer>(battleMenu);
            },
            [this] {
                if (auto* answer = nodes::firstChildOf<PVP_InviteAgreeLayer>(battleMenu))
                    tap(answer->refuseBtn);
                PresentedScreen::dismissAll();
                frames(1.0f);
            }},
        {"the invitation to a friend",
            [this]() -> e2d::Node* {
                tapCentre(cards().front());
                return nodes::firstChildOf<GameInviteLayer>(battleMenu);
            },
            [this] {
                if (auto* d = nodes::firstChildOf<GameInviteLayer>(battleMenu))
                    tap(d->closeBtn);
                frames(1.0f);
            }},
        {"the friend search",
            [this]() -> e2d::Node* {
                // The strip scrolled to its end, as a player brings the last card into its window.
                battleMenu->getScrollView()->setContentOffset(battleMenu->getScrollView()->minContainerOffset());
                frame();
                tapCentre(cards().back());
                return nodes::firstChildOf<SendFriendInviteLayer>(battleMenu);
            },
            [this] {
                if (auto* d = nodes::firstChildOf<SendFriendInviteLayer>(battleMenu))
                    tap(d->closeBtn);
                frames(1.0f);
            }},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.what);
        drawnAt(1136, 640); // taps go to the fixture's own window
        e2d::Node* root = dialog.open();
        ASSERT_NE(root, nullptr);
        frames(0.5f);
        loadLate();
        frames(0.5f);
        // The dim: the dialog's first coloured layer across the design area; the dialog's
        // pictures: the rest of what it draws.
        std::vector<e2d::Node*> order;
        dimcover::drawOrder(root, order);
        e2d::Node* dim = nullptr;
        std::vector<e2d::Rect> pictures;
        for (e2d::Node* node : order) {
            if (!dimcover::seen(node))
                continue;
            const e2d::Rect box = screens::worldBox(node);
            if (!dim && !dynamic_cast<e2d::Label*>(node) && box.containsPoint(e2d::Vec2(1, 1)) &&
                box.containsPoint(e2d::Vec2(1135, 639)))
                dim = node;
            else if (dim)
                pictures.push_back(box);
        }
        ASSERT_NE(dim, nullptr) << "the dialog dims the lobby";
        // A coloured layer's share is its opacity's; a dark picture's is read where it lies over
        // the lobby's top left corner, which no dialog covers.
        auto* layer = dynamic_cast<e2d::LayerColor*>(dim);
        double share = layer ? 1.0 - layer->getDisplayedOpacity() / 255.0 : 1.0;
        for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1136, 640}, {800, 600}}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            const e2dtest::PixelBuffer with = drawnAt(w, h);
            dim->setVisible(false);
            const e2dtest::PixelBuffer without = drawnAt(w, h);
            dim->setVisible(true);
            if (!layer) {
                const framechecks::Box corner = inWindow(e2d::Rect(100, 560, 40, 20));
                double shown = 0, beneath = 0;
                for (int y = corner.y0; y < corner.y1; ++y)
                    for (int x = corner.x0; x < corner.x1; ++x) {
                        shown += with.at(x, y).r + with.at(x, y).g + with.at(x, y).b;
                        beneath += without.at(x, y).r + without.at(x, y).g + without.at(x, y).b;
                    }
                ASSERT_GT(beneath, 0);
                share = shown / beneath;
                EXPECT_LT(share, 0.8) << "the dim darkens";
            }
            std::vector<framechecks::Box> boxes;
            for (const e2d::Rect& r : pictures)
                boxes.push_back(inWindow(r));
            int bright = 0;
            for (const std::string& fault : framechecks::brightUnderDim(with, without, share, boxes, &bright))
                ADD_FAILURE() << fault;
            EXPECT_EQ(bright, 0);
        }
        drawnAt(1136, 640);
        dialog.close();
    }
}

} // namespace
