/*
 * Routes a text message to an object found by name, offering it to the object's receiving
 * components in turn until one accepts.
 */
#include "platform/SendMessage.h"

#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace platform {

bool SendMessage(const std::string& object, const std::string& method, const std::string& text) {
    GameObject* target = GameObject::Find(object);
    // A name containing a slash is refused even when Find returns an object.
    if (!target || object.find('/') != std::string::npos) {
        Log::Info("SendMessage: no object named " + object + " for " + method);
        return false;
    }
    std::vector<Component*> components;
    target->GetComponents(components);
    for (Component* component : components) {
        auto* receiver = dynamic_cast<MessageReceiver*>(component);
        // The first component to accept ends the search, so later ones don't see the message.
        if (receiver && receiver->ReceiveMessage(method, text)) return true;
    }
    Log::Info("SendMessage: " + object + " has no method " + method);
    return false;
}

}  // namespace platform
