#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"

// Asks the player to confirm leaving the app. Besides quit and stay it may show one link,
// picked at random at each opening from the parallel lists of the server-set settings.
class ExitDialog : public platform::Component {
public:
    // The lists' entries are joined by this character (black circle).
    static constexpr const char* Separator = "\u25CF";

    // The entry picked at the last opening.
    static inline int ServerUrlButtonUse = 0;
    static inline std::string ServerButtonTitleString;
    static inline std::string ServerButtonTitleStringEN;
    static inline std::string ServerButtonUrlString;

    platform::Handle<platform::ui::Label> buttonText;
    platform::Handle<platform::GameObject> urlButton;
    platform::Handle<platform::GameObject> leftButton;
    platform::Handle<platform::GameObject> rightButton;

    // The link button: opens the picked address (the opener refuses schemes it does not allow).
    void UrlButtonOpen();
    // The quit button: quits after one frame.
    void GameEscape();

    // A text split at the separator; an empty text gives an empty list.
    static std::vector<std::string> Split(const std::string& text);

    static void ResetStatics();

protected:
    void OnEnable() override;

private:
    void PickLink();
    platform::Coroutine EscapeAction();
};
