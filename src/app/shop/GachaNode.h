#pragma once

#include <vector>

#include "data/GachaMst.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"

class GachaManager;

// One gacha banner: its guide, the single and eleven draw buttons with their prices and
// sold-out marks, and the help button of its chance list.
class GachaNode : public platform::Component {
public:
    platform::Handle<GachaManager> gachaManager;
    int gachaId = 1;
    platform::Handle<platform::ui::Label> gachaGuide;
    platform::Handle<platform::GameObject> gachaButton;
    platform::Handle<platform::GameObject> soldOut;
    platform::Handle<platform::ui::Label> useDiamondText;
    platform::Handle<platform::GameObject> gachaButton11;
    platform::Handle<platform::GameObject> soldOut11;
    platform::Handle<platform::ui::Label> useDiamondText11;
    platform::Handle<platform::GameObject> helpButton;
    const GachaMst* gachaMst = nullptr;
    std::vector<int> getRacketIds;
    int nodeNum = 0;
    bool gachaPlay = false;
    bool elevenGachaPlay = false;

    const GachaMst* GetGachaMst() const { return gachaMst; }
    bool GetGachaPlay() const { return gachaPlay; }
    bool GetElevenGachaPlay() const { return elevenGachaPlay; }

    void Initialize(int index);
    void GachaRemainingCheck();
    void GachaStartCheck(bool eleven);
    void GachaHelp();

    // The pool's ids, in pool order, still below the top skill level.
    static std::vector<int> GachaRemainingChange(const GachaMst& row);
    // Copies left to draw over the ids, counted until they pass the eleven draw's need.
    static int CopiesLeft(const std::vector<int>& ids);
    static constexpr int ElevenDraws = 11;
};
