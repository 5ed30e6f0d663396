/*
 * Fills one row of the board list from a board record: the mission and CPU records are looked up
 * by id, then written to the labels and pictures, skipping a widget that is not wired.
 * SelectButton reports the row number to the manager and leaves the frame alone; SetSelected is
 * what switches it.
 */
#include "app/board/BattleBoardSelectNode.h"

#include "app/board/BattleBoardSelectManager.h"
#include "data/Language.h"
#include "data/Localization.h"
#include "data/ModelInfomation.h"
#include "data/MstData.h"
#include "data/TextFormat.h"
#include "match/modes/GimmickCheck.h"
#include "platform/Log.h"

namespace {

// The picture at the number, or nothing for a number outside the pictures.
const std::string* SpriteAt(const std::vector<std::string>& sprites, int index) {
    // With 3 pictures, 0 to 2 are accepted, while 3 and -1 give nullptr. The result points into
    // the caller's vector, so it holds only while that vector is unchanged.
    if (index < 0 || index >= static_cast<int>(sprites.size())) return nullptr;
    return &sprites[static_cast<std::size_t>(index)];
}

}  // namespace

void BattleBoardSelectNode::Initialize(const BoardMst& board, int rowNumber, bool chosen) {
    // Only the address is kept, so the record must outlive its use through GetBoardMst.
    boardMst = &board;
    nodeNum = rowNumber;
    boardMissionMst = &MstData::GetBoardMissionMstFromId(board.boardMissionId);
    cpuMst = &MstData::GetCpuMstFromId(board.cpuId);
    if (auto* label = missionDetailText.Get()) {
        switch (Language::NowLanguage) {
            case Language::LANGUAGE::Japanese: label->SetText(boardMissionMst->missionTextJp); break;
            case Language::LANGUAGE::English: label->SetText(boardMissionMst->missionTextEn); break;
            case Language::LANGUAGE::Chinese: label->SetText(boardMissionMst->missionTextCn); break;
            // Another language leaves the label's text as it was.
            default: break;
        }
    }
    if (auto* label = gimmickDetailText.Get()) label->SetText(GimmickCheck::GetGimmickName(board.gimmickNum));
    if (auto* icon = gimmickIcon.Get()) {
        if (const std::string* sprite = SpriteAt(gimmickSprite, board.gimmickNum)) icon->SetSprite(*sprite);
    }
    if (auto* icon = racketIcon.Get()) {
        if (const ModelInfomation* catalogue = ModelInfomation::Instance()) icon->SetSprite(catalogue->GetRacketSprite(cpuMst->racketId));
    }
    // The id doubles as the level shown: id 12 reads "Lv.12".
    if (auto* label = cpuLevelText.Get()) label->SetText("Lv." + std::to_string(cpuMst->id));
    if (auto* label = gameTimeText.Get())
        label->SetText(TextFormat::Format(Localization::GetText("201"), board.pointCount, board.gameCount));
    // Unlike a missing gimmick picture, which is passed over silently, a missing reward picture is
    // logged.
    if (const std::string* sprite = SpriteAt(rewardSprites, board.rewardNum)) {
        if (auto* icon = rewardIcon.Get()) icon->SetSprite(*sprite);
    } else {
        platform::Log::Error("報酬画像が入っていない");
    }
    if (auto* label = rewardVolumeText.Get()) label->SetText(std::to_string(board.rewardVolume));
    SetSelected(chosen);
}

void BattleBoardSelectNode::SelectButton() {
    if (BattleBoardSelectManager* manager = battleBoardSelectManager.Get()) manager->BoardSelect(nodeNum);
}

void BattleBoardSelectNode::SetSelected(bool chosen) {
    if (platform::GameObject* frame = selectFrame.Get()) frame->SetActive(chosen);
}
