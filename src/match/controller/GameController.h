#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "match/modes/BoardMatchLink.h"
#include "match/modes/BonusMatchLink.h"
#include "match/controller/MatchPieces.h"
#include "match/controller/MatchRallyState.h"
#include "match/modes/TutorialMatchLink.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Object.h"
#include "platform/Vector.h"

class AdInterstitial;
class DialogOpenClose;
class DiamondRing;
class OnlineGameController;
class Racket;
namespace platform {
class GameObject;
class Renderer;
class Transform;
namespace ui {
class Label;
}
}  // namespace platform

// The match controller: one per match scene. It reads the mode the previous screen left in
// BattleTypeSet, sets up the rules, the opponent and the first server, and then drives the
// match from its frame step in a fixed order; the rackets, the shuttle, the camera, the rings
// and the stamina gauges have no frame callback of their own.
//
// Split by responsibility: GameController.cpp holds the set-up and the frame step,
// GameControllerServe.cpp the serve and the rally, GameControllerRings.cpp the diamond rings
// and their video offer. The rally state the rackets read lives in MatchRallyState.
class GameController : public platform::Component,
                       public MatchRallyState,
                       public BoardMatchLink,
                       public TutorialMatchLink,
                       public BonusMatchLink {
public:
    enum class BattleType : int { None = 0, FreeBattle = 1, Tutorial = 2, BonusMode = 3, Board = 4 };

    // ---- statics, kept across match scenes ----
    // Debug switch; off in the game.
    static inline bool IsDebug = false;
    static inline BattleType BattleTypeSet = BattleType::None;
    static inline bool trajectoryActiveOn = false;
    static inline bool subCameraActiveOn = false;
    static inline bool debugPanelActiveOn = false;

    // The bonus stage's length in seconds of play.
    static constexpr float kBonusModePlayTime = 40.0f;
    // The pause before every serve that does not skip it.
    static constexpr float kServeWait = 1.5f;

    // ---- scene data and state, in declaration order ----
    int pointCount = 3;
    int maxGameCount = 3;
    bool firstServerIsPlayer1 = true;
    OnlineGameController* onlineGameController = nullptr;
    // Interstitial placements: 0 offline, 1 online.
    std::vector<platform::Handle<AdInterstitial>> adInterstitials;
    Racket* player1 = nullptr;
    Racket* player2 = nullptr;
    platform::Transform* player1ServePos = nullptr;
    platform::Transform* player2ServePos = nullptr;
    platform::Handle<platform::GameObject> normalStage;
    platform::Transform* prpeChair = nullptr;
    platform::Transform* chair = nullptr;
    DialogOpenClose* diamondRingAdDialog = nullptr;
    DiamondRing* diamondRingOriginal = nullptr;
    std::vector<platform::Handle<DiamondRing>> diamondRings;
    platform::Handle<platform::GameObject> shuttleFallShadow;
    platform::Handle<platform::GameObject> wipeImage;
    // The line-call inset: the landing mark's sprites take fallColors[0] for player 1's point,
    // fallColors[1] for player 2's; the four in/out marks of each side.
    std::vector<platform::Handle<platform::Renderer>> fallShadows;
    std::vector<platform::Color> fallColors{platform::Color{0.2f, 0.5f, 1.0f, 1.0f}, platform::Color{1.0f, 0.25f, 0.2f, 1.0f}};
    platform::Handle<platform::GameObject> wipeIn;
    platform::Handle<platform::GameObject> wipeOut;
    platform::Handle<platform::GameObject> wipeInEnemy;
    platform::Handle<platform::GameObject> wipeOutEnemy;
    bool pause = false;
    bool battleEnd = false;
    bool nowHitIsPlayer1 = false;
    float playTime = 0.0f;
    float maxPlayTime = 0.0f;
    int rallyCount = 0;
    float defaultSideMaxPos = 2.614f;
    float defaultBackMaxPos = 5.98f;
    float defaultAddBackPosArea = 0.744f;
    platform::Handle<platform::GameObject> pauseDialog;
    std::vector<platform::Handle<platform::ui::Label>> gameTimeText;
    platform::CoroutineHandle serveSetAction;
    int getDiamond = 0;
    int getRankingPoint = 0;
    int oldStageMedalSend = 0;
    int oldCoin = 0;
    platform::Handle<platform::GameObject> trajectoryParent;
    platform::Handle<platform::GameObject> subCamera;
    platform::Handle<platform::GameObject> debugParent;
    platform::Handle<platform::GameObject> debugPanel;
    platform::Handle<platform::GameObject> defaultSizeShuttle;
    bool defaultSizeShuttleActive = false;
    float dummyShuttleTime = 0.5f;

    // The pieces not yet in the tree; the defaults when none is given.
    MatchPieces* pieces = nullptr;

    // ---- properties ----
    // The placement chosen at set-up, through which every exit leaves the match.
    AdInterstitial* UseAdInterStitial() const { return useAdInterStitial_.Get(); }
    bool ServeIsRight() const { return serveIsRight_; }
    void SetServeIsRight(bool value) { serveIsRight_ = value; }
    platform::Vector3 GetFallAreaCenter() const { return targetArea.fallAreaCenter(); }
    float GetDummyShuttleTime() const { return dummyShuttleTime; }
    float GetPlayTime() const override { return playTime; }
    // The battle board's, the tutorial's and the bonus stage's view of the match.
    void SetMatchRules(int points, int games) override {
        pointCount = points;
        maxGameCount = games;
    }
    bool BattleEnd() const override { return battleEnd; }
    void SetPause(bool value) override { pause = value; }
    bool NowHitIsPlayer1() const override { return nowHitIsPlayer1; }
    int GetRallyCount() const { return rallyCount; }
    void SetGetDiamondAdd(int value) { getDiamond += value; }
    // The shuttle's transform, null without a shuttle.
    platform::Transform* GetShuttle() const;

    // True while a networked online match runs.
    static bool IsOnlineMode();
    // True during the waiting match against the CPU while pairing runs.
    bool TrainingCpu() const override;
    // Hit statistics count only in counted matches (not the tutorial, bonus stage or waiting match).
    bool HitDataCountCheck() const;
    // The passing-height marker of the other side's racket: player 2's for true.
    platform::Vector3 GetShuttlePassingPoint(bool isPlayer1) const;

    // ---- set-up (GameController.cpp) ----
    void Initialize();
    void RuleSet();
    void InitializeEnd();
    void CpuCheckEffect();
    void ShadowFallActive(bool on);
    void PauseAction(bool pauseOn);
    void TitleMove();

    // ---- landing, point and match end (GameControllerLanding.cpp) ----
    // The line-call inset shows for a landing this close to a line.
    static constexpr float kLineNearValue = 0.5f;
    // The inset stays up for two waits of this length.
    static constexpr float kInsetWait = 1.0f;
    // The pause before the serve passes to the other side.
    static constexpr float kServeChangeWait = 1.0f;
    // The result dialog opens this long after the match is decided.
    static constexpr float kResultOpenWait = 2.7f;
    // A board match whose gimmicks paid bonus points waits this long before its end.
    static constexpr float kBoardBonusWait = 2.0f;
    static constexpr float kResultJingleVolume = 0.2f;
    // The landing test, every frame that the match is not paused or over.
    void ShuttleFallCheck();
    // Landings taken since the scene started.
    int LandingCount() const { return landingCount_; }
    // The side a landing gives the point to before the out test: the other half's player; on
    // the net plane, the side that did not have to hit.
    static bool FallPointIsPlayer1(float z, bool hitIsPlayer1);
    // The point side after the out test. An out only flips a landing on the receiving half:
    // a shot that ends on the hitter's own half without touching the net already lost the point.
    static bool ConfirmedPointIsPlayer1(bool pointIsPlayer1, bool outCheck, bool netCheck, bool hitterIsPlayer1);
    void ShuttleFallConfirm(bool pointIsPlayer1, bool outCheck, bool netCheck, platform::Vector3 checkPos);
    void RallyEnd(bool pointIsPlayer1);
    // A scored rally's end in a match against a player: the room's decided result ends the
    // match at once; otherwise the point is added and the game and match are tested.
    void GameRallyEnd(bool pointIsPlayer1);
    // End of the match: winNumber 0 player 1 won, 1 player 2 won.
    void Result(int winNumber) override;
    void GameEnd(int battleEndNum);
    // Reports the match to the play history: 0 won, 1 lost, 2 left through the pause dialog.
    void SendHistory(int resultSend);
    // The racket text of the play history: id, level and skill level joined by "_".
    static std::string UserRacketData();
    // The winner of the decided match, 2 until then.
    int WinNumber() const { return winNumber_; }
    // The side the latest landing gave the point to.
    bool LastPointIsPlayer1() const { return lastPointIsPlayer1_; }
    // The result dialog has been asked to open.
    bool ResultOpened() const { return resultOpened_; }
    // Last play-history result sent, -1 before any.
    int LastHistoryResult() const { return lastHistoryResult_; }

    // ---- buttons that leave or restart the match ----
    void PauseFreeMove();
    void PauseReset();
    void PauseTitle();
    void NextLevel();
    void RetryButton();
    void BackButton();
    void TitleButton();
    void OnlineSetUpButton();
    void TutorialEnd();
    void SceneReset();
    void FreeSelectMove();
    void BattleBoardMove();

    // ---- serve and rally (GameControllerServe.cpp) ----
    void ServeSet(bool nextServeIsPlayer1, bool gameChange, bool waitSkip) override;
    bool PointEffectCheck();
    bool CourtChange(bool pointIsPlayer1);
    void HitPlayerCheck();
    void ShuttleHitCheck();
    void HitChange(bool hit);
    void ReachCheckChange(bool reach);
    void HitAction(bool isPlayer1) override;
    void CameraMove(platform::Vector3 toMovePos, bool centerBack, bool staminaCheck) override;
    // The target area of the shot about to be hit, from the running game's scores.
    void AreaCheck() override;

    // ---- what the rackets ask of online play (offline: nothing runs) ----
    bool OnlineFlg() const override;
    bool OnlineIsWaiting() const override;
    bool OnlineIsMatching() const override;
    void SetLastHitAction(int value) override;
    // The pause before the serve becomes playable, after the banners (step 9 of the serve).
    static float ServeReadyWait(bool banner, bool gameChange, bool online, bool nextServeIsPlayer1);
    // Where the server stands: the anchor moved to the server's right court at an even score.
    static platform::Vector3 ServePosition(platform::Vector3 anchor, bool serverIsPlayer1, int serverScore,
                                           float sideMaxPos, bool& serveIsRight);

    // ---- online play (GameControllerOnline.cpp) ----
    // A relayed landing waits at most this many frames for the local shuttle to come down...
    static constexpr int kLandingWaitFrames = 200;
    // ... to this height.
    static constexpr float kLandingWaitHeight = 0.2f;
    // A landing without a position is called at the fall area's centre, this far into the
    // half of the side that lost the point.
    static constexpr float kNoPositionDepth = 3.0f;
    // Points at which a game is won outright whatever the lead.
    static constexpr int kOnlineGamePointCap = 30;
    void HitDataSend(float hitPower) override;
    bool OnlineNonHitCheck() const override;
    void ShuttleWarpCheck(float warp) override;
    bool DebugOn() const override { return IsDebug; }
    void FallHitSend(bool pointIsPlayer1, bool outCheck, bool netCheck, platform::Vector3 position);
    void ReceiveHitData(const std::string& te);
    void FallHitReceive(const std::string& point, bool own);
    // Applies the room's per-game lists (first mover's, second mover's); false (logged) when
    // either does not read.
    bool ReceiveScoreCheck(std::string_view senteText, std::string_view goteText, bool isFinal);
    void ReceiveScoreCheck(const std::vector<int>& sente, const std::vector<int>& gote, bool isFinal);
    void ServerScoreSet(bool isFinal);
    void GiveUpWin();
    void GiveUpLose();
    // Restores an interrupted match from the coordinator's restore record; a record that does
    // not read sends the player to the title.
    void OnlineRestoreSet();
    bool ReplayRunning() const { return replayRoutine_.IsRunning(); }
    bool LandingRoutineRunning() const { return landingRoutine_.IsRunning(); }

    // ---- diamond rings (GameControllerRings.cpp) ----
    static constexpr int kMaxVideoRings = 10;
    void DiamondRingIns();
    void RingVideoShow();
    void RingVideoCancel();
    void RingVideoReward();
    void RingVideoAction();
    void SoundMuteSet();
    void VideoCloseAction();
    void SoundMuteRelease();

    // ---- debug tools (bound to debug controls; the debug switch is off in the game) ----
    void SubCameraActiveChange(bool on);
    void TrajectoryParentActiveChange(bool on);
    void DefaultSizeShuttleCheck(bool on);
    void DebugPanelActiveChange();
    void DebugTurnAdd();
    // Parses the text as the feint dummies' time; unchanged when it does not parse.
    void DebugDummyTimeSet(std::string_view text);

    MatchPieces& Pieces() { return pieces ? *pieces : defaultPieces_; }

protected:
    void Start() override;
    void Update() override;

private:
    platform::Coroutine ServeSetAction(bool nextServeIsPlayer1, platform::Vector3 servePos, bool serveIsRight,
                                       bool gameChange, bool waitSkip);
    void SetUpMode(bool& waitSkip);
    void DebugSetUp();
    void RingsHitCheck();
    void MirrorChair(platform::Transform* chairTransform);
    platform::Coroutine RallyEndWait(bool outCheck, bool netCheck, bool pointIsPlayer1, platform::Vector3 checkPos);
    void ShowServerFinalScore();
    platform::Coroutine BoardRallyEnd(bool pointIsPlayer1);
    platform::Coroutine ResultSequence(int winNumber);
    platform::Coroutine BonusResultNextFrame();
    void ServiceGetPointCheck(bool pointIsPlayer1);
    void PointEffects(bool pointIsPlayer1, bool ring);
    void LineCallInset(bool outCheck, bool pointIsPlayer1, platform::Vector3 checkPos);
    // Runs the action after the exit interstitial, or at once without a placement.
    void ThroughInterstitial(std::function<void()> action);

    platform::Coroutine FallHitReceiveRoutine(std::string point, bool own);
    void GiveUpResult(int winNumber);

    platform::CoroutineHandle replayRoutine_;
    platform::CoroutineHandle landingRoutine_;
    bool serveIsRight_ = false;
    platform::Handle<AdInterstitial> useAdInterStitial_;
    int landingCount_ = 0;
    int winNumber_ = 2;
    bool lastPointIsPlayer1_ = false;
    bool resultOpened_ = false;
    int lastHistoryResult_ = -1;
    MatchPieces defaultPieces_;
};
