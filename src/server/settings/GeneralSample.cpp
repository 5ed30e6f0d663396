/*
 * Tries the settings request by hand: the scene holds one object whose Start sends it, and the
 * rows that come back are ignored.
 */
#include "server/settings/GeneralSample.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "server/settings/General.h"

void GeneralSample::Start() {
    QM::General general;
    general.GetGeneralList([](std::shared_ptr<QM::GeneralJson>) { platform::Log::Info("Success"); },
                           [] { platform::Log::Info("Failure"); });
}

void GeneralSample::BuildScene() { platform::GameObject::Create("GeneralSample")->AddComponent<GeneralSample>(); }
