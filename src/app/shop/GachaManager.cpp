/*
 * Runs a gacha purchase from confirmation to result, and fills the help list of chances.
 * GachaConfirmOpen stores the pool, the node and the single or eleven choice, and GachaStart,
 * Price and GachaResultCheck work from those fields. GachaStart decides all draws first, then
 * gives the rackets, charges, saves and records, and last refreshes the nodes and opens the
 * result. GachaOneMorePlay leads back to the confirmation with the same choice.
 */
#include "app/shop/GachaManager.h"

#include <cstdio>

#include "app/menus/MenuScreenKit.h"
#include "app/rackets/RacketSetBase.h"
#include "app/shop/RacketGrant.h"
#include "app/shop/ShopManager.h"
#include "app/shop/ShopUi.h"
#include "data/DialogOpenClose.h"
#include "data/Language.h"
#include "data/Localization.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/SoundManager.h"
#include "data/TextFormat.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"
#include "server/GameHistory.h"

using ShopUi::SetText;

namespace {

void Open(const platform::Handle<platform::GameObject>& dialog) { ShopUi::OpenDialog(dialog.Get()); }

}  // namespace

void GachaManager::Initialize() {
    for (std::size_t i = 0; i < gachaNodes.size(); ++i) {
        if (GachaNode* node = gachaNodes[i].Get()) node->Initialize(static_cast<int>(i));
    }
}

// The eleven purchase costs ten single prices: with useDiamond at 300, it costs 3000. Before a
// pool is chosen the price is 0.
int GachaManager::Price(bool eleven) const {
    if (!selectGachaMst) return 0;
    return eleven ? selectGachaMst->useDiamond * 10 : selectGachaMst->useDiamond;
}

GachaNode* GachaManager::SelectedNode() const {
    if (selectNodeNum < 0 || selectNodeNum >= static_cast<int>(gachaNodes.size())) return nullptr;
    return gachaNodes[static_cast<std::size_t>(selectNodeNum)].Get();
}

// Only the address of the row is kept, so the row must stay in place until the purchase, and any
// further one from the result dialog, is over.
void GachaManager::GachaConfirmOpen(const GachaMst& row, int nodeNum, bool eleven) {
    selectGachaMst = &row;
    selectNodeNum = nodeNum;
    elevenOpen = eleven;
    switch (Language::NowLanguage) {
        case Language::LANGUAGE::English: SetText(confirmGachaNameText, row.gachaNameEn); break;
        case Language::LANGUAGE::Chinese: SetText(confirmGachaNameText, row.gachaNameCn); break;
        default: SetText(confirmGachaNameText, row.gachaNameJp); break;
    }
    SetText(confirmUseDiamondText, std::to_string(Price(eleven)));
    SetText(confirmTurnCountText, Localization::GetText(eleven ? "100" : "37"));
    Open(gachaConfirmDialog);
}

void GachaManager::GachaConfirmClose() { MenuScreenKit::CloseDialog(gachaConfirmDialog.Get()); }

// Closes the confirmation whatever the outcome, then checks the balance before drawing.
void GachaManager::GachaStart() {
    GachaConfirmClose();
    if (!selectGachaMst) return;
    const GachaMst& row = *selectGachaMst;
    const int price = Price(elevenOpen);
    if (SaveData::Diamond() < price) {
        SetText(notEnoughText, TextFormat::Format(Localization::GetText("52"), {Localization::GetText("122")}));
        Open(notEnoughDialog);
        return;
    }
    SoundManager::PlayMe(SoundName::Se::ME_Gacha, 0.2f);
    GachaAction* action = gacha.Get();
    if (!action) return;
    // Passed to each draw so that copies won earlier in this purchase count towards the top skill
    // level, although they haven't been given yet.
    std::vector<int> drawn;
    const int first = action->GachaStart(row, drawn);
    drawn.push_back(first);
    if (first == 0) {
        platform::Log::Info(std::to_string(first));
        platform::Log::Error("ガチャ失敗");
        return;
    }
    if (elevenOpen) {
        // Starts at 1 because the first draw is already in the list.
        for (int i = 1; i < GachaNode::ElevenDraws; ++i) {
            const int id = action->GachaStart(row, drawn);
            // One failed draw drops the whole purchase, including the rackets already picked,
            // since none has been given or paid for.
            if (id == 0) {
                platform::Log::Error("ガチャ失敗");
                return;
            }
            drawn.push_back(id);
        }
    }
    // Every draw is decided before anything is stored, so a failed draw spends nothing.
    for (int id : drawn) RacketGrant::Give(id);
    const int count = static_cast<int>(drawn.size());
    // The charge comes before the history entries below, which record the diamonds left after it.
    SaveData::SetDiamond(SaveData::Diamond() - price);
    stored_value::Raise(SaveData::DailyUseDiamond, SaveData::SetDailyUseDiamond, price);
    // The counters rise by the number of rackets drawn, not by the number of purchases.
    SaveData::SetGachaEachCount(row.id, SaveData::GetGachaEachCount(row.id) + count);
    stored_value::Raise(SaveData::GachaAllCount, SaveData::SetGachaAllCount, count);
    stored_value::Raise(SaveData::DailyGachaCount, SaveData::SetDailyGachaCount, count);
    QM::GameHistory::InsertDiamondUse("ガチャ", 1, price, SaveData::Diamond(), 0, "");
    platform::Services::Store().Save();
    if (elevenOpen) {
        // An eleven draw has no single racket to name, so the id and level fields are 0 and the
        // text lists every racket instead.
        QM::GameHistory::InsertGacha(row.id, 0, 0, SaveData::GachaAllCount(), price, SaveData::Diamond(), 0,
                                     ElevenDrawText(drawn));
    } else {
        QM::GameHistory::InsertGacha(row.id, first, SaveData::GetRacketSkillLevel(first), SaveData::GachaAllCount(), price,
                                     SaveData::Diamond(), 0, "");
    }
    // The nodes are refreshed first because GachaResultCheck asks the selected one whether another
    // draw is possible.
    GachaRemainingCheck();
    GachaResultCheck(drawn);
    if (ShopManager* shop = shopManager.Get()) shop->GachaEndAction();
}

// The levels are read after the rackets were given, so a racket drawn twice shows its final level
// both times: two copies of racket 7 that end at level 3 give "7_3,7_3".
std::string GachaManager::ElevenDrawText(const std::vector<int>& drawn) {
    std::string text;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(drawn[i]) + "_" + std::to_string(SaveData::GetRacketSkillLevel(drawn[i]));
    }
    return text;
}

void GachaManager::GachaRemainingCheck() {
    for (const auto& handle : gachaNodes) {
        if (GachaNode* node = handle.Get()) node->GachaRemainingCheck();
    }
}

// Opens the confirmation again rather than drawing at once, so the price is shown and the balance
// is checked as for a first purchase.
void GachaManager::GachaOneMorePlay() {
    CloseResult();
    if (selectGachaMst) GachaConfirmOpen(*selectGachaMst, selectNodeNum, elevenOpen);
}

void GachaManager::GachaResultCheck(const std::vector<int>& drawn) {
    GachaPlayAnimation* single = gachaPlayAnimation.Get();
    ElevenGachaPlayAnimation* eleven = elevenGachaPlayAnimation.Get();
    // Both result views are hidden first, so the one not used this time can't remain from an
    // earlier draw.
    if (single) single->GetGameObject().SetActive(false);
    if (eleven) eleven->GetGameObject().SetActive(false);
    const GachaNode* node = SelectedNode();
    const bool available = node && (elevenOpen ? node->GetElevenGachaPlay() : node->GetGachaPlay());
    // Another draw is offered only if the diamonds left after the charge cover the same price and
    // the node still allows that kind of draw.
    const bool oneMore = SaveData::Diamond() >= Price(elevenOpen) && available;
    // The result dialog is up before its reveal starts, so the reveal runs in a shown object.
    Open(gachaPlayDialog);
    if (!elevenOpen) {
        if (single && !drawn.empty()) single->GachaPlaySet(drawn.front(), oneMore);
    } else if (eleven) {
        eleven->GachaPlaySet(drawn, oneMore);
    }
}

void GachaManager::CloseResult() { MenuScreenKit::CloseDialog(gachaPlayDialog.Get()); }

void GachaManager::CloseHelp() { MenuScreenKit::CloseDialog(gachaHelpDialog.Get()); }

// Gives an equal share to three decimals: 3 rackets give "33.333%" and 7 give "14.286%". The zero
// case is handled first because it would divide by zero.
std::string GachaManager::ChanceText(std::size_t count) {
    if (count == 0) return "0.000%";
    char text[32];
    std::snprintf(text, sizeof text, "%.3f%%", 100.0 / static_cast<double>(count));
    return text;
}

// Shows one row per racket, all with the same chance. Rows made for an earlier pool are used
// again, and new ones are created only where the list is too short or a row is gone.
void GachaManager::GachaHelpCheck(const std::vector<int>& racketIds) {
    const std::string chance = ChanceText(racketIds.size());
    GachaPercentNode* original = percentNodeOriginal.Get();
    platform::Transform* parent = original ? original->GetGameObject().GetTransform().Parent() : nullptr;
    for (std::size_t i = 0; i < racketIds.size(); ++i) {
        if (i >= percentNodes.size() || !percentNodes[i].Get()) {
            if (!parent || !percentNodePrefab) break;
            platform::GameObject* copy = percentNodePrefab->Instantiate(parent);
            if (!copy) break;
            copy->SetName("PercentNode" + std::to_string(i));
            copy->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
            copy->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
            // The list stands in for the scene's vertical layout: row i sits i pitches down.
            if (auto* rect = copy->GetComponent<platform::ui::RectTransform>())
                rect->SetAnchoredPosition({0.0f, -PercentRowPitch * (static_cast<float>(i) + 0.5f)});
            auto* node = copy->GetComponent<GachaPercentNode>();
            // A row that is gone is replaced in its place, so the index of a row keeps matching
            // the index of its racket.
            if (i < percentNodes.size()) {
                percentNodes[i] = node;
            } else {
                percentNodes.emplace_back(node);
            }
        }
        GachaPercentNode* node = percentNodes[i].Get();
        if (!node) continue;
        node->GetGameObject().SetActive(true);
        const int number = MstData::RacketMstNumberFromId(racketIds[i]);
        const auto& rows = MstData::RacketMsts();
        if (number >= 0 && number < static_cast<int>(rows.size()))
            SetText(node->nameText, RacketSetBase::RacketName(rows[static_cast<std::size_t>(number)]));
        SetText(node->percentText, chance);
    }
    // Rows left over from a longer pool are hidden, not destroyed, so a later call can use them
    // again.
    for (std::size_t i = racketIds.size(); i < percentNodes.size(); ++i) {
        if (GachaPercentNode* node = percentNodes[i].Get()) node->GetGameObject().SetActive(false);
    }
    // The list's height follows the number of rackets, not the number of rows kept, so hidden rows
    // take no room when scrolling.
    if (parent) {
        if (auto* rect = parent->GetGameObject().GetComponent<platform::ui::RectTransform>())
            rect->SetSizeDelta({rect->SizeDelta().x, PercentRowPitch * static_cast<float>(racketIds.size())});
    }
    Open(gachaHelpDialog);
    if (platform::ui::ScrollView* list = percentScrollRect.Get()) list->SetVerticalNormalizedPosition(1.0f);
}
