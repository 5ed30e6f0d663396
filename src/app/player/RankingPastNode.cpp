/*
 * Labels a past season's button and passes a press on to the ranking manager. The press sends the
 * date and number that Initialize stored, so Initialize has to run first for the request to name
 * the right season.
 */
#include "app/player/RankingPastNode.h"

#include <string>

#include "app/player/OnlineRankingManager.h"
#include "data/Localization.h"
#include "data/TextFormat.h"

void RankingPastNode::Initialize(platform::DateTime date, int seasonCount, int number, OnlineRankingManager* manager) {
    setDate = date;
    nodeNum = number;
    onlineRankingManager = manager;
    if (auto* label = dayText.Get()) {
        const std::string season = std::to_string(seasonCount);
        const std::string year = std::to_string(date.Year());
        const std::string month = std::to_string(date.Month());
        label->SetText(TextFormat::Format(Localization::GetText("257"), {season, year, month}));
    }
}

void RankingPastNode::GetCheckPastRanking() {
    // Goes through the handle, so a press does nothing when there is no manager to ask.
    if (OnlineRankingManager* manager = onlineRankingManager.Get()) manager->GetCheckPastRanking(setDate, nodeNum);
}
