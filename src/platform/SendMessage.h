#pragma once

#include <string>

namespace platform {

// A component that takes text messages addressed to its object by name (how a platform
// plug-in answers: object name, method name, one text).
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    // True when the method is one this component has.
    virtual bool ReceiveMessage(const std::string& method, const std::string& text) = 0;
};

// Main thread: hands `text` to `method` of the first active object named `object`. False (and
// a logged line) when there is no such object or none of its components has the method.
bool SendMessage(const std::string& object, const std::string& method, const std::string& text);

}  // namespace platform
