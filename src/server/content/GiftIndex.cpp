#include "server/content/GiftIndex.h"

#include "app/MainManager.h"
#include "data/ModelInfomation.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "server/User.h"
#include "server/content/GiftWinodw.h"
#include "server/content/Present.h"

namespace {

template <typename T>
T* Part(platform::GameObject& row, const char* name) {
    platform::Transform* child = row.GetTransform().Find(name);
    return child ? child->GetGameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void GiftIndex::Bind() {
    platform::GameObject& row = GetGameObject();
    text = Part<platform::ui::Label>(row, TextName);
    addTimeText = Part<platform::ui::Label>(row, AddTimeName);
    getTimeText = Part<platform::ui::Label>(row, GetTimeName);
    countText = Part<platform::ui::Label>(row, CountName);
    icon = Part<platform::ui::Picture>(row, IconName);
    back = Part<platform::ui::Picture>(row, BackName);
    getButton = Part<platform::ui::Button>(row, ButtonName);
    if (platform::ui::Button* button = getButton.Get()) {
        // A copied button carries the template's listeners; each row answers only for itself.
        button->OnClick().RemoveAllListeners();
        platform::Handle<GiftIndex> self(this);
        button->OnClick().AddListener([self] {
            if (GiftIndex* me = self.Get()) me->OnClick();
        });
    }
}

void GiftIndex::Awake() { Bind(); }

void GiftIndex::Start() { SetPicture(); }

void GiftIndex::Update() { SetPicture(); }

void GiftIndex::SetPicture() {
    platform::ui::Picture* picture = icon.Get();
    if (!picture) return;
    if (elementId == 3) {
        if (const ModelInfomation* catalogue = ModelInfomation::Instance())
            picture->SetSprite(catalogue->GetRacketIcon(elementVolume));
    } else if (elementId >= 1 && elementId <= static_cast<int>(presentSpriteList.size())) {
        picture->SetSprite(presentSpriteList[static_cast<std::size_t>(elementId - 1)]);
    }
}

void GiftIndex::OnClick() {
    // One claim at a time: the row is hidden while its claim is out, so it cannot be pressed
    // again until the server has answered.
    if (claiming_ || getFlag) return;
    // The mark is in the store before the claim leaves, so a claim whose answer never comes
    // back (or whose app is killed meanwhile) is sent again at the next visit.
    if (!GiftWinodw::MarkClaim({id, elementId, elementVolume})) {
        platform::Log::Info("失敗");
        return;
    }
    claiming_ = true;
    if (!present_) present_ = std::make_shared<QM::Present>();
    platform::Handle<GiftIndex> self(this);
    platform::Handle<GiftWinodw> window = giftWindow;
    const int presentId = id;
    // The row comes back with its claim button (once the gift tab is shown again, when the
    // player has moved to the record tab meanwhile).
    const auto comeBack = [self] {
        if (GiftIndex* row = self.Get()) {
            row->claiming_ = false;
            const GiftWinodw* w = row->giftWindow.Get();
            if (!w || !w->historyFlag) row->GetGameObject().SetActive(true);
        }
    };
    present_->GetPresent(
        MainManager::User().GenerateId(), presentId,
        [self, window, presentId](std::shared_ptr<QM::Present::Base>) {
            // Paid only now that the server has recorded the claim, and only while its mark is
            // there: the payment and the cleared mark are saved together, so a present is paid
            // once however often its claim is confirmed, and even when the box was closed.
            GiftWinodw::PayClaim(presentId);
            if (GiftIndex* row = self.Get()) {
                row->claiming_ = false;
                row->Hide();
                platform::Object::Destroy(&row->GetGameObject());
            }
            if (GiftWinodw* w = window.Get()) w->Claimed();
        },
        [comeBack] {
            // The claim may have been kept without its answer reaching us: its mark stays and
            // the claim goes again at the next visit (or the next press).
            platform::Log::Info("失敗");
            comeBack();
        },
        [comeBack, presentId] {
            platform::Log::Info("失敗");
            GiftWinodw::DropClaim(presentId);
            comeBack();
        });
    GetGameObject().SetActive(false);
}

void GiftIndex::Hide() {
    if (platform::ui::Picture* picture = icon.Get()) picture->SetColor(GiftWinodw::Grey);
    if (platform::ui::Picture* picture = back.Get()) picture->SetColor(GiftWinodw::Grey);
    if (platform::ui::Button* button = getButton.Get()) platform::Object::Destroy(&button->GetGameObject());
    getButton.Reset();
    getFlag = true;
}
