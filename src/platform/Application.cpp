/*
 * Forwards the game's app-wide requests to the current host; without one, the queries answer false
 * and the requests do nothing.
 */
#include "platform/Application.h"

#include "platform/Host.h"

namespace platform {

void Application::Quit() {
    if (Host* host = Host::Current()) host->RequestQuit();
}

bool Application::IsPlaying() { return Host::Current() != nullptr; }

bool Application::RunInBackground() {
    Host* host = Host::Current();
    return host && host->RunInBackground();
}

void Application::SetRunInBackground(bool run) {
    if (Host* host = Host::Current()) host->SetRunInBackground(run);
}

}  // namespace platform
