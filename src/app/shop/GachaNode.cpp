/*
 * Turns a gacha row and the player's saved racket levels into what a banner offers. Initialize
 * picks the row and sets the guide text, then GachaRemainingCheck rebuilds getRacketIds and from
 * it switches the buttons, sold-out marks and prices. It has to run again whenever skill levels
 * change, because the list and both play flags are stored, not computed on demand. Taps are passed
 * on to the GachaManager.
 */
#include "app/shop/GachaNode.h"

#include <algorithm>

#include "app/shop/GachaManager.h"
#include "app/shop/RacketGrant.h"
#include "data/Language.h"
#include "data/MstData.h"
#include "data/SaveData.h"

namespace {

void Show(const platform::Handle<platform::GameObject>& object, bool shown) {
    if (platform::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

std::vector<int> GachaNode::GachaRemainingChange(const GachaMst& row) {
    std::vector<int> ids;
    for (int id : row.racketIds) {
        if (RacketGrant::BelowMax(id)) ids.push_back(id);
    }
    return ids;
}

int GachaNode::CopiesLeft(const std::vector<int>& ids) {
    int sum = 0;
    for (int id : ids) {
        if (SaveData::GetRacketLevel(id) <= 0) {
            // An unowned racket counts as ten copies: the first brings it to skill level 1 and
            // nine more take it to 10. An owned one at skill level 3 leaves 7.
            sum += RacketGrant::MaxSkillLevel;
        } else if (RacketGrant::BelowMax(id)) {
            sum += RacketGrant::MaxSkillLevel - std::max(SaveData::GetRacketSkillLevel(id), 0);
        }
        // The sum is exact only below eleven. Two unowned rackets give 20 and stop the loop there,
        // which is enough for the caller's comparison.
        if (sum >= ElevenDraws) break;
    }
    return sum;
}

void GachaNode::Initialize(int index) {
    nodeNum = index;
    const auto& rows = MstData::GachaMsts();
    if (rows.empty()) return;
    const int number = MstData::GachaMstNumberFromId(gachaId);
    // An id without a valid row falls back to the first one. The pointer refers into the master
    // table, so it holds only while that table keeps its rows in place.
    gachaMst = &rows[number >= 0 && number < static_cast<int>(rows.size()) ? static_cast<std::size_t>(number) : 0];
    if (platform::ui::Label* guide = gachaGuide.Get()) {
        switch (Language::NowLanguage) {
            case Language::LANGUAGE::English: guide->SetText(gachaMst->gachaGuideEn); break;
            case Language::LANGUAGE::Chinese: guide->SetText(gachaMst->gachaGuideCn); break;
            default: guide->SetText(gachaMst->gachaGuideJp); break;
        }
    }
    GachaRemainingCheck();
}

void GachaNode::GachaRemainingCheck() {
    if (!gachaMst) return;
    getRacketIds = GachaRemainingChange(*gachaMst);
    if (getRacketIds.empty()) {
        Show(gachaButton, false);
        Show(helpButton, false);
        Show(soldOut, true);
        Show(gachaButton11, false);
        Show(soldOut11, true);
        gachaPlay = false;
        elevenGachaPlay = false;
        return;
    }
    Show(gachaButton, true);
    Show(helpButton, true);
    Show(soldOut, false);
    gachaPlay = true;
    if (platform::ui::Label* price = useDiamondText.Get()) price->SetText(std::to_string(gachaMst->useDiamond));
    // The eleven draw can be sold out while the single one is still offered: a lone racket at
    // skill level 4 leaves 6 copies.
    elevenGachaPlay = CopiesLeft(getRacketIds) >= ElevenDraws;
    Show(gachaButton11, elevenGachaPlay);
    Show(soldOut11, !elevenGachaPlay);
    if (elevenGachaPlay) {
        // Eleven draws cost ten times the single price, so a price of 30 shows 300.
        if (platform::ui::Label* price = useDiamondText11.Get()) price->SetText(std::to_string(gachaMst->useDiamond * 10));
    }
}

void GachaNode::GachaStartCheck(bool eleven) {
    if (GachaManager* manager = gachaManager.Get(); manager && gachaMst) manager->GachaConfirmOpen(*gachaMst, nodeNum, eleven);
}

void GachaNode::GachaHelp() {
    if (GachaManager* manager = gachaManager.Get()) manager->GachaHelpCheck(getRacketIds);
}
