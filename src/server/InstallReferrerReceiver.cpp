/*
 * Carries one plug-in answer from a named game object to a stored handler: ReceiveMessage filters
 * by method name and passes the text to OnReceive, which calls the handler and destroys the
 * object.
 */
#include "server/InstallReferrerReceiver.h"

#include "platform/GameObject.h"
#include "platform/Object.h"

InstallReferrerReceiver* InstallReferrerReceiver::Create(const std::string& objectName, Handler onReceive) {
    platform::GameObject* object = platform::GameObject::Create(objectName);
    auto* receiver = object->AddComponent<InstallReferrerReceiver>();
    receiver->_onReceive = std::move(onReceive);
    platform::Object::DontDestroyOnLoad(object);
    return receiver;
}

void InstallReferrerReceiver::OnReceive(const std::string& message) {
    // Taken out first: the handler runs once even if it sends another answer here.
    Handler handler = std::move(_onReceive);
    // A moved-from std::function is left in an unspecified state; the reset makes it surely empty.
    _onReceive = nullptr;
    if (handler) handler(message);
    platform::Object::Destroy(&GetGameObject());
}

bool InstallReferrerReceiver::ReceiveMessage(const std::string& method, const std::string& text) {
    if (method != "OnReceive") return false;
    OnReceive(text);
    return true;
}
