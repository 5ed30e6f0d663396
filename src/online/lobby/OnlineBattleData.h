#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

// One row of the online battle history: rates, names, icons, the score of each game, the
// games won, how long ago and, for a match that did not end normally, the reason beside the
// loser.
class OnlineBattleData : public platform::Component {
public:
    platform::Handle<platform::ui::Label> userRate;
    platform::Handle<platform::ui::Label> enemyRate;
    platform::Handle<platform::ui::Label> userName;
    platform::Handle<platform::ui::Label> enemyName;
    platform::Handle<platform::ui::Picture> userIcon;
    platform::Handle<platform::ui::Picture> enemyIcon;
    platform::Handle<platform::ui::Picture> userGradeIcon;
    platform::Handle<platform::ui::Picture> enemyGradeIcon;
    platform::Handle<platform::ui::Label> userGameCount;
    platform::Handle<platform::ui::Label> enemyGameCount;
    std::vector<platform::Handle<platform::ui::Label>> setScores;
    // 0: the winner's games-won count, 1: the loser's.
    std::array<platform::Color, 2> gameCountColors{{{0.90f, 0.30f, 0.25f, 1.0f}, {0.45f, 0.48f, 0.52f, 1.0f}}};
    platform::Handle<platform::ui::Label> timeText;
    platform::Handle<platform::ui::Label> playerIssueReason;
    platform::Handle<platform::ui::Label> enemyIssueReason;

    // Fills the row from the split fields of a stored line; throws on a field that does not
    // parse or too few fields (the caller hides the row).
    void Initialize(const std::vector<std::string>& fields);
    void SetScore(const std::string& userScores, const std::string& enemyScores);
    void SetGameCount(const std::string& winners);
    void TimeCheck(const std::string& endTime);

    // The age text of a match that ended the given seconds ago.
    static std::string AgeText(double seconds);
    // The reason text of an end type.
    static std::string ReasonText(int endType);
};
