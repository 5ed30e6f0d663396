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
// It watches the match controller after each frame's timed steps. Until the point and the
// next serve follow a landing in the controller itself, it ends each rally by serving again
// from the side the landing gives the point to, and stops after a fixed number of rallies.
class MatchTranscript : public platform::Component {
public:
    GameController* gameController = nullptr;
    // The solver whose latest shot record is the hit just made.
    const ShuttleTrajectoryPrediction* solver = nullptr;
    std::function<void(const std::string&)> write;
    int rallyLimit = 10;
    // Serve the next rally after a landing (until the controller does so itself).
    bool serveAfterLanding = true;

    int Rallies() const { return rallies_; }
    int Hits() const { return hits_; }
    bool Finished() const { return rallies_ >= rallyLimit; }

    static std::string ServeLine(int serve, bool serverIsPlayer1, bool serveIsRight, platform::Vector3 at);
    static std::string HitLine(int rally, int hit, bool isPlayer1, float power, float angle, int landingIndex,
                               int iterations);
    static std::string LandingLine(int rally, platform::Vector3 at, bool net, bool pointIsPlayer1);
    // The side a landing at z gives the point to: the other half's player; on the net plane,
    // the side that did not have to hit.
    static bool PointIsPlayer1(float z, bool hitIsPlayer1);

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
