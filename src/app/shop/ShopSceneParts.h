#pragma once

#include <functional>

#include "platform/GameObject.h"
#include "platform/Object.h"

class CoinShopManager;
class DailySaleManager;
class GachaManager;
class ParticleController;
class RacketDetails;

// The pieces the shop screen is built from: the sections' contents and their dialogs.
namespace ShopSceneParts {

// Presses reach the target only while it is alive.
template <typename T, typename F>
std::function<void()> On(T* target, F action) {
    platform::Handle<T> self(target);
    return [self, action] {
        if (T* t = self.Get()) action(*t);
    };
}

void GachaDialogs(platform::GameObject& root, GachaManager& gacha, RacketDetails* details);
void DailySaleDialogs(platform::GameObject& root, DailySaleManager& daily);
void CoinShopDialogs(platform::GameObject& root, CoinShopManager& coins);
// Particles of the screen hide while any of its dialogs is open.
void WatchDialogs(platform::GameObject& root, ParticleController& particles);

}  // namespace ShopSceneParts
