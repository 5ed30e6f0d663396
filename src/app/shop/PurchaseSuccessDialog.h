/*
 * Declares a dialog that is filled and opened by Initialize and dismissed by Close, with widgets
 * for up to two rewards.
 */
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

// The dialog that shows what a purchase gave.
class PurchaseSuccessDialog : public platform::Component {
public:
    platform::Handle<platform::ui::Picture> itemImage;
    platform::Handle<platform::ui::Label> numText;
    // Switched off by Initialize, whose arguments describe a single reward.
    platform::Handle<platform::GameObject> reward2Parent;
    platform::Handle<platform::ui::Picture> itemImage2;
    platform::Handle<platform::ui::Label> numText2;
    platform::Handle<platform::ui::Label> nameText;

    void Initialize(const std::string& picture, const std::string& name, int amount);
    void Close();
};
