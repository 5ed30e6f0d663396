#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Vector.h"

class GameController;
class ShuttleTrajectoryPrediction;

// Writes what a scripted match does, one line per serve, hit and landing, so a run can be read
// and two runs with the same seed compared byte for byte:
//   serve 1 server=p1 court=right at=(1.307,1.000,-4.000)
//   hit 1.1 by=p1 power=11.200 angle=32.500 landing=64 iterations=9
//   landing 1 at=(0.512,0.000,4.031) net=no point=p1
//   game 1 p1=21 p2=17
//   result win=0 games=2-1
// It watches the match controller after each frame's timed steps and finishes when the match
// is decided, or after rallyLimit rallies when that is above 0.
class MatchTranscript : public platform::Component {
public:
    GameController* gameController = nullptr;
    // The solver whose latest shot record is the hit just made.
    const ShuttleTrajectoryPrediction* solver = nullptr;
    std::function<void(const std::string&)> write;
    // 0: the whole match.
    int rallyLimit = 0;

    int Rallies() const { return rallies_; }
    int Hits() const { return hits_; }
    bool Finished() const;

    static std::string ServeLine(int serve, bool serverIsPlayer1, bool serveIsRight, platform::Vector3 at);
    static std::string HitLine(int rally, int hit, bool isPlayer1, float power, float angle, int landingIndex,
                               int iterations);
    static std::string LandingLine(int rally, platform::Vector3 at, bool net, bool pointIsPlayer1);
    static std::string GameLine(int game, int player1Points, int player2Points);

protected:
    void LateUpdate() override;

private:
    void Write(const std::string& line);

    int seenTurn_ = 0;
    int seenRallyCount_ = 0;
    int seenLandings_ = 0;
    int rallies_ = 0;
    int hits_ = 0;
};
