#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/SendMessage.h"

// The object that one install-referrer question's answer is sent to: it hands the answer to
// its handler once, then removes itself. Kept across scene loads until then.
class InstallReferrerReceiver : public platform::Component, public platform::MessageReceiver {
public:
    using Handler = std::function<void(const std::string&)>;

    // A new object named `objectName` with a receiver holding `onReceive`.
    static InstallReferrerReceiver* Create(const std::string& objectName, Handler onReceive);

    // Where the plug-in's answer arrives.
    void OnReceive(const std::string& message);
    bool ReceiveMessage(const std::string& method, const std::string& text) override;

    Handler _onReceive;
};
