/*
 * Gives a bonus target its worth, look and size, and turns a shuttle pass into points for the
 * rally's stock. PointStockGimmickSet must run before the updates, since it draws the worth that
 * ShuttleHitAction later reports to the manager. The worths come from three parallel lists; uneven
 * or unusable entries narrow the range or fall back to factor 1, so the target stays playable.
 */
#include "match/modes/PointStockGimmick.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "match/modes/GimmickManager.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace {

// Infinity would pass the comparison with zero, hence the separate finite test. A factor of 0
// would leave the target with no size at all.
bool UsableFactor(float factor) { return std::isfinite(factor) && factor > 0.0f; }

// Works on a copy of the current material, so its other settings survive the texture change; a
// renderer without a material starts from a default one.
void ShowSprite(const platform::Handle<platform::Renderer>& holder, const std::string& sprite) {
    if (!holder) return;
    platform::Material material = holder->GetMaterial() ? *holder->GetMaterial() : platform::Material{};
    material.mainTexture = sprite;
    holder->SetMaterial(std::move(material));
}

}  // namespace

void PointStockGimmick::Awake() {
    TakeOwnPart(frameSprite);
    TakeOwnPart(numberSprite);
    TakeOwnPart(anim);
}

int PointStockGimmick::WorthCount() const {
    return static_cast<int>(
        std::min({scaleChangeValueArray.size(), frameSpriteArray.size(), numberSpriteArray.size()}));
}

// Reports problems without repairing them; PointStockGimmickSet applies the fallbacks itself for
// each target.
bool PointStockGimmick::AssetCheck() const {
    bool usable = true;
    const std::string sizes = std::to_string(scaleChangeValueArray.size()) + " size factors, " +
                              std::to_string(frameSpriteArray.size()) + " frames, " +
                              std::to_string(numberSpriteArray.size()) + " numbers";
    if (WorthCount() == 0) {
        platform::Log::Error("PointStockGimmick: the template describes no worth (" + sizes +
                             "); every target is worth 1 at its base size");
        return false;
    }
    if (scaleChangeValueArray.size() != frameSpriteArray.size() || frameSpriteArray.size() != numberSpriteArray.size()) {
        platform::Log::Error("PointStockGimmick: the template's arrays differ in length (" + sizes + "); worths go up to " +
                             std::to_string(WorthCount()));
        usable = false;
    }
    for (std::size_t i = 0; i < scaleChangeValueArray.size(); ++i) {
        if (!UsableFactor(scaleChangeValueArray[i])) {
            platform::Log::Error("PointStockGimmick: size factor " + std::to_string(scaleChangeValueArray[i]) +
                                 " of worth " + std::to_string(i + 1) + " is not a positive number; it counts as 1");
            usable = false;
        }
    }
    return usable;
}

void PointStockGimmick::PointStockGimmickSet(GimmickManager* manager, Shuttle* targetShuttle) {
    GimmickSet(manager, targetShuttle);
    float factor = 1.0f;
    if (WorthCount() == 0) {
        // Nothing to show a worth with (logged when the kind started): a plain target worth 1.
        stockPointVolume = 1;
    } else {
        int i = platform::Services::Random().Range(0, static_cast<int>(frameSpriteArray.size()));
        // The draw covers the frames and is then cut to the shortest list. With 3 frames but 2
        // numbers, draws 0, 1 and 2 become 0, 1 and 1, giving worths 1, 2 and 2.
        i = std::min({i, static_cast<int>(numberSpriteArray.size()) - 1, static_cast<int>(scaleChangeValueArray.size()) - 1});
        const auto index = static_cast<std::size_t>(i);
        ShowSprite(frameSprite, frameSpriteArray[index]);
        ShowSprite(numberSprite, numberSpriteArray[index]);
        stockPointVolume = i + 1;
        if (UsableFactor(scaleChangeValueArray[index])) factor = scaleChangeValueArray[index];
    }
    // The size used for hits and the drawn scale share one factor, so a target at 1.3 is both seen
    // and hit 1.3 times as wide and high.
    sizeWidth = factor * defaultSizeWidth;
    sizeHeight = factor * defaultSizeHeight;
    GetTransform().SetLocalScale({factor, factor, 1.0f});
    PositionSet();
}

void PointStockGimmick::GimmickUpdate() {
    if (ShuttlePassCheck(hitCheck)) ShuttleHitAction();
}

void PointStockGimmick::ShuttleHitAction() {
    // Without a manager no points are added, but the removal still starts.
    if (GimmickManager* manager = gimmickManager.Get()) manager->PointStockAction(stockPointVolume);
    DeleteAction(anim.Get());
}
