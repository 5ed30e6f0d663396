/*
 * Fills one row of the battle history from the split fields of a stored line. Initialize sets
 * colours, rates, grades, icons and names itself, then hands the scores, the game winners and the
 * end time to their own methods. Bad numbers are handled in two ways: outcome, grade and end type
 * throw, while icons, scores and winners fall back or are skipped. Labels are written as the
 * fields are read, so a throw leaves the row partly filled, and the caller has to deal with it.
 */
#include "online/lobby/OnlineBattleData.h"

#include <cmath>
#include <stdexcept>

#include "app/MainManager.h"
#include "data/Localization.h"
#include "data/ModelInfomation.h"
#include "data/SaveData.h"
#include "data/TextFormat.h"
#include "online/lobby/BattleDataManager.h"
#include "online/match/OnlineNumberText.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace {

// Fields of a stored line.
enum Field { Outcome, UserRate, EnemyRate, UserGrade, EnemyGrade, UserIcon, EnemyIcon, EnemyName,
             // The values are positions in the stored line, so their order must match it. Outcome
             // is 0 and EndTime is 11, which makes 12 fields the minimum; EndType, at 12, is
             // optional.
             UserScores, EnemyScores, Winners, EndTime, EndType, FieldCount };

int Number(const std::string& text, const char* what) {
    std::int32_t value = 0;
    if (!OnlineNumberText::TryParseInt32(text, value)) throw std::invalid_argument(std::string(what) + " is not a number");
    return value;
}

void Show(const platform::Handle<platform::ui::Label>& label, const std::string& text) {
    if (platform::ui::Label* l = label.Get()) l->SetText(text);
}

void Active(const platform::Handle<platform::ui::Label>& label, bool active) {
    if (platform::ui::Label* l = label.Get()) l->GetGameObject().SetActive(active);
}

void Picture(const platform::Handle<platform::ui::Picture>& picture, const std::string& sprite) {
    if (platform::ui::Picture* p = picture.Get()) p->SetSprite(sprite);
}

// Text that is not a number falls back to icon 0 instead of throwing, so a bad icon does not stop
// the row. Without a catalogue the sprite name is empty.
std::string UserIconSprite(const std::string& field) {
    std::int32_t number = 0;
    if (!OnlineNumberText::TryParseInt32(field, number)) number = 0;
    const ModelInfomation* catalogue = ModelInfomation::Instance();
    return catalogue ? catalogue->GetUserIcon(number) : std::string();
}

}  // namespace

void OnlineBattleData::Initialize(const std::vector<std::string>& fields) {
    if (fields.size() < static_cast<std::size_t>(EndTime) + 1) throw std::invalid_argument("too few fields");
    // Only outcome 1 counts as a loss for the player; any other number takes the winning colours.
    const bool lost = Number(fields[Outcome], "outcome") == 1;
    if (platform::ui::Label* l = userGameCount.Get()) l->SetColor(gameCountColors[lost ? 1 : 0]);
    if (platform::ui::Label* l = enemyGameCount.Get()) l->SetColor(gameCountColors[lost ? 0 : 1]);
    Show(userRate, fields[UserRate]);
    Show(enemyRate, fields[EnemyRate]);
    // Both grades are parsed before the catalogue is looked up, so a bad grade throws even when
    // there is no catalogue to draw from.
    const int userGrade = Number(fields[UserGrade], "grade");
    const int enemyGrade = Number(fields[EnemyGrade], "grade");
    if (const ModelInfomation* catalogue = ModelInfomation::Instance()) {
        Picture(userGradeIcon, catalogue->GetGradeIcon(userGrade));
        Picture(enemyGradeIcon, catalogue->GetGradeIcon(enemyGrade));
    }
    Picture(userIcon, UserIconSprite(fields[UserIcon]));
    Picture(enemyIcon, UserIconSprite(fields[EnemyIcon]));
    Show(userName, SaveData::UserName());
    Show(enemyName, fields[EnemyName]);
    SetScore(fields[UserScores], fields[EnemyScores]);
    SetGameCount(fields[Winners]);
    TimeCheck(fields[EndTime]);
    if (fields.size() > static_cast<std::size_t>(EndType)) {
        // Both labels are hidden first, so a reason from an earlier fill cannot stay on the side
        // that won this time.
        Active(playerIssueReason, false);
        Active(enemyIssueReason, false);
        const std::string reason = ReasonText(Number(fields[EndType], "end type"));
        // The reason appears on the loser's side: the player's label when outcome is 1, otherwise
        // the enemy's.
        const platform::Handle<platform::ui::Label>& loser = lost ? playerIssueReason : enemyIssueReason;
        Show(loser, reason);
        Active(loser, true);
    }
}

void OnlineBattleData::SetScore(const std::string& userScores, const std::string& enemyScores) {
    const std::vector<std::string> user = OnlineNumberText::SplitFields(userScores, BattleDataManager::secondSplitChar);
    const std::vector<std::string> enemy = OnlineNumberText::SplitFields(enemyScores, BattleDataManager::secondSplitChar);
    for (std::size_t game = 0; game < setScores.size(); ++game) {
        platform::ui::Label* label = setScores[game].Get();
        if (!label) continue;
        std::int32_t mine = 0, theirs = 0;
        // A game is shown only when both sides have a readable score for it, and never past the
        // third. User scores 11 and 8 against 5 and 11 give "11 - 5" and "8 - 11", and the third
        // label is hidden.
        const bool shown = game < 3 && game < user.size() && game < enemy.size() &&
                           OnlineNumberText::TryParseInt32(user[game], mine) &&
                           OnlineNumberText::TryParseInt32(enemy[game], theirs);
        label->GetGameObject().SetActive(shown);
        if (shown) label->SetText(TextFormat::Format("{0} - {1}", mine, theirs));
    }
}

void OnlineBattleData::SetGameCount(const std::string& winners) {
    int mine = 0, theirs = 0;
    // An empty field skips the loop, so both counts show 0.
    if (!winners.empty()) {
        for (const std::string& part : OnlineNumberText::SplitFields(winners, BattleDataManager::secondSplitChar)) {
            std::int32_t who = 0;
            if (!OnlineNumberText::TryParseInt32(part, who)) {
                platform::Log::Error(part + "をゲームカウントを変換に失敗");
                // An unreadable part is logged and counts for neither side; the rest are still
                // counted. Parts 0, 1, 0 give 2 games to the player and 1 to the enemy.
                continue;
            }
            (who == 0 ? mine : theirs) += 1;
        }
    }
    Show(userGameCount, std::to_string(mine));
    Show(enemyGameCount, std::to_string(theirs));
}

// Shows only the largest unit that is not zero. For 7,325 seconds days is 0 and hours is 2, so the
// text says 2 hours and the remaining 2 minutes 5 seconds are dropped.
std::string OnlineBattleData::AgeText(double seconds) {
    const long long whole = static_cast<long long>(std::trunc(seconds));
    const long long days = whole / 86'400;
    const long long hours = whole / 3'600 % 24;
    const long long minutes = whole / 60 % 60;
    const long long rest = whole % 60;
    const auto text = [](const char* key, long long value) {
        return TextFormat::Format(Localization::GetText(key), {std::to_string(value)});
    };
    if (days > 0) return text("235", days);
    if (hours > 0) return text("232", hours);
    if (minutes > 0) return text("233", minutes);
    return text("234", rest);
}

void OnlineBattleData::TimeCheck(const std::string& endTime) {
    const std::optional<platform::DateTime> ended = platform::DateTime::Parse(endTime);
    // Runs after scores and counts are set, so a bad end time throws with those already on screen.
    if (!ended) throw std::invalid_argument("end time does not parse");
    platform::DateTime now;
    if (MainManager* root = MainManager::Instance()) {
        now = root->GetNowDateTime();
    } else {
        now = platform::Services::Clock().Now();
    }
    Show(timeText, AgeText(now.SecondsSince(*ended)));
}

// End types outside 1 to 4 give an empty text, so Initialize then shows a blank reason label.
std::string OnlineBattleData::ReasonText(int endType) {
    if (endType == 3 || endType == 4) return Localization::GetText("210");
    if (endType == 1 || endType == 2) return Localization::GetText("236");
    return {};
}
