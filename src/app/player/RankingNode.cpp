/*
 * Draws one ranking record on a row's labels and pictures. Initialize stores the record together
 * with the display choices, and Fill turns that stored state into text and sprites; NodeUpdate
 * runs the same Fill again, so a refresh needs no new record. Each widget is reached through its
 * handle and skipped when the handle is empty, so a row that lacks one still fills the rest.
 */
#include "app/player/RankingNode.h"

#include <string>

#include "data/Localization.h"
#include "data/ModelInfomation.h"
#include "data/SaveData.h"
#include "data/TextFormat.h"
#include "online/lobby/GradeManager.h"
#include "platform/GameObject.h"

void RankingNode::Initialize(std::shared_ptr<RankingDto2> dto, int number, bool isUser, int type, bool withoutRank) {
    // A null record leaves the row as it was, with any earlier record and text still in place.
    if (!dto) return;
    rankingDto = std::move(dto);
    // Counted from zero: 0 is drawn as "1th", 11 as "12th".
    nodeNum = number;
    user = isUser;
    pointType = type;
    notRanking = withoutRank;
    Fill();
}

void RankingNode::NodeUpdate() {
    if (GetGameObject().ActiveInHierarchy() && rankingDto) Fill();
}

void RankingNode::Fill() {
    // Dereferenced without a check: Initialize and NodeUpdate both make sure of the record before
    // calling.
    const RankingDto2& dto = *rankingDto;
    // Every rank reads "th", the first three too.
    if (auto* label = numberText.Get()) label->SetText(notRanking ? "-----" : std::to_string(nodeNum + 1) + "th");
    // Labels draw their text as it is: a name from the server is never read as markup.
    if (auto* label = nameText.Get()) label->SetText(user ? SaveData::UserName() : dto.user_name.value_or(""));
    // With getpoint 1500, type 0 reads "1500pt"; any other type puts 1500 into the localized text
    // "263", which the record screen also uses for the rate.
    if (auto* label = pointText.Get()) {
        label->SetText(pointType == 0 ? std::to_string(dto.getpoint) + "pt"
                                      : TextFormat::Format(Localization::GetText("263"), dto.getpoint));
    }
    if (auto* mark = userIcon.Get()) mark->SetActive(user);
    const ModelInfomation* catalogue = ModelInfomation::Instance();
    if (auto* picture = userImageIcon.Get()) picture->SetSprite(catalogue ? catalogue->GetUserIcon(dto.icon) : std::string());
    if (auto* picture = gradeIcon.Get()) {
        const int grade = GradeManager::GetGradeFromCountWin(dto.count_win).id;
        picture->SetSprite(catalogue ? catalogue->GetGradeIcon(grade) : std::string());
    }
}
