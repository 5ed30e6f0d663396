/*
 * Turns a running match into text by polling the controller in LateUpdate and comparing its
 * counters with the last ones seen. A new turn, a higher rally count and a changed landing count
 * are checked in that order, so within one frame a serve is written before its hit and a hit
 * before its landing. The static line builders hold no state, and Write passes their text to the
 * callback. Rally and hit totals grow even when no callback is set.
 */
#include "match/controller/MatchTranscript.h"

#include <cstdio>

#include "match/controller/GameController.h"
#include "match/shuttle/ShuttleTrajectoryPrediction.h"
#include "platform/Transform.h"

namespace {

const char* Side(bool isPlayer1) { return isPlayer1 ? "p1" : "p2"; }

std::string Point(platform::Vector3 p) {
    char text[96];
    // Text too long for the buffer is cut, not written past its end.
    std::snprintf(text, sizeof text, "(%.3f,%.3f,%.3f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return text;
}

}  // namespace

std::string MatchTranscript::ServeLine(int serve, bool serverIsPlayer1, bool serveIsRight, platform::Vector3 at) {
    return "serve " + std::to_string(serve) + " server=" + Side(serverIsPlayer1) +
           " court=" + (serveIsRight ? "right" : "left") + " at=" + Point(at);
}

std::string MatchTranscript::HitLine(int rally, int hit, bool isPlayer1, float power, float angle, int landingIndex,
                                     int iterations) {
    char numbers[128];
    std::snprintf(numbers, sizeof numbers, " power=%.3f angle=%.3f landing=%d iterations=%d",
                  static_cast<double>(power), static_cast<double>(angle), landingIndex, iterations);
    return "hit " + std::to_string(rally) + "." + std::to_string(hit) + " by=" + Side(isPlayer1) + numbers;
}

std::string MatchTranscript::LandingLine(int rally, platform::Vector3 at, bool net, bool pointIsPlayer1) {
    return "landing " + std::to_string(rally) + " at=" + Point(at) + " net=" + (net ? "yes" : "no") +
           " point=" + Side(pointIsPlayer1);
}

std::string MatchTranscript::GameLine(int game, int player1Points, int player2Points) {
    return "game " + std::to_string(game) + " p1=" + std::to_string(player1Points) +
           " p2=" + std::to_string(player2Points);
}

bool MatchTranscript::Finished() const {
    // rallies_ counts landings, so with a limit of 3 the third landing finishes the transcript and
    // later frames return early.
    if (rallyLimit > 0 && rallies_ >= rallyLimit) return true;
    return gameController && gameController->ResultOpened();
}

void MatchTranscript::Write(const std::string& line) {
    if (write) write(line);
}

void MatchTranscript::LateUpdate() {
    if (!gameController || Finished()) return;
    GameController& game = *gameController;
    const platform::Transform* shuttle = game.GetShuttle();
    const platform::Vector3 at = shuttle ? shuttle->Position() : platform::Vector3{};
    // A silent run (a benchmark) only counts, so its frames build no text.
    const bool writing = static_cast<bool>(write);

    // The seen rally count restarts with the turn. Otherwise, after a rally of five hits, the next
    // rally's first five would not count as new.
    if (game.nowTurn != seenTurn_) {
        seenTurn_ = game.nowTurn;
        seenRallyCount_ = 0;
        if (writing) Write(ServeLine(seenTurn_, game.serverIsPlayer1, game.ServeIsRight(), at));
    }
    if (game.rallyCount > seenRallyCount_) {
        seenRallyCount_ = game.rallyCount;
        ++hits_;
        if (writing && solver) {
            // rallies_ holds finished rallies, so the running one is one higher: after two
            // landings the hits read 3.1, 3.2, and the landing, counted before it is written, also
            // reads 3.
            Write(HitLine(rallies_ + 1, seenRallyCount_, game.nowHitIsPlayer1, solver->SendPower(),
                          solver->SendAngle(), solver->GetMoveLastPoint(), solver->LastSearchIterations()));
        }
    }
    if (game.LandingCount() != seenLandings_) {
        seenLandings_ = game.LandingCount();
        ++rallies_;
        if (writing) Write(LandingLine(rallies_, at, game.Pieces().ShuttleIsNet(), game.LastPointIsPlayer1()));
    }
}
