/*
 * Opens the entry's level group through the manager, passing its own label text, then hides the
 * drop-down.
 */
#include "app/freebattle/FreeLevelGroupNode.h"

#include "app/freebattle/FreeBattleManager.h"

void FreeLevelGroupNode::GroupSelect() {
    if (FreeBattleManager* manager = freeBattleManager.Get())
        manager->LevelGroupSelect(groupNumber, levelText ? levelText->Text() : std::string());
    if (platform::GameObject* list = dropDown.Get()) list->SetActive(false);
}
