/*
 * Keeps the score of one match as counters that move with each hit and landing. Hit and Land
 * change them without checking, so CanHit or CanLand must be asked first. Hit passes the turn
 * across, while Land closes the rally, gives the point and then either goes on, opens the next
 * game or sets the winner. Once winner_ is set, both checks refuse.
 */
#include "MatchScore.h"

#include <charconv>

namespace testserver::room {

namespace {

// The whole text must be digits with at most a leading minus: "3x", "+3" and an empty text fail.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// 0 when a has won the game, 1 when b has, 2 while undecided.
int GameWinner(int a, int b, int points) {
    // With points 3, 3-2 plays on and 4-2 wins; at 29-29 the next point wins without the lead.
    if ((a - b >= 2 && a >= points) || a >= MatchScore::MaxPoints) return 0;
    if ((b - a >= 2 && b >= points) || b >= MatchScore::MaxPoints) return 1;
    return 2;
}

}  // namespace

std::optional<MatchScore::Rule> MatchScore::ParseRule(const std::string& text) {
    const auto split = text.find('_');
    if (split == std::string::npos) return std::nullopt;
    Rule rule;
    if (!ParseInt(text.substr(0, split), rule.points) || !ParseInt(text.substr(split + 1), rule.games)) return std::nullopt;
    if (rule.points < 1 || rule.points > MaxPoints || rule.games < 1 || rule.games > 9) return std::nullopt;
    return rule;
}

MatchScore::MatchScore() : MatchScore(Rule{}) {}

MatchScore::MatchScore(Rule rule) : rule_(rule) {
    points_[0].push_back(0);
    points_[1].push_back(0);
}

bool MatchScore::CanHit(int seat, int turn, int scoreTurn) const {
    return !Over() && seat == sideToHit_ && turn == hits_ + 1 && scoreTurn == landings_;
}

void MatchScore::Hit(int seat) {
    ++hits_;
    ++rallyHits_;
    lastHitter_ = seat;
    sideToHit_ = 1 - seat;
}

bool MatchScore::CanLand(int seat) const { return !Over() && RallyOpen() && seat != lastHitter_; }

void MatchScore::Land(int seat) {
    ++landings_;
    rallyHits_ = 0;
    lastHitter_ = -1;
    server_ = seat;
    sideToHit_ = seat;
    ++points_[seat].back();
    const int game = GameWinner(points_[0].back(), points_[1].back(), rule_.points);
    if (game == 2) return;
    // Integer division makes this a majority: of 3 games, 3 / 2 is 1, so the second win ends the
    // match. No new game is opened then, and the lists end with the deciding game.
    if (++gamesWon_[game] > rule_.games / 2) {
        winner_ = game;
        return;
    }
    points_[0].push_back(0);
    points_[1].push_back(0);
}

void MatchScore::EndWith(int winner) {
    // The points stay as they were, so the lists still show the unfinished game.
    rallyHits_ = 0;
    lastHitter_ = -1;
    winner_ = winner;
}

std::string MatchScore::GameList(int seat) const {
    std::string out;
    for (std::size_t i = 0; i < points_[seat].size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(points_[seat][i]);
    }
    return out;
}

std::string MatchScore::LandingSuffix() const {
    return "_" + std::string(Over() ? "1" : "0") + "_" + GameList(0) + "_" + GameList(1);
}

std::string MatchScore::RestoreRecord() const {
    return std::to_string(server_) + "_" + std::to_string(CurrentGame()) + "_0_" + GameList(0) + "_" + GameList(1) + "_" +
           std::to_string(hits_) + "_" + std::to_string(landings_);
}

}  // namespace testserver::room
