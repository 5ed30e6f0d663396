#pragma once

#include <cstdio>

#include "match/controller/MatchRunOptions.h"
#include "match/racket/SwipeDriver.h"
#include "platform/Vector.h"

class GameController;
class MatchScenePieces;

// The headless run's part for the battle board, the tutorial and the bonus stage: which mode the
// match scene opens in, how the player's finger plays the tutorial's steps, the buttons it
// presses there, and the mode's own transcript lines (mission, court gimmick, tutorial step, bonus score).
class HeadlessModes {
public:
    explicit HeadlessModes(const MatchRunOptions& options) : options_(options) {}

    // What the selection screens store before the match scene opens.
    void Prepare() const;
    // The run's first line for a mode other than free battle.
    void WriteHeader(const GameController& game, std::FILE* out) const;
    // False while the player's swipe should wait (the smash step waits for a high shuttle).
    bool MaySwipe(const MatchScenePieces& pieces, platform::Vector3 shuttleAt) const;
    // The swipe the tutorial's step asks for; other modes keep the seeded one.
    SwipeIntent Intent(const MatchScenePieces& pieces, platform::Vector3 shuttleAt, SwipeIntent seeded) const;
    // After each frame: the tutorial's taps and the mode's lines.
    void AfterFrame(GameController& game, MatchScenePieces& pieces, std::FILE* out);
    // The mode has reached its own end (tutorial finished, bonus result shown).
    bool Finished() const { return finished_; }
    void WriteEnd(const GameController& game, const MatchScenePieces& pieces, std::FILE* out) const;
    // The run's last line, how the mode ended in a player's words.
    void WriteSummary(const GameController& game, const MatchScenePieces& pieces, std::FILE* out) const;

private:
    bool Is(const char* mode) const { return options_.mode == mode; }
    void TutorialFrame(MatchScenePieces& pieces, std::FILE* out);
    SwipeIntent BonusIntent(const MatchScenePieces& pieces, platform::Vector3 shuttleAt, SwipeIntent seeded) const;
    void GimmickFrame(const MatchScenePieces& pieces, std::FILE* out);

    MatchRunOptions options_;
    bool finished_ = false;
    int seenStep_ = -1;
    int seenClear_ = -1;
    int seenScore_ = 0;
    int seenRestTime_ = -1;
    int seenLandings_ = 0;
    bool gimmickStarted_ = false;
    int seenHits_ = 0;
    int seenBonus_ = 0;
};
