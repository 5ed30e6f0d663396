/*
 * Fetches the settings rows and spreads their fields over ServerSave, the dialog texts and the
 * update prompt. GeneralGet sends the request, and its reply goes through ApplyList, which checks
 * it, passes each row to ApplyRow and then runs the caller's action. Apply enters at the same
 * point with a reply already in hand. ApplyList and ApplyRow are static and get the prompt as a
 * parameter, so a late reply needs no living controller. Row 10 also carries numbers as text,
 * which ParseReal checks before they are stored.
 */
#include "server/settings/GeneralController.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "data/ServerSave.h"
#include "platform/Log.h"
#include "server/settings/General.h"
#include "server/settings/MarketInduction.h"
#include "services/RateDialog.h"
#include "services/ReviewManager.h"

namespace {

// Turns an absent text into an empty one, so a nil field replaces the earlier value instead of
// leaving it in place.
std::string Text(const std::optional<std::string>& text) { return text.value_or(""); }

// The online shuttle speeds of row 10, in the order they are read.
struct RealField {
    const char* name;
    // A pointer to member: it says which text of a row to read and is bound to the actual row in
    // ApplyRow.
    std::optional<std::string> QM::GeneralDto::*text;
    void (*set)(float);
};
// The order matters, because reading stops at the first bad text and the entries after it are not
// set.
constexpr RealField Row10Reals[] = {
    {"OnlineShuttleSpped", &QM::GeneralDto::string1, &ServerSave::SetOnlineShuttleSpped},
    {"OnlineShuttleSppedEnemy", &QM::GeneralDto::string2, &ServerSave::SetOnlineShuttleSppedEnemy},
    {"OnlineShuttleSppedRev", &QM::GeneralDto::string3, &ServerSave::SetOnlineShuttleSppedRev},
    {"OnlineShuttleSpeedDown", &QM::GeneralDto::string4, &ServerSave::SetOnlineShuttleSpeedDown},
};

}  // namespace

void GeneralController::GeneralGet(std::function<void()> receivedAction) {
    // The reply may come after the title screen is gone; the row values are still applied
    // then (they live in the store and statics), only the prompt is left out.
    platform::Handle<GeneralController> self(this);
    // This object may be gone before the reply arrives: GetGeneralList uses no member of it, and
    // the callbacks own what they need.
    QM::General general;
    general.GetGeneralList(
        [self, receivedAction = std::move(receivedAction)](std::shared_ptr<QM::GeneralJson> reply) {
            GeneralController* controller = self.Get();
            ApplyList(reply, receivedAction, controller ? controller->marketInduction : nullptr);
        },
        [] { platform::Log::Error(FailureLog); });
}

bool GeneralController::Apply(const std::shared_ptr<QM::GeneralJson>& reply,
                              const std::function<void()>& receivedAction) {
    return ApplyList(reply, receivedAction, marketInduction);
}

bool GeneralController::ApplyList(const std::shared_ptr<QM::GeneralJson>& reply,
                                  const std::function<void()>& receivedAction, MarketInduction* prompt) {
    // A missing reply, a nil list and an empty list all stop here, before any value is touched and
    // without running receivedAction. A list holding only nil rows is not empty, so it passes and
    // returns true.
    if (!reply || !reply->generalList || reply->generalList->empty()) return false;
    const auto& rows = *reply->generalList;
    // Only the first row's time is logged. A default time counts as not given and skips the log
    // line, while the rows are applied all the same.
    if (rows.front() && rows.front()->serverDateTime != platform::DateTime{})
        platform::Log::Info(std::string(SuccessLog) + rows.front()->serverDateTime.ToText());
    // Rows are applied in the order received, so if a number comes twice the later row overwrites
    // the earlier one.
    for (const auto& row : rows) {
        // A nil row carries no id: nothing to apply.
        if (row) ApplyRow(*row, prompt);
    }
    // Runs after the loop, so the action sees the values of the whole reply and not a half-applied
    // set.
    if (receivedAction) receivedAction();
    return true;
}

void GeneralController::ApplyRow(const QM::GeneralDto& row, MarketInduction* prompt) {
    switch (row.id) {
        case 1:
            if (prompt) {
                prompt->DataSet(Text(row.string1), Text(row.string2), Text(row.string3), Text(row.string4),
                                         row.int1, row.int2);
            } else {
                // Without a prompt on the screen the same six values go to the static StoreData,
                // so row 1 is not lost.
                MarketInduction::StoreData(Text(row.string1), Text(row.string2), Text(row.string3),
                                           Text(row.string4), row.int1, row.int2);
            }
            break;
        case 2:
            ServerSave::RateDialogUse = row.int1;
            ServerSave::RateDialogShowCount = row.int2;
            RateDialog::TitleStringJP = Text(row.string1);
            RateDialog::MessageStringJP = Text(row.string2);
            RateDialog::RateButtonStringJP = Text(row.string3);
            // The five texts hold three JP and two US ones, so this row brings no US button text;
            // row 4 is laid out the same way.
            RateDialog::TitleStringUS = Text(row.string4);
            RateDialog::MessageStringUS = Text(row.string5);
            break;
        case 3:
            ReviewManager::secondRateMeesageString = Text(row.string1);
            ReviewManager::secondRateButtonYString = Text(row.string2);
            ReviewManager::secondRateButtonNoString = Text(row.string3);
            ReviewManager::secondRateMeesageStringEN = Text(row.string4);
            ReviewManager::secondRateButtonYStringEN = Text(row.string5);
            break;
        case 4:
            ServerSave::TitleRateDialogUse = row.int1;
            ServerSave::TitleRateDialogShowCount = row.int2;
            RateDialog::TitleTitleStringJP = Text(row.string1);
            RateDialog::TitleMessageStringJP = Text(row.string2);
            RateDialog::TitleRateButtonStringJP = Text(row.string3);
            RateDialog::TitleTitleStringUS = Text(row.string4);
            RateDialog::TitleMessageStringUS = Text(row.string5);
            break;
        case 5:
            ServerSave::SetServerUrlButtonUse2(row.int1);
            ServerSave::SetServerButtonTitleString2(Text(row.string1));
            ServerSave::SetServerButtonUrlString2(Text(row.string2));
            ServerSave::SetServerButtonTitleStringEN2(Text(row.string3));
            break;
        case 6:
            ServerSave::SetAdInterstitialPlayCount(row.int1);
            ServerSave::SetResultBoostParcentReward(row.int2);
            ServerSave::SetResultBoostTodayLimit(row.int3);
            ServerSave::SetAdBannerActive(row.int4);
            break;
        case 7:
            ServerSave::SetDiamondRingParcentPoint(row.int1);
            ServerSave::SetDiamondRingParcentReward(row.int2);
            ServerSave::SetDiamondRingMinGetDiamont(row.int3);
            ServerSave::SetDiamondRingMaxGetDiamont(row.int4);
            ServerSave::SetDiamondRingVideoInsCount(row.int5);
            break;
        case 8:
            ServerSave::SetBoardChangeTime(row.int1);
            ServerSave::SetBoardUseDiamoneMinute(row.int2);
            break;
        case 9: ServerSave::SetRankingActive(row.int1); break;
        case 10: {
            // The integers are stored before any speed is parsed, so a bad speed text cannot hold
            // them back.
            ServerSave::SetOnlineLifeMax(row.int1);
            ServerSave::SetOnlineLifeRecoveryTime(row.int2);
            ServerSave::SetOnlineLifeUseCount(row.int3);
            ServerSave::SetOnlineReport(row.int4);
            // With the texts "1.5", "2", "x" and "3", the first two speeds are stored, "x" is
            // logged, and "3" is never read.
            for (const RealField& field : Row10Reals) {
                std::string error;
                const std::optional<float> value = ParseReal(row.*field.text, error);
                if (!value) {
                    // The speeds after a bad one keep their values; the later rows still apply.
                    platform::Log::Error(std::string(field.name) + ": " + error);
                    // Leaves only the loop over the speeds; the break after the loop ends the
                    // case.
                    break;
                }
                field.set(*value);
            }
            break;
        }
        case 11:
            ServerSave::SetOnlineAntennaActive(row.int1);
            ServerSave::SetOnlineTelopActive(row.int2);
            ServerSave::SetOnlineTelopCount(row.int3);
            ServerSave::SetOnlineLagTimeCheckCount(row.int4);
            ServerSave::SetOnlineLagTimeAddArray(Text(row.string1));
            break;
        case 12:
            ServerSave::SetOnlineLifeVideoDailyMax(row.int1);
            ServerSave::SetOnlineLifeVideoRecoveryValue(row.int2);
            ServerSave::SetOnlineLifeRecoveryUseDiamond(row.int3);
            break;
        // A row with an unknown number is passed over without a log line, and the loop goes on
        // with the next row.
        default: break;
    }
}

// Empty parts are kept, so positions stay meaningful: "a@@b" gives "a", "" and "b", and "a@" gives
// "a" and "".
std::vector<std::string> GeneralController::CommontSplitter(const std::optional<std::string>& text) {
    std::vector<std::string> parts;
    if (!text || text->empty()) return parts;
    const std::string_view split = SplitChar;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text->find(split, from);
        parts.push_back(text->substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        // After a separator at the very end, from equals the text's length. That is still a valid
        // start for substr, which then yields the last, empty part.
        from = at + split.size();
    }
}

// On refusal the reason is written to error and no value is returned; on success error is left as
// it was.
std::optional<float> GeneralController::ParseReal(const std::optional<std::string>& text, std::string& error) {
    if (!text) {
        error = "the text is absent";
        return std::nullopt;
    }
    // A view is trimmed instead of the text itself, so the messages below can quote the text as it
    // came.
    std::string_view s = *text;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // from_chars does not accept a leading plus sign, so one is removed here: "+2.5" is read as
    // 2.5.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float value = 0.0f;
    // from_chars reads the plain decimal form with "." whatever the process locale says.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // Comparing end with the end of the text refuses trailing characters: "1.5x" stops at the x. A
    // well-formed but too large "1e99" is consumed whole and goes on to the range check.
    if (s.empty() || ec == std::errc::invalid_argument || end != s.data() + s.size()) {
        error = "\"" + *text + "\" is not a number";
        return std::nullopt;
    }
    // from_chars also reads "inf" and "nan" without an error, so the finite check is what keeps
    // them out of the stored speeds.
    if (ec == std::errc::result_out_of_range || !std::isfinite(value)) {
        error = "\"" + *text + "\" is out of range";
        return std::nullopt;
    }
    return value;
}
