/*
 * Fills the dialog with one purchased item and opens it, through its DialogOpenClose motion if it
 * has one and by plain activation otherwise.
 */
#include "app/shop/PurchaseSuccessDialog.h"

#include "app/menus/MenuScreenKit.h"
#include "data/DialogOpenClose.h"
#include "data/Localization.h"
#include "data/TextFormat.h"

void PurchaseSuccessDialog::Initialize(const std::string& picture, const std::string& name, int amount) {
    if (auto* p = itemImage.Get()) p->SetSprite(picture);
    if (auto* l = numText.Get()) l->SetText(std::to_string(amount));
    // Text "49" is a pattern that takes the item's name as its argument.
    if (auto* l = nameText.Get()) l->SetText(TextFormat::Format(Localization::GetText("49"), {name}));
    if (auto* r = reward2Parent.Get()) r->SetActive(false);
    if (auto* motion = GetComponent<DialogOpenClose>()) {
        motion->Open();
    } else {
        GetGameObject().SetActive(true);
    }
}

void PurchaseSuccessDialog::Close() { MenuScreenKit::CloseDialog(&GetGameObject()); }
