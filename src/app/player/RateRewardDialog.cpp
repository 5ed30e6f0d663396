/*
 * Builds the season-reward dialog and carries out the server's answer to the reward check. Build
 * creates the widgets and ties the close button to CloseDialog; Initialize may then be called with
 * an answer. Its order matters: outdated records go first, the diamonds are added and saved before
 * they are reported, and the dialog comes last.
 */
#include "app/player/RateRewardDialog.h"

#include "app/menus/MenuScreenKit.h"
#include "app/player/RecordManager.h"
#include "data/Localization.h"
#include "data/SaveData.h"
#include "data/TextFormat.h"
#include "online/OnlineManager.h"
#include "platform/GameObject.h"
#include "platform/Services.h"
#include "server/GameHistory.h"
#include "server/RateRankingRewardJson.h"

namespace {

namespace kit = MenuScreenKit;

// The diamond-gain report's label and kind of a season reward.
constexpr const char* RewardLabel = "シーズン報酬";
constexpr int RewardKind = 9;

}  // namespace

RateRewardDialog* RateRewardDialog::Build(platform::GameObject& screen) {
    kit::Dialog d = kit::MakeDialog("RateRewardDialog", screen, {860.0f, 760.0f}, "10350");
    auto* dialog = d.root->AddComponent<RateRewardDialog>();
    // The component sits on the very object it shows and hides.
    dialog->rateResetDialog = d.root;
    dialog->rankingText = kit::Text("RankingText", *d.frame, {0.0f, 200.0f}, {780.0f, 70.0f}, 44, kit::Ink);
    dialog->detailText = kit::Text("DetailText", *d.frame, {0.0f, 50.0f}, {780.0f, 200.0f}, 32, kit::Ink);
    dialog->diamondVolumeText =
        kit::Text("DiamondVolumeText", *d.frame, {0.0f, -120.0f}, {780.0f, 80.0f}, 46, {0.10f, 0.45f, 0.85f, 1.0f});
    platform::Handle<RateRewardDialog> self(dialog);
    kit::Button("CloseButton", *d.frame, {0.0f, -280.0f}, {320.0f, 110.0f}, kit::ButtonBlue, "9633", [self] {
        if (RateRewardDialog* x = self.Get()) x->CloseDialog();
    });
    return dialog;
}

void RateRewardDialog::Initialize(const RateRankingRewardJson& rewardJson) {
    // Both stores have to go, because RecordManager::OnlineDataSet looks at each of them before
    // asking the server; one left behind would show last season's rate.
    if (rewardJson.season_change == 1) {
        RecordManager::ResetOnlineDataDto();
        OnlineManager::OnlineUserData.reset();
    }
    // A season change with 0 diamonds has emptied the records above but ends here, with nothing
    // paid and no dialog.
    if (rewardJson.season_change == 0 || rewardJson.get_diamond < 1) return;

    SaveData::DiamondAdd(rewardJson.get_diamond);
    // The server grants the reward once: a reward lost to a killed app would be lost for good.
    platform::Services::Store().Save();
    // Sent after the payment, so the balance includes the reward: 200 held and 300 granted report
    // 300 and 500.
    QM::GameHistory::InsertDiamondGet(RewardLabel, RewardKind, rewardJson.get_diamond, SaveData::Diamond(), 0, "");

    if (auto* label = rankingText.Get()) {
        // A rank of 0 hides the line. It is set both ways, so a later answer with a rank brings it
        // back.
        label->GetGameObject().SetActive(rewardJson.ranking_num != 0);
        if (rewardJson.ranking_num != 0) label->SetText(TextFormat::Format(Localization::GetText("260"), rewardJson.ranking_num));
    }
    if (auto* label = detailText.Get())
        label->SetText(TextFormat::Format(Localization::GetText("261"), rewardJson.reset_check_value, rewardJson.reset_check_value));
    if (auto* label = diamondVolumeText.Get())
        label->SetText(TextFormat::Format(Localization::GetText("262"), rewardJson.get_diamond));
    if (auto* dialog = rateResetDialog.Get()) dialog->SetActive(true);
}

void RateRewardDialog::CloseDialog() { kit::CloseDialog(rateResetDialog.Get()); }
