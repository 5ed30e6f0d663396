/*
 * Each update derives one visibility from all the dialogs, then switches only the particles that
 * differ from it.
 */
#include "data/ParticleController.h"

void ParticleController::Update() {
    bool visible = true;
    for (const auto& dialog : dialogObjectList) {
        if (dialog && dialog->ActiveSelf()) visible = false;
    }
    for (const auto& particle : particleObjectList) {
        if (particle && particle->ActiveSelf() != visible) particle->SetActive(visible);
    }
}
