#pragma once

#include <string>
#include <string_view>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"

// The match's screen banners: point won, deuce, game point, match point, game and match won,
// change of server, change of ends, match start and the racket hit flashes. Each banner plays
// its animation once and hides; asked again while it plays it restarts, and different banners
// play side by side. The two racket flashes count as one banner.
class PlayEffect : public platform::Component {
public:
    platform::Handle<platform::Animator> userPoint;
    platform::Handle<platform::Animator> changeEnd;
    platform::Handle<platform::Animator> deuce;
    platform::Handle<platform::Animator> gamePoint;
    platform::Handle<platform::Animator> matchPoint;
    platform::Handle<platform::Animator> gameWonBy;
    platform::Handle<platform::ui::Label> winPlayerText;
    platform::Handle<platform::Animator> matchWonBy;
    platform::Handle<platform::ui::Label> winWatchPlayerText;
    platform::Handle<platform::Animator> serveChange;
    platform::Handle<platform::Animator> gameStart;
    platform::Handle<platform::GameObject> resultCoinBonusIcon;  // the doubled-coins mark
    platform::Handle<platform::ui::Label> cpuLevelText;
    platform::Handle<platform::ui::Label> gameTimeText;
    platform::Handle<platform::Animator> racketHit;   // the player's flash
    platform::Handle<platform::Animator> racketHit2;  // the opponent's

    // The running end task of each banner; empty while it is not playing.
    platform::CoroutineHandle userPointEffeEnd;
    platform::CoroutineHandle changeEndEffeEnd;
    platform::CoroutineHandle deuceEffeEnd;
    platform::CoroutineHandle gamePointEffeEnd;
    platform::CoroutineHandle matchPointEffeEnd;
    platform::CoroutineHandle gameWonByEffeEnd;
    platform::CoroutineHandle matchWonByEffeEnd;
    platform::CoroutineHandle serveChangeEffeEnd;
    platform::CoroutineHandle gameStartEffeEnd;
    platform::CoroutineHandle racketHitEffeEnd;

    platform::Animator* GetMatchWonBay() const { return matchWonBy.Get(); }

    void UserPointEffe();
    void ChangeEndEffe();
    void DeuceEffe();
    void GamePointEffe();
    void MatchPointEffe();
    void GameWonByEffe(const std::string& winPlayerName);
    void MatchWonByEffe(const std::string& winPlayerName);
    void ServeChangeEffe();
    void GameStartEffe(const std::string& cpuLevel, const std::string& gameTime);
    // The hitter's flash; nothing when the scene has none for that side.
    void RacketHitEffe(bool hitIsPlayer1);

private:
    // Stops the banner if it plays and hides it (and the one sharing its slot).
    void StopBanner(platform::CoroutineHandle& slot, const platform::Handle<platform::Animator>& banner,
                    const platform::Handle<platform::Animator>& sharing = nullptr);
    // Shows the banner and hides it again once its animation has played.
    void StartBanner(const platform::Handle<platform::Animator>& banner, platform::CoroutineHandle& slot);
    void PlayBanner(const platform::Handle<platform::Animator>& banner, platform::CoroutineHandle& slot);
    bool Present(const platform::Handle<platform::Animator>& banner, std::string_view name) const;
    platform::Coroutine BannerEnd(platform::Handle<platform::Animator> banner, platform::CoroutineHandle* slot);
};
