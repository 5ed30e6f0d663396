/*
 * Switches each particle by comparing its index with the rarity, so at most one stays shown.
 */
#include "data/EffeSet.h"

void EffeSet::ParticleSet(int rarity) const {
    const platform::Handle<platform::GameObject>* particles[] = {&rarityParticle0, &rarityParticle1, &rarityParticle2};
    for (int k = 0; k < 3; ++k) {
        if (platform::GameObject* particle = particles[k]->Get()) particle->SetActive(rarity == k);
    }
}
