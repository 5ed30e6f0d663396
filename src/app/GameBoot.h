#pragma once

// What the game sets up once the host exists and before the first scene loads: the
// serializer's options over the record table, the fade-cover and dialog-animation assets, and
// every scene. The desktop app and the headless runs both start through it.
namespace GameBoot {

void AtLoad();

}  // namespace GameBoot
