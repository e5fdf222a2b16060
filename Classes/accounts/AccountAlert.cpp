/*
 * Builds the alert and the action sheet from their scene files. Each show loads the scene with the
 * members it needs, fills in the texts, binds the buttons to dismiss and presents the screen. When
 * loading fails, the screen is not yet autoreleased, so it is deleted directly and null is
 * returned; callers must check for that.
 */
#include "accounts/AccountAlert.h"

#include <cstdio>

AccountAlert* AccountAlert::show(const std::string& title, const std::string& message)
{
    auto* alert = new AccountAlert();
    alert->_title = title;
    alert->_message = message;
    if (!alert->init() || !alert->loadScene("rank_alert.sbi", {"title", "message", "confirm"})) {
        // Without its scene the message still reaches the log.
        e2d::log("account screens: %s: %s", title.c_str(), message.c_str());
        delete alert;
        return nullptr;
    }
    alert->autorelease();
    alert->showText("title", title);
    alert->showText("message", message);
    alert->showText("confirmText", alert->_button);
    alert->bindButton("confirm", [alert] { alert->dismiss(); });
    alert->present();
    return alert;
}

AccountActionSheet* AccountActionSheet::show(const std::string& cancel, const std::vector<std::string>& others)
{
    constexpr size_t kSlots = 3;
    auto* sheet = new AccountActionSheet();
    if (!sheet->init() || !sheet->loadScene("rank_action_sheet.sbi", {"button0", "button1", "button2"})) {
        delete sheet;
        return nullptr;
    }
    sheet->autorelease();
    sheet->_titles.push_back(cancel);
    // Titles beyond the three slots are dropped.
    for (const std::string& title : others)
        if (sheet->_titles.size() < kSlots)
            sheet->_titles.push_back(title);
    // Slot 0 is the cancel button at the bottom; the others stand above it in order.
    for (size_t slot = 0; slot < kSlots; ++slot) {
        char button[16];
        char text[16];
        std::snprintf(button, sizeof(button), "button%zu", slot);
        std::snprintf(text, sizeof(text), "buttonText%zu", slot);
        // The others are placed in reverse: with {cancel, A, B}, slot 1 takes index 3 - 1 = 2 (B)
        // and slot 2 takes index 1 (A). With {cancel, A}, slot 1 takes A and slot 2 is hidden. For
        // an unused slot the index means nothing and is not read.
        const size_t index = slot == 0 ? 0 : sheet->_titles.size() - slot;
        const bool used = slot < sheet->_titles.size();
        sheet->member(button)->setVisible(used);
        if (!used)
            continue;
        sheet->showText(text, sheet->_titles[index]);
        sheet->bindButton(button, [sheet] { sheet->dismiss(); });
    }
    sheet->present();
    return sheet;
}
