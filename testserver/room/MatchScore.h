#pragma once

#include <optional>
#include <string>
#include <vector>

namespace testserver::room {

// The score of one online match as the room service keeps it: points per game of both seats,
// who serves and who is to hit, and the hit and landing counters that both devices keep too.
// Seat 0 acts first and serves the first rally; the winner of a rally serves the next.
class MatchScore {
public:
    struct Rule {
        int points = 3;  // per game
        int games = 1;   // per match; more than half of them win it
    };
    // A game is won at `points` with a lead of 2, or at this many points outright.
    static constexpr int MaxPoints = 30;

    // "points_games" with both at least 1 (points up to MaxPoints, games up to 9).
    static std::optional<Rule> ParseRule(const std::string& text);

    MatchScore();
    explicit MatchScore(Rule rule);

    int SideToHit() const { return sideToHit_; }
    int Server() const { return server_; }
    int Hits() const { return hits_; }
    int Landings() const { return landings_; }
    bool RallyOpen() const { return rallyHits_ > 0; }
    int LastHitter() const { return lastHitter_; }
    bool Over() const { return winner_ >= 0; }
    int Winner() const { return winner_; }
    int CurrentGame() const { return static_cast<int>(points_[0].size()) - 1; }

    // A hit is taken only from the side to hit, counted as the match's next hit at the
    // current landing count.
    bool CanHit(int seat, int turn, int scoreTurn) const;
    void Hit(int seat);
    // A landing is reported once a rally, by the side that did not hit last.
    bool CanLand(int seat) const;
    // The rally's point goes to `seat`.
    void Land(int seat);
    // The match ends with `winner` winning (resignation, absence).
    void EndWith(int winner);

    // Points per game of a seat, joined by ",".
    std::string GameList(int seat) const;
    // What the service appends to a relayed landing: "_over_sente_gote".
    std::string LandingSuffix() const;
    // The restore record of a return: server_game_0_sente_gote_hits_landings.
    std::string RestoreRecord() const;

private:
    Rule rule_;
    std::vector<int> points_[2];
    int gamesWon_[2] = {0, 0};
    int server_ = 0;
    int sideToHit_ = 0;
    int lastHitter_ = -1;
    int hits_ = 0;
    int landings_ = 0;
    int rallyHits_ = 0;
    int winner_ = -1;
};

}  // namespace testserver::room
