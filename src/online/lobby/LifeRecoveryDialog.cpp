/*
 * Runs the dialog that restores life, to the maximum for diamonds or by some points for a reward
 * video. Build makes the main dialog and its sub-dialogs once, Active fills in the offer and shows
 * it, and Update keeps the price current and closes it at full life. Both refills ask the server
 * and pass its reply through ApplyLifeRecord. A reply may come after the dialog is gone, so life
 * and diamonds are settled without it, and static flags keep a second request from starting
 * meanwhile.
 */
#include "online/lobby/LifeRecoveryDialog.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app/MainManager.h"
#include "app/menus/MenuScreenKit.h"
#include "app/shop/ShopManager.h"
#include "data/Localization.h"
#include "data/SaveData.h"
#include "data/StoredValue.h"
#include "data/SceneChange.h"
#include "data/ServerSave.h"
#include "data/SoundManager.h"
#include "data/TextFormat.h"
#include "online/lobby/LifeManager.h"
#include "online/lobby/OnlineUser.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/StaticState.h"
#include "server/GameHistory.h"
#include "services/AdReward.h"

struct LifeRecoveryDialogStatics {
    // A flag left set by a request that was never answered would block every later refill, so both
    // are cleared with the other statics.
    static void Reset() {
        LifeRecoveryDialog::diamondRefillRunning_ = false;
        LifeRecoveryDialog::videoRefillRunning_ = false;
    }
};

namespace {

namespace kit = MenuScreenKit;
using platform::GameObject;
using platform::Handle;

constexpr float LoadingSeconds = 30.0f;
const char* const RefillHistoryName = "ライフ回復";

const bool g_registered = platform::StaticState::Register([] { LifeRecoveryDialogStatics::Reset(); });

// Buttons hold a handle and not the pointer, so a click that comes after the component is
// destroyed does nothing.
template <typename F>
std::function<void()> On(LifeRecoveryDialog* dialog, F action) {
    Handle<LifeRecoveryDialog> self(dialog);
    return [self, action] {
        if (LifeRecoveryDialog* d = self.Get()) action(*d);
    };
}

// A dialog whose buttons the caller wires; its message label is the caller's to write.
kit::Dialog Confirm(const char* name, GameObject& screen, const char* okKey, std::function<void()> ok, bool cancel) {
    // The order is above the main dialog's +1 and below the +3 and +4 of the shortage and failure
    // messages, which can appear on top of it.
    kit::Dialog d = kit::MakeDialog(name, screen, {860.0f, 620.0f}, "10253", kit::DialogSortingOrder + 2);
    d.message = kit::Text("Message", *d.frame, {0.0f, 40.0f}, {760.0f, 260.0f}, 36, kit::Ink);
    Handle<GameObject> root(d.root);
    // A single button stands in the middle; with a cancel button, OK moves to the right half.
    const float okX = cancel ? 190.0f : 0.0f;
    kit::Button("OkButton", *d.frame, {okX, -210.0f}, {320.0f, 110.0f}, kit::ButtonBlue, okKey, std::move(ok));
    if (cancel)
        kit::Button("CancelButton", *d.frame, {-190.0f, -210.0f}, {320.0f, 110.0f}, kit::ButtonGrey, "9633",
                    [root] { kit::CloseDialog(root.Get()); });
    return d;
}

}  // namespace

LifeRecoveryDialog* LifeRecoveryDialog::Build(GameObject& screen) {
    // The holder stays active so the dialog can close itself at full life.
    GameObject* holder = kit::Ui("LifeRecoveryDialog", screen, {0.0f, 0.0f}, {kit::Width, kit::Height});
    auto* dialog = holder->AddComponent<LifeRecoveryDialog>();

    kit::Dialog main = kit::MakeDialog("RecoveryDialog", *holder, {920.0f, 1100.0f}, "10253", kit::DialogSortingOrder + 1);
    dialog->recoveryDialog = main.root;
    GameObject& frame = *main.frame;
    dialog->notEnoughLifeText =
        &kit::Caption("NotEnoughLifeText", frame, {0.0f, 380.0f}, {820.0f, 60.0f}, 34, {0.85f, 0.2f, 0.2f, 1.0f}, "192")
             ->GetGameObject();

    GameObject* diamondRow = kit::Panel("DiamondRow", frame, {0.0f, 210.0f}, {820.0f, 220.0f}, kit::White);
    kit::Caption("Caption", *diamondRow, {0.0f, 60.0f}, {780.0f, 60.0f}, 34, kit::Ink, "10254");
    kit::Caption("PriceCaption", *diamondRow, {-250.0f, -50.0f}, {240.0f, 60.0f}, 30, kit::Ink, "9701");
    dialog->useDiamondText = kit::Text("UseDiamondText", *diamondRow, {-60.0f, -50.0f}, {160.0f, 60.0f}, 40, kit::Ink);
    kit::Button("UseDiamondButton", *diamondRow, {230.0f, -50.0f}, {280.0f, 90.0f}, kit::ButtonBlue, "10255",
                On(dialog, [](LifeRecoveryDialog& d) { d.UseDiamondCheckDialog(); }));

    GameObject* movie = kit::Panel("UseMovie", frame, {0.0f, -40.0f}, {820.0f, 220.0f}, kit::White);
    kit::Caption("Caption", *movie, {0.0f, 60.0f}, {780.0f, 60.0f}, 34, kit::Ink, "10256");
    dialog->videoRecoveryValueText = kit::Text("VideoRecoveryValueText", *movie, {-200.0f, -50.0f}, {240.0f, 60.0f}, 40,
                                               kit::ButtonGreen);
    kit::Button("VideoButton", *movie, {230.0f, -50.0f}, {280.0f, 90.0f}, kit::ButtonGreen, "10257",
                On(dialog, [](LifeRecoveryDialog& d) { d.VideoCheckDialog(); }));
    dialog->useMovie = movie;

    dialog->shopMoveButton = &kit::Button("ShopMoveButton", frame, {0.0f, -260.0f}, {420.0f, 100.0f}, kit::Gold, "9703",
                                          On(dialog, [](LifeRecoveryDialog& d) { d.DiamondShopMove(); }))
                                  ->GetGameObject();
    kit::Button("CloseButton", frame, {0.0f, -430.0f}, {320.0f, 100.0f}, kit::ButtonGrey, "9633",
                On(dialog, [](LifeRecoveryDialog& d) { d.Close(); }));

    kit::Dialog notEnough = kit::NotEnoughDialog("NotEnoughDialog", *holder,
                                                 On(dialog, [](LifeRecoveryDialog& d) { d.DiamondShopMove(); }),
                                                 kit::DialogSortingOrder + 3);
    dialog->notEnoughDialog = notEnough.root;
    dialog->notEnoughText = notEnough.message;

    kit::Dialog video = Confirm("VideoCheckDialog", *holder, "10257",
                                On(dialog, [](LifeRecoveryDialog& d) { d.RecoveryVideoShow(); }), true);
    // This text is fixed and can be set once. The diamond dialog's message holds a price and is
    // written each time it opens.
    Localization::SetLocalizationText("10258", video.message);
    dialog->videoCheckDialog = video.root;

    kit::Dialog price = Confirm("UseDiamondDialog", *holder, "10255",
                                On(dialog, [](LifeRecoveryDialog& d) { d.LifeDaiamondReward(); }), true);
    dialog->useDiamondDialog = price.root;
    dialog->useDiamondPriceText = price.message;

    Handle<GameObject> endRoot;
    // The OK action needs the root of this same dialog, which exists only after Confirm returns.
    // It is therefore built with no action, and the listener is added afterwards. The lookup
    // relies on the name "OkButton" that Confirm gives.
    kit::Dialog end = Confirm("RecoveryEndDialog", *holder, "9633", {}, false);
    endRoot = end.root;
    end.frame->GetTransform().Find("OkButton")->GetGameObject().GetComponent<platform::ui::Button>()->OnClick().AddListener(
        [endRoot] { kit::CloseDialog(endRoot.Get()); });
    dialog->recoveryEndDialog = end.root;
    dialog->recoveryEndText = end.message;

    dialog->recoveryVideoFailedDialog =
        kit::MessageDialog("RecoveryVideoFailedDialog", *holder, "10253", "10259", "9633", {}, nullptr, {},
                           kit::DialogSortingOrder + 4)
            .root;
    dialog->communicationFailedDialog =
        kit::MessageDialog("CommunicationFailedDialog", *holder, nullptr, "240", "9633", {}, nullptr, {},
                           kit::DialogSortingOrder + 4)
            .root;
    return dialog;
}

void LifeRecoveryDialog::Show(const Handle<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

// At 10 diamonds a point, a maximum of 5 and a life of 2, the price is 30. It is 0 at full life
// and negative above the maximum.
int LifeRecoveryDialog::GetUseDiamond() {
    return ServerSave::OnlineLifeRecoveryUseDiamond() * (ServerSave::OnlineLifeMax() - SaveData::OnlineLifeCount());
}

void LifeRecoveryDialog::Active(bool notEnoughLife, bool notSceneMove) {
    const int price = GetUseDiamond();
    useDiamondCount = price;
    // Below 0 the life is over the maximum: there is nothing to sell, and the dialog stays closed.
    if (price < 0) return;
    if (platform::ui::Label* l = useDiamondText.Get()) l->SetText(std::to_string(price));
    Show(shopMoveButton, !notSceneMove);
    // The video is offered only when life is low enough, the caller allows leaving the scene, and
    // today's views are below the server's limit.
    Show(useMovie, SaveData::OnlineLifeCount() < VideoOfferLifeBelow && !notSceneMove &&
                       SaveData::OnlineLifeVideoDailyCount() < ServerSave::OnlineLifeVideoDailyMax());
    if (platform::ui::Label* l = videoRecoveryValueText.Get())
        l->SetText(TextFormat::Format("+{0}", ServerSave::OnlineLifeVideoRecoveryValue()));
    Show(notEnoughLifeText, notEnoughLife);
    Show(recoveryDialog, true);
    Show(recoveryEndDialog, false);
    active = true;
}

void LifeRecoveryDialog::Close() {
    if (GameObject* o = recoveryDialog.Get()) kit::CloseDialog(o);
    active = false;
}

// Life can come back by itself while the dialog is open, so the price falls with each regained
// point.
void LifeRecoveryDialog::Update() {
    if (!active) return;
    const int price = GetUseDiamond();
    if (price <= 0) {
        Close();
        return;
    }
    if (platform::ui::Label* l = useDiamondText.Get()) l->SetText(std::to_string(price));
}

void LifeRecoveryDialog::UseDiamondCheckDialog() {
    // Worked out anew, because the price may have fallen since the main dialog opened.
    useDiamondCount = GetUseDiamond();
    if (platform::ui::Label* l = useDiamondPriceText.Get())
        l->SetText(TextFormat::Format(Localization::GetText("10260"), useDiamondCount));
    Show(useDiamondDialog, true);
}

// The old count is read first, for the caller to tell what was gained. The server's count and
// anchor must be stored before AwakeLifeCheck, which reads both and adds the points due since that
// anchor.
int LifeRecoveryDialog::ApplyLifeRecord(const OnlineUserDto& dto) {
    const int before = SaveData::OnlineLifeCount();
    SaveData::SetOnlineLifeCount(dto.server_life);
    SaveData::SetOnlineLifeMoveTime(dto.life_move_time.ToText());
    if (LifeManager* life = LifeManager::Instance()) life->AwakeLifeCheck(dto.now_time.ToText());
    return before;
}

void LifeRecoveryDialog::ShowEnd(const std::string& text) {
    if (platform::ui::Label* l = recoveryEndText.Get()) l->SetText(text);
    Show(recoveryEndDialog, true);
}

void LifeRecoveryDialog::LifeDaiamondReward() {
    // A further press while the server is still working must not buy a second refill.
    if (diamondRefillRunning_) return;
    const int price = GetUseDiamond();
    // With a price of 30 and 12 diamonds, 18 are missing and the shortage message is shown instead
    // of a request.
    needDiamondBuyCount = price - SaveData::Diamond();
    if (needDiamondBuyCount > 0) {
        Show(notEnoughDialog, true);
        if (platform::ui::Label* l = notEnoughText.Get())
            l->SetText(TextFormat::Format(Localization::GetText("52"), {Localization::GetText("122")}));
        return;
    }
    // Life may have filled up by itself while the confirmation was open.
    if (price <= 0) return;
    // Without a generated id the call posts nothing and never answers: nothing to wait for.
    diamondRefillRunning_ = !SaveData::SendHistoryCheck();
    MainManager::Loading(true, LoadingSeconds);
    Handle<LifeRecoveryDialog> self(this);
    // Serves both a failed call and a reply without a life record, so either way the flag is
    // released, the loading display ends and no diamonds are taken.
    const auto failed = [self] {
        diamondRefillRunning_ = false;
        MainManager::Loading(false, LoadingSeconds);
        if (LifeRecoveryDialog* d = self.Get()) Show(d->communicationFailedDialog, true);
    };
    // The price is captured from before the request: points regained while waiting do not change
    // what is charged.
    OnlineUser::MaxRecoveryLife(
        [self, price, failed](std::shared_ptr<OnlineUserJson> reply) {
            // Without the life record the refill cannot be told to have happened: nothing is charged.
            if (!reply || !reply->onlineUserDto) {
                platform::Log::Error("LifeRecoveryDialog: diamond refill answered without a life record");
                failed();
                return;
            }
            diamondRefillRunning_ = false;
            // The life is applied first, and only then are the diamonds taken.
            const int before = ApplyLifeRecord(*reply->onlineUserDto);
            if (LifeRecoveryDialog* d = self.Get()) d->videoBeforeLife = before;
            // The balance as it is now: it may have changed while the server worked.
            const int balance = SaveData::Diamond();
            // With a price of 30 and a balance that fell to 20, 20 are paid and 0 remain. The
            // inner max keeps a negative balance from turning the payment into a gift.
            const int paid = std::min(price, std::max(balance, 0));
            if (paid < price) platform::Log::Error("LifeRecoveryDialog: diamonds fell below the price during the refill");
            SaveData::SetDiamond(balance - paid);
            SaveData::SetDailyUseDiamond(SaveData::DailyUseDiamond() + paid);
            // Saved before the history entry, so the charge and the new life do not depend on that
            // entry.
            platform::Services::Store().Save();
            QM::GameHistory::InsertDiamondUse(RefillHistoryName, DiamondUseKind, paid, SaveData::Diamond(), 0, "");
            // Fetched again through the handle, because only the closing message needs the dialog.
            if (LifeRecoveryDialog* d = self.Get()) {
                Show(d->useDiamondDialog, false);
                d->ShowEnd(Localization::GetText("226"));
            }
            MainManager::Loading(false, LoadingSeconds);
        },
        failed);
}

void LifeRecoveryDialog::DiamondShopMove() {
    // Both values are set before the scene change, so the shop finds them when it starts.
    ShopManager::InitializeCoinShop = false;
    ShopManager::UsePrice = 0;
    SceneChange::FadeInOut("Shop");
}

void LifeRecoveryDialog::VideoCheckDialog() { Show(videoCheckDialog, true); }

void LifeRecoveryDialog::RecoveryVideoShow() {
    // Without a placement the method ends before any view is counted or reward given.
    AdReward* placement = AdReward::Instance();
    if (!placement) {
        platform::Log::Error("LifeRecoveryDialog: no reward video placement in the scene");
        return;
    }
    Handle<LifeRecoveryDialog> self(this);
    // The first callback gives the reward, the second mutes music and effects, and the third
    // restores the configured sound.
    placement->RewardStart(
        [self] {
            if (LifeRecoveryDialog* d = self.Get()) d->VideoReward();
        },
        [] {
            SoundManager::Mute::SetBgm(true);
            SoundManager::Mute::SetSe(true);
        },
        [] { SoundManager::ConfigSet(); });
}

void LifeRecoveryDialog::VideoReward() {
    // The view is counted and saved before the server is asked, so it uses up one of the day's
    // views even if the refill fails.
    stored_value::Raise(SaveData::OnlineLifeVideoDailyCount, SaveData::SetOnlineLifeVideoDailyCount);
    platform::Services::Store().Save();
    Show(videoCheckDialog, false);
    LifeVideoRecoveryCheck();
    // A failing history entry is only logged, since the refill has already been requested.
    try {
        QM::GameHistory::InsertVideo(QM::GameHistory::VideoTitleArray[4], VideoKind, 1, 1, 0,
                                     SaveData::OnlineLifeVideoDailyCount(), 0, "");
    } catch (const std::exception&) {
        platform::Log::Error("Failed : LifeVideoReward");
    }
}

void LifeRecoveryDialog::LifeVideoRecoveryCheck() {
    // Marks the reward as owed and saves that before the request. If the answer fails or the app
    // is closed, the mark remains, and LifeManager starts a data check at the next return to the
    // front.
    SaveData::SetOnlineLifeVideoReceive(1);
    platform::Services::Store().Save();
    // With a request already out, the mark stays set but no second one is sent.
    if (videoRefillRunning_) return;
    videoRefillRunning_ = !SaveData::SendHistoryCheck();
    MainManager::Loading(true, LoadingSeconds);
    Handle<LifeRecoveryDialog> self(this);
    // Leaves the owed mark at 1, unlike the success path, so the reward can still be asked for.
    const auto failed = [self] {
        videoRefillRunning_ = false;
        if (LifeRecoveryDialog* d = self.Get()) Show(d->recoveryVideoFailedDialog, true);
        MainManager::Loading(false, LoadingSeconds);
    };
    OnlineUser::AddRecoveryLife(
        ServerSave::OnlineLifeVideoRecoveryValue(),
        [self, failed](std::shared_ptr<OnlineUserJson> reply) {
            if (!reply || !reply->onlineUserDto) {
                platform::Log::Error("LifeRecoveryDialog: video refill answered without a life record");
                failed();
                return;
            }
            videoRefillRunning_ = false;
            const int before = ApplyLifeRecord(*reply->onlineUserDto);
            // Cleared only after the life record is applied, and saved together with the new
            // count.
            SaveData::SetOnlineLifeVideoReceive(0);
            platform::Services::Store().Save();
            if (LifeRecoveryDialog* d = self.Get()) {
                d->videoBeforeLife = before;
                // The gain is the difference of the stored counts: from 2 to 4 shows 2. It
                // includes points that AwakeLifeCheck added for elapsed time.
                d->ShowEnd(TextFormat::Format(Localization::GetText("251"), SaveData::OnlineLifeCount() - before));
                // Takes down a failure message that an earlier try may have left open.
                Show(d->recoveryVideoFailedDialog, false);
            }
            MainManager::Loading(false, LoadingSeconds);
        },
        failed);
}
