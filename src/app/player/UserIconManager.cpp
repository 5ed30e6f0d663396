/*
 * Fills the icon picker from the picture catalogue and carries a pick through to the save data and
 * the server. A tapped cell calls SelectIconNumChange, which only moves the pick; IconSet then
 * stores it, repaints the profile picture and starts the send.
 */
#include "app/player/UserIconManager.h"

#include <string>

#include "app/menus/MenuScreenKit.h"
#include "app/player/TemplateCopy.h"
#include "data/ModelInfomation.h"
#include "data/SaveData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "server/RedezorivUser.h"

namespace {

// Gives an empty name when there is no catalogue, so callers need no check of their own.
std::string IconSprite(int number) {
    const ModelInfomation* catalogue = ModelInfomation::Instance();
    return catalogue ? catalogue->GetUserIcon(number) : std::string();
}

}  // namespace

void UserIconManager::Initialize() {
    const ModelInfomation* catalogue = ModelInfomation::Instance();
    if (!catalogue) platform::Log::Error("UserIconManager: no picture catalogue; the icon grid stays empty");
    const int count = catalogue ? catalogue->GetUserIconLength() : 0;
    // A negative stored number counts as icon 0: with -1 the first cell gets the set frame and the
    // pick starts there.
    int current = SaveData::OnlineUserIconNum();
    if (current < 0) current = 0;
    selectIconNum = current;

    // Cells of an earlier run are destroyed before the list is cleared, since the list holds the
    // handles needed to find them; otherwise a second run would leave the old cells in the grid.
    for (auto& cell : userIconSetList) {
        if (UserIconSetNode* node = cell.Get()) platform::Object::Destroy(&node->GetGameObject());
    }
    userIconSetList.clear();

    if (UserIconSetNode* original = userIconSetNodeOriginal.Get()) {
        platform::GameObject& templateObject = original->GetGameObject();
        templateObject.SetActive(true);
        for (int n = 0; n < count; ++n) {
            platform::GameObject* copy = TemplateCopy(templateObject, userIconSetNodePrefab, "UserIconCell" + std::to_string(n));
            auto* node = copy ? copy->GetComponent<UserIconSetNode>() : nullptr;
            if (!node) continue;
            node->userIconManager = this;
            node->Initialize(IconSprite(n), n == current, n);
            userIconSetList.emplace_back(node);
        }
        templateObject.SetActive(false);
    }
    if (auto* picture = userIcon.Get()) picture->SetSprite(IconSprite(current));
}

void UserIconManager::SelectIconNumChange(int iconNum) {
    selectIconNum = iconNum;
    for (std::size_t i = 0; i < userIconSetList.size(); ++i) {
        if (UserIconSetNode* node = userIconSetList[i].Get()) node->SelectFrameActive(static_cast<int>(i) == iconNum);
    }
}

void UserIconManager::IconSet() {
    // Until here the pick lived only in selectIconNum, so closing the dialog without confirming
    // leaves the saved icon unchanged.
    SaveData::SetOnlineUserIconNum(selectIconNum);
    if (auto* picture = userIcon.Get()) picture->SetSprite(IconSprite(selectIconNum));
    for (std::size_t i = 0; i < userIconSetList.size(); ++i) {
        if (UserIconSetNode* node = userIconSetList[i].Get()) node->SetFrameActive(static_cast<int>(i) == selectIconNum);
    }
    CloseDialog();
    // Marked as not sent until the server confirms, so a failed or skipped send is sent again
    // by the title's icon check instead of the server keeping the old icon.
    SaveData::SetIconDataSend(0);
    QM::RedezorivUser::IconUpdate([](auto) { SaveData::SetIconDataSend(1); });
}

void UserIconManager::OpenDialog() {
    if (auto* dialog = userIconChangeDialog.Get()) dialog->SetActive(true);
}

void UserIconManager::CloseDialog() { MenuScreenKit::CloseDialog(userIconChangeDialog.Get()); }
