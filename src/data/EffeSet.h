#pragma once

#include "platform/GameObject.h"
#include "platform/Object.h"

// The three rarity particles of one reveal, kept in a list by the screen that shows them.
struct EffeSet {
    platform::Handle<platform::GameObject> rarityParticle0;
    platform::Handle<platform::GameObject> rarityParticle1;
    platform::Handle<platform::GameObject> rarityParticle2;

    // Shows the particle of the rarity (0, 1 or 2) and hides the others; any other rarity
    // hides all three. Missing particles are skipped.
    void ParticleSet(int rarity) const;
};
