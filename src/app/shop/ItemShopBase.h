/*
 * Common base of the shop's tiles. It keeps the displayed values beside the handles of the widgets
 * that show them, and a subclass supplies BuyButton, without which it can't be created. The
 * Initialize forms differ in the price's type and in a leading pack number.
 */
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

class ParticleController;

// A shop tile: picture, price, amount, bonus and name, a marker and, on the bigger packs, a
// particle.
class ItemShopBase : public platform::Component {
public:
    // Above this many coins a pack's tile shows its particle.
    static constexpr int ParticleAmount = 11500;

    std::string nameString;
    // Held as text so that a ready-made price string and a plain number can share one label.
    std::string priceNum;
    int getNum = 0;
    int bonusNum = 0;
    // Follows the bonus number directly: 500 reads "500個", with "お得!" on a second line.
    std::string bonusString = "個\nお得!";
    platform::Handle<platform::ui::Picture> image;
    platform::Handle<platform::ui::Label> priceNumText;
    platform::Handle<platform::ui::Label> getNumText;
    platform::Handle<platform::ui::Label> bonusNumText;
    platform::Handle<platform::ui::Label> nameText;
    platform::Handle<platform::GameObject> marker;
    platform::Handle<platform::GameObject> particle;
    platform::Handle<ParticleController> particleController;

    // Overriding one form in a subclass hides the others there unless a using declaration brings
    // them back.
    virtual void Initialize(const std::string& picture, const std::string& price, int amount, int bonus, const std::string& name);
    virtual void Initialize(const std::string& picture, int price, int amount, int bonus, const std::string& name);
    virtual void Initialize(int pack, const std::string& picture, const std::string& price, int amount, int bonus,
                            const std::string& name);
    virtual void Initialize(int pack, const std::string& picture, int price, int amount, int bonus, const std::string& name);
    virtual void BuyButton() = 0;

    void MarkerSet(bool shown);

private:
    void Display(const std::string& picture, const std::string& price, int amount, int bonus, const std::string& name);
};
