/*
 * Journals each referrer request, then throws, keeps quiet or replies with the scripted text,
 * depending on the mode last set. A reply is sent by object and method name through SendMessage,
 * and it goes through the main-thread dispatcher whether or not it was delayed.
 */
#include "platform/SimulatedInstallReferrer.h"

#include <stdexcept>

#include "platform/MainThreadDispatcher.h"
#include "platform/SendMessage.h"
#include "platform/WorkerTasks.h"

namespace platform {

void SimulatedInstallReferrer::Answer(std::string text, double realSeconds) {
    mode_ = Mode::Answer;
    text_ = std::move(text);
    delay_ = realSeconds;
}

void SimulatedInstallReferrer::NoPlugin() { mode_ = Mode::NoPlugin; }

void SimulatedInstallReferrer::Silence() { mode_ = Mode::Silence; }

void SimulatedInstallReferrer::Reset() {
    mode_ = Mode::NoPlugin;
    text_.clear();
    delay_ = 0.0;
    journal_.clear();
}

void SimulatedInstallReferrer::GetReferrer(const std::string& objectName, const std::string& methodName) {
    journal_.push_back({"getReferrer", objectName, methodName});
    if (mode_ == Mode::NoPlugin) throw std::runtime_error(NoPluginMessage);
    if (mode_ == Mode::Silence) return;
    // The text is copied here, so a later Answer or Reset doesn't change a reply already on its
    // way.
    auto deliver = [objectName, methodName, text = text_] { SendMessage(objectName, methodName, text); };
    if (delay_ <= 0.0) {
        MainThreadDispatcher::Post(std::move(deliver));
    } else {
        WorkerTasks::RunAfter(delay_, [deliver = std::move(deliver)] { MainThreadDispatcher::Post(deliver); });
    }
}

}  // namespace platform
