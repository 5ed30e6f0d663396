#pragma once

#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "server/content/PresentJson.h"

namespace platform {
class GameObject;
namespace ui {
class Picture;
}
}  // namespace platform

namespace QM {
class Present;
}

class GiftIndex;

// The present box: the gift tab lists the presents still to take, each row with a claim
// button; the record tab lists the ones taken. Rows are copies of a hidden template, 105 units
// apart; the new-present marks follow the first unclaimed row.
class GiftWinodw : public platform::Component {
public:
    static constexpr const char* LeftLog = "<color=yellow>途中で遷移した</color>";
    static constexpr platform::Color Grey{0.5f, 0.5f, 0.5f, 1.0f};

    platform::Handle<platform::ui::Picture> giftTabImage;
    platform::Handle<platform::ui::Picture> historyTabImage;
    platform::Handle<GiftIndex> giftIndex;
    std::vector<platform::Handle<GiftIndex>> giftList;
    std::vector<platform::Handle<GiftIndex>> historyList;
    float indexHeight = 105.0f;
    std::vector<platform::Handle<platform::GameObject>> newIconList;
    // The record tab is shown; true at first, so the first gift-list load is allowed.
    bool historyFlag = true;
    std::shared_ptr<QM::Present> present;
    // Kinds from 1 up to this can be claimed; a racket (3) can be claimed as well.
    int itemKind = 2;

    GiftWinodw();

    void Initialize();
    void GetList();
    void GetHistory();
    // Pays one present into the wallet or the racket store and flushes the store.
    // kind is not used (the row's own kind is elementId).
    void GetItem(int kind, int elementId, int elementVolume);
    // The payment itself, for a claim whose reply outlives its window: true when anything was
    // paid (the store is then flushed).
    static bool Pay(int elementId, int elementVolume);
    // A claim the server confirmed: its row is gone, and the gift tab reloads when it is not
    // the one shown.
    void Claimed();

protected:
    void Start() override;
    void Update() override;

private:
    void SetTabColors();
    void MakeIndex(const QM::PresentJson::PresentList& list, std::vector<platform::Handle<GiftIndex>>& target);
    static void DestroyRows(std::vector<platform::Handle<GiftIndex>>& rows);
};
