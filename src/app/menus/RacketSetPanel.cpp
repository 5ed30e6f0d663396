/*
 * Lays out one panel in three parts, the icon on the left, level, stars and name in the middle and
 * four captioned meters on the right, and hands the pieces to a RacketSet component on the same
 * panel. The texts are left empty here and the meters get no amount; Build only makes the parts
 * and connects them.
 */
#include "app/menus/RacketSetPanel.h"

#include <array>
#include <string>

#include "app/menus/MenuScreenKit.h"
#include "app/rackets/RacketSet.h"

namespace RacketSetPanel {

namespace kit = MenuScreenKit;

RacketSet* Build(platform::GameObject& parent, platform::Vector2 position) {
    platform::GameObject* panel = kit::Panel("RacketSet", parent, position, Size, kit::RowColor);
    auto* set = panel->AddComponent<RacketSet>();
    kit::Caption("RacketCaption", *panel, {-390.0f, 95.0f}, {200.0f, 44.0f}, 28, kit::Ink, "10105");
    platform::GameObject* icon = kit::Panel("RacketIcon", *panel, {-390.0f, -20.0f}, {170.0f, 170.0f}, kit::White);
    set->racketIcon = icon->GetComponent<platform::ui::Picture>();
    set->levelText = kit::Text("LevelText", *panel, {-170.0f, 70.0f}, {220.0f, 56.0f}, 40, kit::Ink);
    set->starText = kit::Text("StarText", *panel, {-170.0f, 15.0f}, {220.0f, 44.0f}, 28, {0.85f, 0.55f, 0.05f, 1.0f});
    set->racketName = kit::Text("RacketName", *panel, {-170.0f, -60.0f}, {230.0f, 90.0f}, 28, kit::Ink);
    // Keys, colours and meters share one index, and the assignments after the loop give it its
    // meaning: power, speed, stamina, control. A change of order must be made in all of them.
    constexpr std::array<const char*, 4> keys{"9705", "9706", "9707", "9708"};
    constexpr std::array<platform::Color, 4> colors{{{0.92f, 0.36f, 0.30f, 1.0f},
                                                     {0.30f, 0.68f, 0.95f, 1.0f},
                                                     {0.36f, 0.80f, 0.42f, 1.0f},
                                                     {0.95f, 0.72f, 0.25f, 1.0f}}};
    std::array<platform::ui::Picture*, 4> meters{};
    for (std::size_t i = 0; i < meters.size(); ++i) {
        // The rows fall at 75, 25, -25 and -75, evenly about the panel's middle.
        const float y = 75.0f - 50.0f * static_cast<float>(i);
        kit::Caption("MeterCaption", *panel, {110.0f, y}, {150.0f, 44.0f}, 26, kit::Ink, keys[i]);
        // The joined name lives until the end of this statement, long enough for the call that
        // receives its characters.
        meters[i] = kit::Meter(("Meter" + std::to_string(i)).c_str(), *panel, {330.0f, y}, {260.0f, 24.0f}, colors[i]);
    }
    set->powerMeter = meters[0];
    set->speedMeter = meters[1];
    set->staminaMeter = meters[2];
    set->controlMeter = meters[3];
    return set;
}

}  // namespace RacketSetPanel
