/*
 * Holds the rating dialog's texts and carries out its three answers. Twelve static strings cover
 * two screens, two languages and three labels; ResetStatics loads them with the built-in texts,
 * and TextSet copies the fitting three into the labels when the dialog is first enabled. Each
 * answer writes to SaveData, saves the store and then hides the dialog's object, so the answer is
 * stored before anything else happens.
 */
#include "services/RateDialog.h"

#include "data/Language.h"
#include "data/SaveData.h"
#include "platform/GameObject.h"
#include "platform/Services.h"
#include "platform/StaticState.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Label.h"
#include "services/ReviewManager.h"

namespace {

const bool g_registered = platform::StaticState::Register([] { RateDialog::ResetStatics(); });

constexpr const char* ReviewJP = "レビューのお願い";
constexpr const char* ReviewUS = "Review";
constexpr const char* MessageJP =
    "少しでもよいアプリになるように\n日々改善をおこなっております。\n★５レビューで応援して頂けると\n開発者一同、大変励みになります";
constexpr const char* MessageUS = "Are you playing to enjoy? Please give an evaluation if it is good.";
constexpr const char* RateJP = "評価";
constexpr const char* RateUS = "Rate";

}  // namespace

// These definitions must stay above g_filled: dynamic initialisation within one source file runs
// in order of definition, and g_filled's initializer already assigns to the strings.
std::string RateDialog::TitleStringJP;
std::string RateDialog::MessageStringJP;
std::string RateDialog::RateButtonStringJP;
std::string RateDialog::TitleStringUS;
std::string RateDialog::MessageStringUS;
std::string RateDialog::RateButtonStringUS;
std::string RateDialog::TitleTitleStringJP;
std::string RateDialog::TitleMessageStringJP;
std::string RateDialog::TitleRateButtonStringJP;
std::string RateDialog::TitleTitleStringUS;
std::string RateDialog::TitleMessageStringUS;
std::string RateDialog::TitleRateButtonStringUS;

namespace {
// Filled before main, so the texts stand even before the first reset.
const bool g_filled = (RateDialog::ResetStatics(), true);
}  // namespace

void RateDialog::ResetStatics() {
    (void)g_registered;
    (void)g_filled;
    TitleStringJP = ReviewJP;
    MessageStringJP = MessageJP;
    RateButtonStringJP = RateJP;
    TitleStringUS = ReviewUS;
    MessageStringUS = MessageUS;
    RateButtonStringUS = RateUS;
    // The title variant starts from the same constants but keeps its own strings, so either
    // variant can be given new text without touching the other.
    TitleTitleStringJP = ReviewJP;
    TitleMessageStringJP = MessageJP;
    TitleRateButtonStringJP = RateJP;
    TitleTitleStringUS = ReviewUS;
    TitleMessageStringUS = MessageUS;
    TitleRateButtonStringUS = RateUS;
}

bool RateDialog::IsTitle() { return ReviewManager::IsTitle(); }

void RateDialog::OnEnable() {
    // filled_ is not cleared again in this class. A string or language changed after the first
    // showing reaches the labels only through a direct call of TextSet.
    if (filled_) return;
    filled_ = true;
    TextSet();
}

void RateDialog::TextSet() {
    const bool japanese = Language::NowLanguage == Language::LANGUAGE::Japanese;
    const bool title = IsTitle();
    const auto set = [](platform::ui::Label* label, const std::string& text) {
        if (label) label->SetText(text);
    };
    if (title) {
        set(titleText, japanese ? TitleTitleStringJP : TitleTitleStringUS);
        set(messageText, japanese ? TitleMessageStringJP : TitleMessageStringUS);
        set(rateButtonText, japanese ? TitleRateButtonStringJP : TitleRateButtonStringUS);
    } else {
        set(titleText, japanese ? TitleStringJP : TitleStringUS);
        set(messageText, japanese ? MessageStringJP : MessageStringUS);
        set(rateButtonText, japanese ? RateButtonStringJP : RateButtonStringUS);
    }
}

void RateDialog::Close() { GetGameObject().SetActive(false); }

void RateDialog::RatePositive() {
    SaveData::SetAppRateFlg(1);
    SaveData::SetFirstAppRateFlg(1);
    platform::Services::Store().Save();
    Close();
    // Comes last because opening a page can send the app to the background; by then the answer is
    // saved and the dialog is hidden.
    platform::UrlOpener::Current().Open(SaveData::MarketURL());
}

void RateDialog::RateNegative() {
    // The same flag a rating sets, so AppRateFlg alone says "answered", not which answer. Of the
    // three answers only RatePositive also sets FirstAppRateFlg.
    SaveData::SetAppRateFlg(1);
    platform::Services::Store().Save();
    Close();
}

void RateDialog::RateNeutral() {
    // This is the counter ReviewManager::RateCheck raises outside the title screen. The title
    // screen's own counter keeps its value, even if the dialog was opened there.
    SaveData::SetAppRateCount(0);
    platform::Services::Store().Save();
    Close();
}
