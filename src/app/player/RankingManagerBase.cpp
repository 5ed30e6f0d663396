/*
 * Builds a fixed set of ranking rows once and refills it for each list shown. Start runs the
 * virtual Initialize directly when a name is stored, or hands it to the name dialog to run later.
 * Initialize creates the rows, and RankingSet then writes a list into them from the top. The last
 * row is meant for the player, and LastNodeSet decides after each fill whether it appears.
 * RankingSet therefore needs the rows to exist already.
 */
#include "app/player/RankingManagerBase.h"

#include <string>
#include <string_view>

#include "app/MainManager.h"
#include "app/menus/MenuScreenKit.h"
#include "app/player/TemplateCopy.h"
#include "data/SaveData.h"
#include "data/SceneChange.h"
#include "online/lobby/NameDialog.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace {

// Searches depth first in child order and tests a child before its own descendants, so the first
// match on that path wins. The starting transform itself is not tested.
platform::GameObject* FindDescendant(platform::Transform& t, std::string_view name) {
    for (int i = 0; i < t.ChildCount(); ++i) {
        platform::Transform* child = t.GetChild(i);
        if (child->GetGameObject().Name() == name) return &child->GetGameObject();
        if (platform::GameObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

void SetShown(const platform::Handle<platform::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void RankingManagerBase::Start() {
    // Clears the title's "new" mark of the rankings.
    SaveData::SetRankingFirstCheck(1);
    NameDialog* dialog = nameDialog.Get();
    // The name dialog's own close button, when the screen did not name one.
    if (!nameChangeCloseButton && dialog) nameChangeCloseButton = FindDescendant(dialog->GetTransform(), "CloseButton");
    // Without a dialog there is no way to ask for a name, so the screen starts anyway.
    if (!SaveData::UserName().empty() || !dialog) {
        Initialize();
        return;
    }
    // Hidden while a first name is asked for, so this button cannot close the prompt.
    SetShown(nameChangeCloseButton, false);
    platform::Handle<RankingManagerBase> self(this);
    dialog->NameDialogActive(
        [self] {
            if (RankingManagerBase* screen = self.Get()) screen->Initialize();
        },
        [self] {
            RankingManagerBase* screen = self.Get();
            if (!screen) return;
            for (auto& row : screen->rankingNodeList)
                if (RankingNode* node = row.Get()) node->NodeUpdate();
        });
}

void RankingManagerBase::Initialize() {
    NodeIns();
    SetShown(nameChangeCloseButton, false);
}

// Fills rankingNodeList, whose order is the ranking order: the special top rows first, then copies
// of the template. It appends without clearing, so a second call would add the top rows again.
void RankingManagerBase::NodeIns() {
    for (auto& top : rankingTopNode) {
        RankingNode* node = top.Get();
        if (!node) continue;
        rankingNodeList.push_back(top);
        node->GetGameObject().SetActive(false);
    }
    RankingNode* original = originalRankingNode.Get();
    if (!original) return;
    platform::GameObject& templateObject = original->GetGameObject();
    templateObject.SetActive(true);
    // The extra one is the player's row. With the default 100 and three top rows, 98 copies are
    // made, named RankingNode3 to RankingNode100.
    while (static_cast<int>(rankingNodeList.size()) < rankingMaxCount + 1) {
        platform::GameObject* copy =
            TemplateCopy(templateObject, rankingNodePrefab, "RankingNode" + std::to_string(rankingNodeList.size()));
        auto* node = copy ? copy->GetComponent<RankingNode>() : nullptr;
        // A failed copy ends the loop, which would otherwise never reach its count.
        if (!node) break;
        // Hidden until a list fills it, so a list that never comes shows no empty rows.
        copy->SetActive(false);
        rankingNodeList.emplace_back(node);
    }
    templateObject.SetActive(false);
}

void RankingManagerBase::RankingSet(const RankingList& list, const std::shared_ptr<RankingDto2>& ownRecord, int pointType) {
    SetShown(rankingScrollRect, false);
    // Every row is hidden first, so a shorter list leaves no rows of the previous one showing.
    for (auto& row : rankingNodeList)
        if (RankingNode* node = row.Get()) node->GetGameObject().SetActive(false);
    bool inside = false;
    if (list) {
        for (std::size_t i = 0; i < list->size() && i < rankingNodeList.size(); ++i) {
            const std::shared_ptr<RankingDto2>& entry = (*list)[i];
            RankingNode* node = rankingNodeList[i].Get();
            // A missing entry leaves its row hidden, and later entries keep their own positions.
            if (!node || !entry) continue;
            const bool own = entry->myData == 1;
            inside = inside || own;
            node->Initialize(entry, static_cast<int>(i), own, pointType, false);
            node->GetGameObject().SetActive(true);
        }
    }
    // Must follow the loop: only then is it known whether the player is among the ranked entries.
    LastNodeSet(inside, ownRecord, pointType);
    SetShown(rankingScrollRect, true);
}

// Settles the player's row in three cases. A record that is not in the list is shown here.
// Otherwise a player with a GenerateId gets no extra row, being either ranked above or without a
// record. With an empty GenerateId the row is shown in any case, from the record if there is one.
void RankingManagerBase::LastNodeSet(bool rankingInUser, const std::shared_ptr<RankingDto2>& ownRecord, int pointType) {
    RankingNode* last = rankingNodeList.empty() ? nullptr : rankingNodeList.back().Get();
    if (!last) return;
    const int index = static_cast<int>(rankingNodeList.size()) - 1;
    if (ownRecord && !rankingInUser) {
        last->Initialize(ownRecord, index, true, pointType, true);
        last->GetGameObject().SetActive(true);
    } else if (!SaveData::GenerateId().empty()) {
        last->GetGameObject().SetActive(false);
    } else {
        std::shared_ptr<RankingDto2> record = ownRecord;
        // Stands in for the missing record, so the row can still show the stored name.
        if (!record) record = std::make_shared<RankingDto2>(SaveData::UserName(), 0, 1, 0, 0);
        last->Initialize(record, index, true, pointType, true);
        last->GetGameObject().SetActive(true);
    }
}

void RankingManagerBase::NameChange() {
    if (NameDialog* dialog = nameDialog.Get()) dialog->NameChange();
}

// Recording the back scene needs a MainManager, but the fade to the title is requested either way.
void RankingManagerBase::TitleMove() {
    if (MainManager* root = MainManager::Instance()) root->backSceneName = SceneName::Title;
    SceneChange::FadeInOut(SceneName::Title);
}

void RankingManagerBase::ShowCommunicationFailure() { SetShown(communicationFailureDialog, true); }

void RankingManagerBase::CloseCommunicationFailure() { MenuScreenKit::CloseDialog(communicationFailureDialog.Get()); }
