/*
 * Fills one match-length option and passes its tap on. Copying takes two stages: the copy
 * constructor records where the template's frame and label sit, and TakeOwnParts later turns those
 * paths into handles inside the new tree. A tap runs GameTimeSelect, which gives the row and its
 * text to the manager; the manager then calls SelectFrameCheck on its options.
 */
#include "data/FreeGameTimeNode.h"

#include "data/GameTimeManager.h"
#include "data/Localization.h"
#include "data/MstData.h"
#include "data/TextFormat.h"
#include "platform/TreePath.h"
#include "platform/ui/Button.h"

namespace {

using PartPath = std::optional<std::vector<int>>;

// The path from root down to part, or nothing when part lies outside root's tree.
PartPath PathInside(const platform::GameObject& root, const platform::Component* part) {
    if (!part) return std::nullopt;
    return platform::TreePathBelow(root.GetTransform(), &part->GetGameObject().GetTransform());
}

template <typename T>
platform::Handle<T> PartAt(platform::GameObject& root, const std::vector<int>& path) {
    platform::Transform* t = platform::TreePathFind(root.GetTransform(), path);
    return t ? t->GetGameObject().GetComponent<T>() : nullptr;
}

// A reference into the copied tree is resolved once the copy exists; one outside it is kept.
template <typename T>
void CopyPart(const platform::Component& original, const platform::Handle<T>& from, platform::Handle<T>& to,
              PartPath& path) {
    path = PathInside(original.GetGameObject(), from.Get());
    // An empty handle beside a filled path means the part is still to be found; without a path the
    // original's handle is used as it is, even when it is null.
    to = path ? platform::Handle<T>() : from;
}

}  // namespace

// clickListener is left out on purpose of the list and starts at 0, so a copy doesn't try to
// remove a listener id that belongs to the template.
FreeGameTimeNode::FreeGameTimeNode(const FreeGameTimeNode& other)
    : platform::CopyableComponent<FreeGameTimeNode>(other),
      gameTimeManager(other.gameTimeManager),
      dropDown(other.dropDown),
      gameTimeNum(other.gameTimeNum) {
    CopyPart(other, other.selectFrame, selectFrame, framePath);
    CopyPart(other, other.gameTimeTaxt, gameTimeTaxt, labelPath);
}

void FreeGameTimeNode::TakeOwnParts() {
    if (framePath) selectFrame = PartAt<platform::ui::Picture>(GetGameObject(), *framePath);
    if (labelPath) gameTimeTaxt = PartAt<platform::ui::Label>(GetGameObject(), *labelPath);
    // Without paths a further call changes nothing, which matters because both Awake and
    // GameTimeNodeSet call this.
    framePath.reset();
    labelPath.reset();
}

void FreeGameTimeNode::GameTimeNodeSet(int num, GameTimeManager* manager) {
    // The label handle may still be empty if Awake has not run, so the parts are resolved before
    // the text is set.
    TakeOwnParts();
    gameTimeNum = num;
    gameTimeManager = manager;
    const FreeBattleMst& row = MstData::FreeBattleMstAt(num);
    if (gameTimeTaxt) gameTimeTaxt->SetText(TextFormat::Format(Localization::GetText("60"), row.pointCount, row.gameCount));

    if (auto* button = GetComponent<platform::ui::Button>()) {
        // Filling the option again replaces its listener; otherwise one tap would choose twice.
        if (clickListener != 0) button->OnClick().RemoveListener(clickListener);
        platform::Handle<FreeGameTimeNode> self = this;
        clickListener = button->OnClick().AddListener([self] {
            if (self) self->GameTimeSelect();
        });
    }
}

void FreeGameTimeNode::GameTimeSelect() {
    if (gameTimeManager) gameTimeManager->GameTimeSelect(gameTimeNum, gameTimeTaxt ? gameTimeTaxt->Text() : std::string());
    if (dropDown) dropDown->SetActive(false);
}

void FreeGameTimeNode::SelectFrameCheck(int selectGameTimeNum) {
    if (selectFrame) selectFrame->SetEnabled(selectGameTimeNum == gameTimeNum);
}
