#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "services/ads/IAdEvent.h"

namespace platform {
class GameObject;
namespace ui {
class Label;
}
}  // namespace platform

namespace QM::Ad {

class AdLauncher;

// The ad sample screen's driver for one launcher: its load and show buttons call the launcher
// (a load registers the sample as a listener and spins a picture by 2 degrees a frame until the
// load succeeds or fails), its toggle switches scene objects on and off, and every call and
// event is logged and written, with the chosen view's class name, at the top of a text.
class AdMainSample : public platform::Component, public IAdEvent {
public:
    static constexpr float SpinDegreesPerFrame = 2.0f;
    // The text keeps this many lines, newest first.
    static constexpr std::size_t MaxLines = 14;

    platform::Handle<AdLauncher> adLauncher;
    platform::ui::Label* logText = nullptr;
    platform::GameObject* loadingImage = nullptr;
    std::vector<platform::GameObject*> toggleObjects;
    // Names the launcher in the text.
    std::string title;

    void LoadButton();
    void ShowButton();
    void ToggleButton();

    void OnAdLoaded(const Args& args) override;
    void OnAdFailedToLoad(const Args& args) override;
    void OnAdOpening(const Args& args) override { Write("OnAdOpening", args); }
    void OnAdClosed(const Args& args) override { Write("OnAdClosed", args); }
    void OnAdLeavingApplication(const Args& args) override { Write("OnAdLeavingApplication", args); }
    void OnAdRewarded(const Args& args) override { Write("OnAdRewarded", args); }

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Spinning() const { return spinning_; }

protected:
    void Update() override;

private:
    void Write(const std::string& what, const Args& args = {});
    std::vector<std::string> lines_;
    bool spinning_ = false;
};

}  // namespace QM::Ad
