/*
 * Drives one launcher from the sample's buttons and turns its calls and events into lines of text.
 * LoadButton starts the spin that Update advances, and either load outcome stops it. The lines go
 * through Write, which keeps them newest first and sends them to the log and the label.
 */
#include "services/ads/AdMainSample.h"

#include <any>

#include "platform/AdMediationService.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SecondAdNetwork.h"
#include "platform/Transform.h"
#include "platform/ui/Label.h"
#include "services/ads/AdLauncher.h"
#include "services/ads/AdViewBase.h"

namespace QM::Ad {

namespace {

// What an event's argument says, when it is one of the networks' reports.
std::string Detail(const IAdEvent::Args& args) {
    // Only the first argument is looked at. The pointer form of any_cast gives null for another
    // type instead of throwing, so an unknown argument adds no text.
    if (args.empty()) return {};
    if (const auto* event = std::any_cast<platform::AdEvent>(&args.front()))
        return event->message.empty() ? std::string() : " (" + event->message + ")";
    if (const auto* event = std::any_cast<platform::SecondAdEvent>(&args.front()))
        return event->text.empty() ? std::string() : " (" + event->text + ")";
    return {};
}

}  // namespace

void AdMainSample::LoadButton() {
    if (!adLauncher) return;
    // Set before the call, so that an outcome reported from inside LoadAd still ends the spin.
    spinning_ = true;
    Write("LoadAd");
    adLauncher->LoadAd({AdListener::Of(this)});
}

void AdMainSample::ShowButton() {
    if (!adLauncher) return;
    Write("ShowAd");
    adLauncher->ShowAd({AdListener::Of(this)});
}

void AdMainSample::ToggleButton() {
    for (platform::GameObject* object : toggleObjects)
        if (object) object->SetActive(!object->ActiveSelf());
    Write("Toggle");
}

void AdMainSample::OnAdLoaded(const Args& args) {
    spinning_ = false;
    Write("OnAdLoaded", args);
}

void AdMainSample::OnAdFailedToLoad(const Args& args) {
    spinning_ = false;
    Write("OnAdFailedToLoad", args);
}

void AdMainSample::Update() {
    if (!spinning_ || !loadingImage) return;
    platform::Transform& transform = loadingImage->GetTransform();
    platform::Vector3 euler = transform.LocalEulerAngles();
    euler.z += SpinDegreesPerFrame;
    transform.SetLocalEulerAngles(euler);
}

void AdMainSample::Write(const std::string& what, const Args& args) {
    // CurrenrtAdView may choose a view when none is chosen yet, so writing a line can itself
    // settle the choice.
    AdViewBase* view = adLauncher ? adLauncher->CurrenrtAdView() : nullptr;
    const std::string line = title + " " + what + Detail(args) + " : " + (view ? view->Name() : "no view");
    platform::Log::Info("AdMainSample " + line);
    lines_.insert(lines_.begin(), line);
    // The 15th line goes in at the front and the resize to 14 then drops the oldest at the back.
    if (lines_.size() > MaxLines) lines_.resize(MaxLines);
    if (!logText) return;
    std::string text;
    for (const std::string& l : lines_) text += (text.empty() ? "" : "\n") + l;
    logText->SetText(text);
}

}  // namespace QM::Ad
