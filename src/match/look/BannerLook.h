#pragma once

class PlayEffect;

// How the match's banners look when drawn: each a coloured strip across the screen with its
// caption from the text table (following a language change), the name and match texts inside
// their banner, and the racket-hit flashes as a thin glowing bar on the hitter's side of the
// screen. Banners that can play together (a point with the change of service, a game with the
// change of ends, a point with deuce) sit at different heights, so both read. Looks only: the
// banners' objects, animations and timing stay the scene's, and no strip takes a press.
namespace BannerLook {

// Dresses every banner the effect holds (call inside the scene's build, once they exist).
void Dress(PlayEffect& effect);

}  // namespace BannerLook
