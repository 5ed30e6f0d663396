/*
 * Fills the two tabs of the present box with copies of a template row, pays presents into the save
 * data, and keeps a stored list of claims still waiting for an answer. Start leads to Initialize,
 * which sends the stored claims again and only then asks for the gift list. GetList and GetHistory
 * each flip historyFlag, destroy their own old rows, hide the other tab's, and build new ones
 * through MakeIndex when the reply comes. A claim is marked before it is sent; PayClaim or
 * DropClaim ends it, and a confirmed claim pays only while its mark exists.
 */
#include "server/content/GiftWinodw.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "app/MainManager.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/SceneObjectExtensions.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "server/User.h"
#include "server/content/GiftIndex.h"
#include "server/content/Present.h"

namespace {

// The highest skill level a racket reaches through presents.
constexpr int MaxSkillLevel = 10;

// "yyyy-MM-dd HH:mm:ss" of the time as it was decoded (no conversion to local time).
std::string RowTime(const platform::DateTime& time) {
    // A four-digit year gives 19 characters plus the terminator, so 32 leaves room; snprintf cuts
    // the text rather than running over.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.Year(), time.Month(), time.Day(), time.Hour(),
                  time.Minute(), time.Second());
    return text;
}

// Does nothing when the label is gone or was not found in the row, so callers need not check each
// part.
void SetText(const platform::Handle<platform::ui::Label>& label, std::string text) {
    if (platform::ui::Label* l = label.Get()) l->SetText(std::move(text));
}

// Pays into the store without saving it; true when anything was paid.
bool PayInto(int elementId, int elementVolume) {
    switch (elementId) {
        case 3: {
            // For a racket the volume field carries the racket's id, not an amount. Valid ids run
            // from 1 to the catalogue size: with 8 rackets, 0 and 9 are both turned away before
            // any level is written.
            const int racketId = elementVolume;
            if (racketId <= 0 || racketId > static_cast<int>(MstData::RacketMsts().size())) {
                platform::Log::Info("present racket " + std::to_string(racketId) + " is not in the catalogue: nothing paid");
                return false;
            }
            // A racket not owned yet starts at level 1 and skill 1; an owned one gains a skill
            // step instead. From skill 4 it goes to 5, while at 10 nothing changes and false is
            // returned.
            if (SaveData::GetRacketLevel(racketId) <= 0) {
                SaveData::SetRacketLevel(racketId, 1);
                SaveData::SetRacketSkillLevel(racketId, 1);
            } else {
                const int skill = SaveData::GetRacketSkillLevel(racketId);
                if (skill >= MaxSkillLevel) return false;
                SaveData::SetRacketSkillLevel(racketId, skill + 1);
            }
            return true;
        }
        case 1:
        case 2:
            // A damaged present must not take from the wallet.
            if (elementVolume <= 0) {
                platform::Log::Info("present of kind " + std::to_string(elementId) + " with the amount " +
                                    std::to_string(elementVolume) + ": nothing paid");
                return false;
            }
            if (elementId == 2)
                SaveData::CoinAdd(elementVolume);
            else
                SaveData::DiamondAdd(elementVolume);
            return true;
        default: return false;
    }
}

// Accepts the text only when the whole of it is one int: "12" gives 12 and "-5" gives -5, while
// "", "12a", "+5" and a number too large for int give nullopt.
std::optional<int> Whole(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Replaces the whole stored list but does not save, which lets PayClaim put its payment into the
// same save. Each caller must follow with Save. An empty list removes the key instead of storing
// an empty text.
void WriteClaims(const std::vector<GiftWinodw::PendingClaim>& claims) {
    std::string text;
    for (const auto& c : claims) {
        if (!text.empty()) text += "~";
        text += std::to_string(c.id) + "_" + std::to_string(c.kind) + "_" + std::to_string(c.volume);
    }
    if (text.empty())
        platform::Services::Store().DeleteKey(GiftWinodw::PendingClaimsKey);
    else
        platform::Services::Store().SetString(GiftWinodw::PendingClaimsKey, text);
}

}  // namespace

GiftWinodw::GiftWinodw() : present(std::make_shared<QM::Present>()) {}

void GiftWinodw::Start() {
    for (const auto& mark : newIconList)
        if (platform::GameObject* o = mark.Get()) o->SetActive(false);
    Initialize();
}

void GiftWinodw::Initialize() {
    // The template only serves as the source for MakeIndex, so it must not show as a row itself.
    if (GiftIndex* row = giftIndex.Get(); row && row->GetGameObject().ActiveSelf()) row->GetGameObject().SetActive(false);
    if (SaveData::GenerateId().empty()) return;
    // Claims still waiting for their confirm go first, so the list no longer offers a present
    // whose claim the server has kept meanwhile.
    platform::Handle<GiftWinodw> self(this);
    // With no claims pending the callback runs at once, inside this call; otherwise the window may
    // be gone by the time it runs, hence the handle.
    ResendClaims([self] {
        if (GiftWinodw* window = self.Get()) window->GetList();
    });
}

void GiftWinodw::SetTabColors() {
    platform::ui::Picture* gift = giftTabImage.Get();
    platform::ui::Picture* history = historyTabImage.Get();
    if (gift) gift->SetColor(historyFlag ? Grey : platform::Color::White());
    if (history) history->SetColor(historyFlag ? platform::Color::White() : Grey);
}

// Rows destroyed earlier, such as claimed ones, are passed over. Clearing the list also restarts
// the positions, which MakeIndex derives from its size.
void GiftWinodw::DestroyRows(std::vector<platform::Handle<GiftIndex>>& rows) {
    for (const auto& row : rows)
        if (GiftIndex* r = row.Get()) platform::Object::Destroy(&r->GetGameObject());
    rows.clear();
}

void GiftWinodw::GetList() {
    // While the gift tab is shown the call ends here, so repeated calls neither send another
    // request nor destroy rows whose claims are out.
    if (!historyFlag) return;
    historyFlag = false;
    SetTabColors();
    DestroyRows(giftList);
    // The record rows are only hidden here; GetHistory destroys them when it next loads its own.
    for (const auto& row : historyList)
        if (GiftIndex* r = row.Get()) r->GetGameObject().SetActive(false);
    platform::Handle<GiftWinodw> self(this);
    present->LoadPresentList(SaveData::GenerateId(), [self](std::shared_ptr<QM::PresentJson> reply) {
        GiftWinodw* window = self.Get();
        if (!window) {
            platform::Log::Info(LeftLog);
            return;
        }
        window->MakeIndex(reply->presentList, window->giftList);
        // MakeIndex writes the start time into both time labels. These presents are not taken yet,
        // so the second label is blanked.
        for (const auto& row : window->giftList)
            if (GiftIndex* r = row.Get()) SetText(r->getTimeText, "");
        const bool any = !window->giftList.empty();
        for (const auto& mark : window->newIconList)
            if (platform::GameObject* o = mark.Get()) o->SetActive(any);
    });
}

// Mirrors GetList with the flag reversed: it returns at once when the record tab is already shown.
// Gift rows stay alive but hidden, so an answer to a claim in flight can still find its row.
void GiftWinodw::GetHistory() {
    if (historyFlag) return;
    historyFlag = true;
    SetTabColors();
    DestroyRows(historyList);
    for (const auto& row : giftList)
        if (GiftIndex* r = row.Get()) r->GetGameObject().SetActive(false);
    platform::Handle<GiftWinodw> self(this);
    present->LoadPresentHistoryList(SaveData::GenerateId(), [self](std::shared_ptr<QM::PresentJson> reply) {
        GiftWinodw* window = self.Get();
        if (!window) return;
        window->MakeIndex(reply->presentList, window->historyList);
        for (const auto& row : window->historyList) {
            if (GiftIndex* r = row.Get()) {
                // Gives the row its claimed look and takes its button away, so a record cannot be
                // claimed again.
                r->Hide();
                SetText(r->addTimeText, "");
            }
        }
    });
}

// Appends a copy of the template to target for each entry that is not null. A null list or a
// missing template leaves target as it is.
void GiftWinodw::MakeIndex(const QM::PresentJson::PresentList& list, std::vector<platform::Handle<GiftIndex>>& target) {
    GiftIndex* source = giftIndex.Get();
    if (!list || !source) return;
    platform::Transform& from = source->GetGameObject().GetTransform();
    for (const auto& dto : *list) {
        if (!dto) continue;
        auto* row = QM::SceneObjectExtensions::Clone<GiftIndex>(&source->GetGameObject(), true);
        if (!row) continue;
        // Must come before the fields below are filled, because it finds the labels and the button
        // they are written to.
        row->Bind();
        platform::Transform& to = row->GetGameObject().GetTransform();
        to.SetLocalScale(from.LocalScale());
        platform::Vector3 position = from.LocalPosition();
        // The offset counts the rows already in target, so a skipped entry leaves no gap: with the
        // default height the rows lie 0, 105 and 210 below the template's position.
        position.y -= indexHeight * static_cast<float>(target.size());
        to.SetLocalPosition(position);
        row->giftWindow = this;
        SetText(row->text, dto->description.value_or(""));
        row->id = dto->id;
        row->elementId = dto->itemId;
        row->elementVolume = dto->count;
        SetText(row->countText, std::to_string(dto->count));
        // For a racket the count is its id, so the number is not shown as an amount.
        if (dto->itemId == 3)
            if (platform::ui::Label* count = row->countText.Get()) count->GetGameObject().SetActive(false);
        SetText(row->addTimeText, RowTime(dto->start));
        SetText(row->getTimeText, RowTime(dto->start));
        const auto removeButton = [&] {
            if (platform::ui::Button* button = row->getButton.Get()) platform::Object::Destroy(&button->GetGameObject());
            row->getButton.Reset();
        };
        const auto hideButton = [&] {
            if (platform::ui::Button* button = row->getButton.Get()) button->GetGameObject().SetActive(false);
        };
        // Removing also resets the handle, so the hideButton calls that follow find nothing to
        // touch.
        if (!row->icon || row->icon->Sprite().empty()) removeButton();
        if (historyFlag) hideButton();
        // With itemKind at 2, kinds 1, 2 and 3 may keep their button, while a row of kind 0 or 4
        // is listed with it hidden.
        const bool claimable = (dto->itemId >= 1 && dto->itemId <= itemKind) || dto->itemId == 3;
        if (!claimable) hideButton();
        target.emplace_back(row);
    }
}

// Works without the claim marks, so a repeated call pays again. The save is skipped when PayInto
// changed nothing.
bool GiftWinodw::Pay(int elementId, int elementVolume) {
    if (!PayInto(elementId, elementVolume)) return false;
    platform::Services::Store().Save();
    return true;
}

// Reads the stored list back. For "12_3_7~15_1_50" the first entry ends at 6 and the next starts
// at 7; there find reaches no further "~", min gives the size 14, and from becomes 15, which ends
// the loop.
std::vector<GiftWinodw::PendingClaim> GiftWinodw::PendingClaims() {
    std::vector<PendingClaim> claims;
    const std::string text = platform::Services::Store().GetString(PendingClaimsKey);
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = std::min(text.find('~', from), text.size());
        const std::string entry = text.substr(from, end - from);
        from = end + 1;
        const std::size_t first = entry.find('_');
        const std::size_t second = first == std::string::npos ? first : entry.find('_', first + 1);
        const auto id = first == std::string::npos ? std::nullopt : Whole(entry.substr(0, first));
        const auto kind = second == std::string::npos ? std::nullopt : Whole(entry.substr(first + 1, second - first - 1));
        const auto volume = second == std::string::npos ? std::nullopt : Whole(entry.substr(second + 1));
        // One bad entry must not block the others. An extra field is caught too: in "1_2_3_4" the
        // volume would be "3_4", which Whole rejects.
        if (!id || !kind || !volume) {
            platform::Log::Error("pending present claim \"" + entry + "\" cannot be read: skipped");
            continue;
        }
        claims.push_back(PendingClaim{*id, *kind, *volume});
    }
    return claims;
}

bool GiftWinodw::MarkClaim(const PendingClaim& claim) {
    std::vector<PendingClaim> claims = PendingClaims();
    // Keeps one mark per present, so pressing again after a lost answer cannot leave a second mark
    // that would be paid as well.
    std::erase_if(claims, [&](const PendingClaim& c) { return c.id == claim.id; });
    claims.push_back(claim);
    WriteClaims(claims);
    return platform::Services::Store().Save();
}

bool GiftWinodw::PayClaim(int presentId) {
    std::vector<PendingClaim> claims = PendingClaims();
    const auto it = std::find_if(claims.begin(), claims.end(), [&](const PendingClaim& c) { return c.id == presentId; });
    // A second confirm of the same present ends here, for instance when both the first claim and
    // its resend are answered.
    if (it == claims.end()) return false;
    const PendingClaim claim = *it;
    claims.erase(it);
    WriteClaims(claims);
    // The payment and the cleared mark reach the store in the one save.
    PayInto(claim.kind, claim.volume);
    // PayInto's result is not looked at: a racket already at skill 10 pays nothing, yet its mark
    // must go or the claim would be sent again at every visit.
    platform::Services::Store().Save();
    return true;
}

void GiftWinodw::DropClaim(int presentId) {
    std::vector<PendingClaim> claims = PendingClaims();
    // When no mark matches, the list is unchanged and the store is not written.
    if (std::erase_if(claims, [&](const PendingClaim& c) { return c.id == presentId; }) == 0) return;
    platform::Log::Info("present " + std::to_string(presentId) + " refused by the server: nothing paid");
    WriteClaims(claims);
    platform::Services::Store().Save();
}

void GiftWinodw::ResendClaims(std::function<void()> done) {
    const std::vector<PendingClaim> claims = PendingClaims();
    if (claims.empty()) {
        if (done) done();
        return;
    }
    // The full count is set before the first request goes out, so an early answer cannot bring it
    // to 0 while others are unsent. It is shared because each callback holds its own copy of
    // finish.
    auto left = std::make_shared<std::size_t>(claims.size());
    // Each claim must reach this once, whichever way it is answered. With three claims the count
    // goes 2, 1, 0, and done runs on the last.
    auto finish = [left, done = std::move(done)] {
        if (--*left == 0 && done) done();
    };
    auto present = std::make_shared<QM::Present>();
    for (const PendingClaim& claim : claims) {
        const int id = claim.id;
        present->GetPresent(
            MainManager::User().GenerateId(), id,
            [id, finish](std::shared_ptr<QM::Present::Base>) {
                // Pay or drop before finish, so that the marks are settled when done runs and the
                // list is requested.
                PayClaim(id);
                finish();
            },
            [finish] { finish(); },
            [id, finish] {
                DropClaim(id);
                finish();
            });
    }
}

void GiftWinodw::GetItem(int kind, int elementId, int elementVolume) {
    (void)kind;
    Pay(elementId, elementVolume);
}

// With the record tab shown this also switches back to the gift tab, as GetList flips historyFlag.
// With the gift tab shown, GetList returns at once and the remaining rows keep their places.
void GiftWinodw::Claimed() { GetList(); }

void GiftWinodw::Update() {
    if (giftList.empty()) return;
    const auto hideAll = [this] {
        for (const auto& mark : newIconList)
            if (platform::GameObject* o = mark.Get()) o->SetActive(false);
    };
    if (historyFlag) return hideAll();
    // The list size stands for "no unclaimed row". Destroyed rows give null and are skipped: if
    // row 0 is gone and row 1 is still unclaimed, first becomes 1 and the mark at index 1 is
    // switched on.
    std::size_t first = giftList.size();
    for (std::size_t i = 0; i < giftList.size(); ++i) {
        const GiftIndex* row = giftList[i].Get();
        if (row && !row->getFlag) {
            first = i;
            break;
        }
    }
    if (first == giftList.size()) return hideAll();
    if (first < newIconList.size())
        if (platform::GameObject* o = newIconList[first].Get()) o->SetActive(true);
}
