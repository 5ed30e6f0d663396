/*
 * One picker cell, which does not mark itself when tapped: it reports its number to the manager,
 * and the manager switches the pick frame on every cell, so the previous one loses it.
 */
#include "app/player/UserIconSetNode.h"

#include "app/player/UserIconManager.h"
#include "platform/GameObject.h"

void UserIconSetNode::Initialize(const std::string& iconSprite, bool setFrameActive, int number) {
    SetFrameActive(setFrameActive);
    // A fresh cell starts unpicked, even the icon in use.
    SelectFrameActive(false);
    if (auto* picture = icon.Get()) picture->SetSprite(iconSprite);
    nodeNum = number;
}

void UserIconSetNode::IconSelect() {
    if (UserIconManager* manager = userIconManager.Get()) manager->SelectIconNumChange(nodeNum);
}

void UserIconSetNode::SelectFrameActive(bool active) {
    if (auto* frame = selectFrame.Get()) frame->SetActive(active);
}

void UserIconSetNode::SetFrameActive(bool active) {
    if (auto* frame = setFrame.Get()) frame->SetActive(active);
}
