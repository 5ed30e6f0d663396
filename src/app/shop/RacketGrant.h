#pragma once

// A racket given by the shop: a racket not owned arrives at level 1 with skill level 1, an
// owned one gains one skill level, never past the top.
namespace RacketGrant {

inline constexpr int MaxSkillLevel = 10;

// Stores the grant; returns the skill level after it.
int Give(int racketId);
// The stored skill level is below the top, so the racket may still be given.
bool BelowMax(int racketId);

}  // namespace RacketGrant
