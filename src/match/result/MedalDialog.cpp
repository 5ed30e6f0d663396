/*
 * Opens the medal pop-up with only the newly earned pictures on: going from oldMedal 1 to getMedal
 * 3 lights pictures 1 and 2.
 */
#include "match/result/MedalDialog.h"

#include "data/SoundManager.h"
#include "platform/GameObject.h"

void MedalDialog::MedalGetInitialize(int getMedal, int oldMedal) {
    for (std::size_t i = 0; i < medals.size(); ++i) {
        const int index = static_cast<int>(i);
        if (auto* picture = medals[i].Get()) picture->GetGameObject().SetActive(oldMedal <= index && index < getMedal);
    }
    GetGameObject().SetActive(true);
    SoundManager::PlaySe(SoundName::Se::SE_MedalGet);
}
