#pragma once

#include <string>

#include "platform/Component.h"

namespace platform::ui {
class Label;
}

// The rating dialog the review prompt opens for a player who enjoys the game: rate (the store
// page opens), no, or later. Its texts come in two sets, one after matches and one on the
// title screen, each in Japanese and in English (every other language); the server's settings
// replace most of them.
class RateDialog : public platform::Component {
public:
    // The dialog's title, message and rate button caption (set in the scene; any may be missing).
    platform::ui::Label* titleText = nullptr;
    platform::ui::Label* messageText = nullptr;
    platform::ui::Label* rateButtonText = nullptr;

    // Rate: remembers the answer, hides the dialog and opens the store page.
    void RatePositive();
    // No: remembers the answer and hides the dialog.
    void RateNegative();
    // Later: the match counter starts again from 0, and the dialog hides.
    void RateNeutral();
    // The loaded scene is the title screen.
    static bool IsTitle();
    // Fills the three texts for the dialog's variant and the current language.
    void TextSet();

    static std::string TitleStringJP;
    static std::string MessageStringJP;
    static std::string RateButtonStringJP;
    static std::string TitleStringUS;
    static std::string MessageStringUS;
    static std::string RateButtonStringUS;

    static std::string TitleTitleStringJP;
    static std::string TitleMessageStringJP;
    static std::string TitleRateButtonStringJP;
    static std::string TitleTitleStringUS;
    static std::string TitleMessageStringUS;
    static std::string TitleRateButtonStringUS;

    static void ResetStatics();

protected:
    // The texts are filled when the dialog first shows.
    void OnEnable() override;

private:
    void Close();
    bool filled_ = false;
};
