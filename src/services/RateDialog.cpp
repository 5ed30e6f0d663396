#include "services/RateDialog.h"

#include "platform/StaticState.h"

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
    TitleTitleStringJP = ReviewJP;
    TitleMessageStringJP = MessageJP;
    TitleRateButtonStringJP = RateJP;
    TitleTitleStringUS = ReviewUS;
    TitleMessageStringUS = MessageUS;
    TitleRateButtonStringUS = RateUS;
}
