#pragma once

#include <string>

#include "platform/Component.h"

namespace platform {
class GameObject;
namespace ui {
class InputField;
class Label;
}  // namespace ui
}  // namespace platform

// The review prompt of the title screen and of the match scene: once per install it asks the
// player whether they enjoy the game. Each scene counts its chances in a stored counter while
// the server switches its form on, and opens the question once the counter has reached the
// server's count, the tutorial has ended and the player did not lose. "Yes" leads to the rating
// dialog, "no" to a comment box whose text goes to the server as feedback.
class ReviewManager : public platform::Component {
public:
    // The question's texts (Japanese, and English for every other language); the server's
    // settings replace all but the English "no".
    static std::string secondRateMeesageString;
    static std::string secondRateButtonYString;
    static std::string secondRateButtonNoString;
    static std::string secondRateMeesageStringEN;
    static std::string secondRateButtonYStringEN;
    static std::string secondRateButtonNoStringEN;
    // The title screen's form has had its one chance of this run.
    static bool TitleRateShownFlg;

    // The question, the comment box, the thanks, the rating dialog, the comment input and the
    // question's texts (set in the scene; any may be missing).
    platform::GameObject* dialog1 = nullptr;
    platform::GameObject* dialog2 = nullptr;
    platform::GameObject* dialog3 = nullptr;
    platform::GameObject* rateDialog = nullptr;
    platform::ui::InputField* inputField = nullptr;
    platform::ui::Label* secondRateMeesageText = nullptr;
    platform::ui::Label* secondRateButtonYText = nullptr;
    platform::ui::Label* secondRateButtonNoText = nullptr;

    // winNumber: 0 the player won, 1 lost (the title screen passes 0). Counts a chance and
    // opens the question when it is due; true when it opened.
    bool RateCheck(int winNumber);
    // Opens the question unless the player lost or it has been shown before.
    bool Initialize(int winNumber);
    // Fills the question's texts for the current language.
    void LanguageSet();

    // The question: yes opens the rating dialog, no the comment box.
    void DialogPositive1();
    void Dialognegative1();
    // The comment box: send (nothing while the comment is empty) posts the comment as feedback
    // and thanks the player; cancel closes the box.
    void DialogPositive2();
    void Dialognegative2();
    // The thanks: close.
    void DialogPositive3();
    // Opens the question at once; only in debug builds.
    void DialogDebugButton();
    // The feedback type of the review's comment.
    static constexpr int FeedBackType = 1;
    // The loaded scene is the title screen.
    static bool IsTitle();

    static void ResetStatics();
};
