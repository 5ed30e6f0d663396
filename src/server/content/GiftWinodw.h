#pragma once

#include <functional>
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
    // The payment itself: true when anything was paid (the store is then flushed).
    static bool Pay(int elementId, int elementVolume);

    // A claim sent and not yet confirmed, kept in the store ("id_kind_volume" entries joined
    // by "~") so that a claim whose answer was lost, or whose app was killed meanwhile, is sent
    // again and paid once.
    struct PendingClaim {
        int id = 0;
        int kind = 0;
        int volume = 0;
    };
    static constexpr const char* PendingClaimsKey = "PresentPendingClaimSave";
    static std::vector<PendingClaim> PendingClaims();
    // Before a claim goes out: the mark (replacing one of the same present), saved at once.
    // False when the store could not be written; the claim must not go out then.
    static bool MarkClaim(const PendingClaim& claim);
    // The server's confirm: pays the marked present and clears its mark in one save. False,
    // and nothing paid, when no mark of it is left (it was paid already).
    static bool PayClaim(int presentId);
    // The server refused the claim: it kept nothing, so the mark goes and nothing is paid.
    static void DropClaim(int presentId);
    // Sends every pending claim again and pays each on its confirm; `done` runs once every one
    // has been answered (at once when none is pending).
    static void ResendClaims(std::function<void()> done = {});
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
