#include "data/TapSeCall.h"

#include "data/SoundManager.h"

void TapSeCall::OnPointerClick(const platform::ui::PointerEventData&) {
    if (once && called) return;
    // Unset, the effect's name is a number that names no clip: nothing plays, but the click counts.
    SoundManager::PlaySe(se);
    called = true;
}
