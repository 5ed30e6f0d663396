/*
 * Brings the four Initialize forms down to one routine, Display, which stores the values and
 * writes them to whichever widgets are set. Prices end up as text, whether they came as a string
 * or a number. The forms with a leading pack number ignore it here.
 */
#include "app/shop/ItemShopBase.h"

#include "data/ParticleController.h"
#include "platform/Transform.h"

void ItemShopBase::Initialize(const std::string& picture, const std::string& price, int amount, int bonus,
                              const std::string& name) {
    Display(picture, price, amount, bonus, name);
}

void ItemShopBase::Initialize(const std::string& picture, int price, int amount, int bonus, const std::string& name) {
    priceNum = std::to_string(price);
    Display(picture, priceNum, amount, bonus, name);
}

void ItemShopBase::Initialize(int, const std::string& picture, const std::string& price, int amount, int bonus,
                              const std::string& name) {
    Display(picture, price, amount, bonus, name);
}

void ItemShopBase::Initialize(int, const std::string& picture, int price, int amount, int bonus, const std::string& name) {
    // The qualified call bypasses virtual dispatch, so a subclass's override of the form without a
    // pack is not run from here.
    ItemShopBase::Initialize(picture, price, amount, bonus, name);
}

void ItemShopBase::Display(const std::string& picture, const std::string& price, int amount, int bonus,
                           const std::string& name) {
    if (platform::ui::Picture* p = image.Get()) p->SetSprite(picture);
    bonusNum = bonus;
    priceNum = price;
    getNum = amount;
    nameString = name;
    if (platform::ui::Label* l = priceNumText.Get()) l->SetText(priceNum);
    if (platform::ui::Label* l = getNumText.Get()) l->SetText("×" + std::to_string(getNum));
    if (platform::ui::Label* l = bonusNumText.Get()) {
        l->SetText(std::to_string(bonusNum) + bonusString);
        // The label's parent is switched instead of the label itself, so whatever surrounds the
        // text disappears with a bonus of 0.
        if (platform::Transform* parent = l->GetGameObject().GetTransform().Parent())
            parent->GetGameObject().SetActive(bonusNum != 0);
    }
    if (platform::GameObject* p = particle.Get()) {
        // The comparison is strict: 11500 shows no particle, 11501 does. The controller is told
        // about the particle only when it is shown.
        const bool shown = getNum > ParticleAmount;
        p->SetActive(shown);
        if (shown) {
            if (ParticleController* controller = particleController.Get()) controller->AddParticle(p);
        }
    }
}

void ItemShopBase::MarkerSet(bool shown) {
    if (platform::GameObject* m = marker.Get()) m->SetActive(shown);
}
