#pragma once

#include <string>
#include <vector>

#include "data/RacketMst.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

// What every racket display shares: the level and star labels, the picture and the four stat
// meters of one racket row, at the level the player has stored for it. A racket not owned
// (stored level 0) reads as level 1 with its base stats.
class RacketSetBase : public platform::Component {
public:
    // The stat at which a meter is full.
    static constexpr float DefaultMaxStatus = 100.0f;

    platform::Handle<platform::ui::Label> levelText;
    platform::Handle<platform::ui::Label> starText;
    platform::Handle<platform::ui::Picture> racketIcon;
    platform::Handle<platform::ui::Picture> powerMeter;
    platform::Handle<platform::ui::Picture> speedMeter;
    platform::Handle<platform::ui::Picture> staminaMeter;
    platform::Handle<platform::ui::Picture> controlMeter;
    float power = 0.0f;
    float speed = 0.0f;
    float stamina = 0.0f;
    float control = 0.0f;
    // The stored level as read (0: not owned) and the level shown for it.
    int level = 0;
    int statusCheckLevel = 1;
    // The skill level shown (at least 1).
    int skillLevel = 1;
    // A row of the racket table, which never changes during a run; null until a row is set.
    const RacketMst* racketMst = nullptr;
    int racketNumber = 0;
    float maxStatus = DefaultMaxStatus;

    // Keeps the row, finds its row index and shows it.
    virtual void RacketDataSet(const RacketMst& row);
    // Reads the stored levels again and shows them.
    virtual void DataUpdate();
    // Computes the stats at the stored level and fills the labels and meters.
    void RacketDataSet();

    const RacketMst* GetRacketData() const { return racketMst; }
    int GetRacketNumber() const { return racketNumber; }
    float GetMaxStatus() const { return maxStatus; }

    // The display rule the racket screens share.
    // The level shown for a stored level: itself from 2 on, else 1.
    static int ShownLevel(int storedLevel) { return storedLevel >= 2 ? storedLevel : 1; }
    // base + rise × (stored level − 1), no rise below level 2.
    static float LevelStat(float base, float rise, int storedLevel);
    // "Lv." and the level in decimal.
    static std::string LevelString(int shownLevel);
    // One star per level.
    static std::string StarString(int count);
    // The skill level out of ten ("3/10").
    static std::string SkillLevelString(int shownSkillLevel);
    // A racket's name or its skill's texts in the current language.
    static const std::string& RacketName(const RacketMst& row);
    static const std::string& SkillName(const RacketMst& row);
    static const std::string& SkillGuide(const RacketMst& row);
    // Effects by rarity: the one of this rarity shown, every other present one hidden.
    static void ShowRarityEffects(const std::vector<platform::Handle<platform::GameObject>>& effects, int rarity);
};
