#pragma once

#include <functional>
#include <string_view>

#include "platform/Component.h"
#include "platform/Object.h"

namespace platform {
class GameObject;
namespace ui {
class Label;
}
}  // namespace platform

// The tracking-consent step of the first scene. This platform has no consent prompt, so Check
// switches the prompt's driver off and goes straight on; the explanation texts are kept for
// a platform that shows one.
class ATTManager : public platform::Component {
public:
    // The explanation screen's three labels, filled by the device's system language.
    struct LanguageContent {
        platform::Handle<platform::ui::Label> title;
        platform::Handle<platform::ui::Label> message;
        platform::Handle<platform::ui::Label> button;
        void SetUp();

        struct Texts {
            const char* title;
            const char* message;
            const char* button;
        };
        static Texts For(std::string_view systemLanguage);
    };

    platform::Handle<platform::GameObject> root;
    LanguageContent mainContent;
    std::function<void()> finishAction;
    platform::Handle<platform::GameObject> iOSManager;

    // Runs the step, then `finish` at once (it is not kept in finishAction).
    void Check(const std::function<void()>& finish);
    // The platform's answer; the status does not change what follows.
    void CallbackFunction(int status);
    void ClickNext() {}
};

// Marks the consent prompt's call site; it holds nothing.
class CallATT {};
