/*
 * Decides when the player is asked whether they enjoy the game, and leads through the dialogs that
 * follow. RateCheck counts a chance and compares it with the server's limit; Initialize then marks
 * the question as asked, fills its labels and shows dialog1. From there the button handlers swap
 * one dialog object for the next. The counters and the asked flag live in SaveData, the switches
 * and limits in ServerSave, and TitleRateShownFlg only in memory.
 */
#include "services/ReviewManager.h"

#include <limits>

#include "data/Language.h"
#include "match/controller/GameController.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Services.h"
#include "platform/StaticState.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "services/support/FeedBackManager.h"

namespace {

const bool g_registered = platform::StaticState::Register([] { ReviewManager::ResetStatics(); });

constexpr const char* TitleSceneName = "Title";

// One more chance; a stored count already at the integer limit stays there.
int CountChance(int stored) { return stored < std::numeric_limits<int>::max() ? stored + 1 : stored; }

void SetShown(platform::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

std::string ReviewManager::secondRateMeesageString;
std::string ReviewManager::secondRateButtonYString;
std::string ReviewManager::secondRateButtonNoString;
std::string ReviewManager::secondRateMeesageStringEN;
std::string ReviewManager::secondRateButtonYStringEN;
std::string ReviewManager::secondRateButtonNoStringEN;
bool ReviewManager::TitleRateShownFlg = false;

namespace {
// Has to follow the string definitions above, since its initializer assigns to them.
const bool g_filled = (ReviewManager::ResetStatics(), true);
}  // namespace

void ReviewManager::ResetStatics() {
    (void)g_registered;
    (void)g_filled;
    // The question's first texts; they stand until the server sends its own.
    secondRateMeesageString = "バドミントンを\n楽しんで頂けてますか？";
    secondRateButtonYString = "はい";
    secondRateButtonNoString = "あんまり";
    secondRateMeesageStringEN = "Do you enjoy badminton?";
    secondRateButtonYStringEN = "Yes";
    secondRateButtonNoStringEN = "No";
    TitleRateShownFlg = false;
}

bool ReviewManager::IsTitle() { return platform::SceneManager::GetActiveScene().name == TitleSceneName; }

// The order of the checks decides what a call uses up. Chinese returns before anything changes. On
// the title screen the run's one chance is spent before the asked flag and the server's switch are
// looked at, while the stored counter rises only after both have passed. winNumber is first looked
// at in Initialize, so a lost match still counts as a chance.
bool ReviewManager::RateCheck(int winNumber) {
    if (Language::NowLanguage == Language::LANGUAGE::Chinese) return false;
    const bool title = IsTitle();
    if (title) {
        if (TitleRateShownFlg) return false;
        TitleRateShownFlg = true;
    }
    if (SaveData::SecondAppRateFlg() == 1) return false;
    int count = 0;
    int limit = 0;
    if (title) {
        if (ServerSave::TitleRateDialogUse == 0) return false;
        count = CountChance(SaveData::TitleAppRateCount());
        SaveData::SetTitleAppRateCount(count);
        limit = ServerSave::TitleRateDialogShowCount;
    } else {
        if (ServerSave::RateDialogUse == 0) return false;
        count = CountChance(SaveData::AppRateCount());
        SaveData::SetAppRateCount(count);
        limit = ServerSave::RateDialogShowCount;
    }
    // With a limit of 3 and a counter starting at 0, the calls store 1, 2 and 3, and the third
    // gets through. The counter is not reset here: if that match was lost or the tutorial is
    // unfinished, the next call arrives with 4 and passes this comparison again.
    if (count >= limit && SaveData::TutorialEnd() != 0) return Initialize(winNumber);
    return false;
}

bool ReviewManager::Initialize(int winNumber) {
    if (winNumber != 0 || SaveData::SecondAppRateFlg() == 1) return false;
    // Set when the question opens, not when it is answered. From here on both RateCheck and this
    // method return false, whatever the player does with the dialog.
    SaveData::SetSecondAppRateFlg(1);
    LanguageSet();
    if (dialog1) dialog1->SetActive(true);
    return true;
}

void ReviewManager::LanguageSet() {
    const auto set = [](platform::ui::Label* label, const std::string& text) {
        if (label) label->SetText(text);
    };
    switch (Language::NowLanguage) {
        case Language::LANGUAGE::Japanese:
            set(secondRateMeesageText, secondRateMeesageString);
            set(secondRateButtonYText, secondRateButtonYString);
            set(secondRateButtonNoText, secondRateButtonNoString);
            break;
        // RateCheck turns Chinese away, but DialogDebugButton or a direct call of Initialize can
        // still get here with that language, and it then reads the English texts.
        case Language::LANGUAGE::English:
        case Language::LANGUAGE::Chinese:
            set(secondRateMeesageText, secondRateMeesageStringEN);
            set(secondRateButtonYText, secondRateButtonYStringEN);
            set(secondRateButtonNoText, secondRateButtonNoStringEN);
            break;
    }
}

void ReviewManager::DialogPositive1() {
    SetShown(dialog1, false);
    SetShown(rateDialog, true);
}

void ReviewManager::Dialognegative1() {
    SetShown(dialog1, false);
    SetShown(dialog2, true);
}

void ReviewManager::DialogPositive2() {
    // Also covers a missing input field, so the Send call below can read the text without testing
    // the pointer again.
    if (!inputField || inputField->Text().empty()) return;
    SetShown(dialog2, false);
    SetShown(dialog3, true);
    // Feedback that fails on its way is lost: the player has already been thanked.
    QM::FeedBack::FeedBackManager::Send(SaveData::GenerateId(), FeedBackType, inputField->Text(),
                                        platform::Services::Device().appVersion);
}

void ReviewManager::Dialognegative2() { SetShown(dialog2, false); }

void ReviewManager::DialogPositive3() { SetShown(dialog3, false); }

void ReviewManager::DialogDebugButton() {
    if (!GameController::IsDebug) return;
    // Does by hand what Initialize would do, but leaves the asked flag and the counters alone. The
    // question can therefore be opened repeatedly without changing when the real prompt is due.
    LanguageSet();
    SetShown(dialog1, true);
}
