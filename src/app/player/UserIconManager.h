#pragma once

#include <memory>
#include <vector>

#include "app/player/UserIconSetNode.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/ui/Picture.h"

// The player's icon and its picker: a grid of every icon of the picture catalogue with the
// icon in use framed and a second frame on the icon picked; confirming stores the pick and
// sends it to the server.
class UserIconManager : public platform::Component {
public:
    platform::Handle<platform::ui::Picture> userIcon;
    platform::Handle<UserIconSetNode> userIconSetNodeOriginal;
    // Builds a cell like the template (copies get their own frames and picture).
    std::shared_ptr<platform::Prefab> userIconSetNodePrefab;
    std::vector<platform::Handle<UserIconSetNode>> userIconSetList;
    int selectIconNum = 0;
    platform::Handle<platform::GameObject> userIconChangeDialog;

    // Rebuilds the grid (the record screen's start).
    void Initialize();
    void SelectIconNumChange(int iconNum);
    // The confirm button.
    void IconSet();
    // The record screen's icon button.
    void OpenDialog();
    void CloseDialog();
};
