#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

// Hides the listed particles while any listed dialog is open, so effects never draw over a
// dialog, and shows them again once the last one closes.
class ParticleController : public platform::Component {
public:
    void AddDialog(platform::GameObject* dialog) { dialogObjectList.emplace_back(dialog); }
    void AddParticle(platform::GameObject* particle) { particleObjectList.emplace_back(particle); }

protected:
    void Update() override;

private:
    std::vector<platform::Handle<platform::GameObject>> dialogObjectList;
    std::vector<platform::Handle<platform::GameObject>> particleObjectList;
};
