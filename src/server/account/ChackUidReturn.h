#pragma once

#include <memory>

#include "platform/Component.h"

// Carried by the scenes that keep the account fresh: when it starts it asks the server about
// the stored account uid and, while the server knows it, uploads the current save text.
class ChackUidReturn : public platform::Component {
public:
    static void CheckUID();
    // Uploads the current save text when both the account uid and ID are stored.
    static void SendData();

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<ChackUidReturn>(*this); }

protected:
    void Start() override { CheckUID(); }
};
