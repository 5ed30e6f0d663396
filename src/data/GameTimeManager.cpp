/*
 * Builds the list of match-length options and keeps the chosen row. GameTimeNodeIns reads the row
 * remembered for the mode, copies the template once per table row and then chooses through the
 * option itself, so the first choice takes the same path as a tap: the option's GameTimeSelect
 * calls the manager's, which stores the row, shows its text and updates the frames.
 */
#include "data/GameTimeManager.h"

#include "data/MstData.h"
#include "data/SaveData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

void GameTimeManager::GameTimeNodeIns(bool freeBattle) {
    timeIsFreeBattle = freeBattle;
    selectGameTime = freeBattle ? SaveData::FreeLastSelectGameTime() : SaveData::FrendLastSelectGameTime();
    const int rows = static_cast<int>(MstData::FreeBattleMsts().size());
    // With 3 rows the valid numbers are 0 to 2, so -1 and 3 both fall back to the default.
    if (selectGameTime < 0 || selectGameTime >= rows) {
        // Only a restored or damaged save holds such a number; choosing the default row below
        // also stores it again.
        platform::Log::Error("GameTimeManager: stored match length " + std::to_string(selectGameTime) +
                             " is not in the table; using " + std::to_string(MstData::DefaultFreeBattleMstNumber));
        selectGameTime = MstData::DefaultFreeBattleMstNumber;
    }
    if (!gameTimeNodeOriginal) {
        platform::Log::Error("GameTimeManager: the screen has no template option");
        return;
    }

    platform::GameObject& original = gameTimeNodeOriginal->GetGameObject();
    platform::Transform* parent = original.GetTransform().Parent();
    // The template is on while it is copied and goes off after the last copy, so it doesn't show
    // as an option itself.
    original.SetActive(true);
    for (int i = 0; i < rows; ++i) {
        platform::GameObject* copy = platform::Object::Instantiate(&original, parent);
        copy->GetTransform().SetLocalScale(platform::Vector3::One());
        copy->GetTransform().SetLocalPosition(platform::Vector3{});
        FreeGameTimeNode* node = copy->GetComponent<FreeGameTimeNode>();
        node->GameTimeNodeSet(i, this);
        gameTimeNodes.emplace_back(node);
    }
    original.SetActive(false);

    // Options were added in row order to a list that began empty, so the row number is also the
    // index here. The choice waits until the list is complete because the frames are updated
    // through it.
    if (FreeGameTimeNode* node = gameTimeNodes[static_cast<std::size_t>(selectGameTime)].Get()) node->GameTimeSelect();
}

void GameTimeManager::GameTimeSelect(int gameTimeNum, std::string gameTimeTextSt) {
    selectGameTime = gameTimeNum;
    if (timeIsFreeBattle)
        SaveData::SetFreeLastSelectGameTime(selectGameTime);
    else
        SaveData::SetFrendLastSelectGameTime(selectGameTime);
    if (gameTimeText) gameTimeText->SetText(std::move(gameTimeTextSt));
    for (const auto& node : gameTimeNodes)
        if (node) node->SelectFrameCheck(selectGameTime);
}
