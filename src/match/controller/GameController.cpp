/*
 * Prepares a match for the selected mode and then steps it once a frame. Start hides scene
 * objects, links the online coordinator and goes on to Initialize, except in network play, where
 * that call is left to the coordinator. Initialize settles opponent, rules and first server,
 * resets the pieces and requests the first serve. BattleTypeSet is static and has to be chosen
 * before set-up, which branches on it. The flags pause, battleEnd and rallyEnd decide how much of
 * Update runs.
 */
#include "match/controller/GameController.h"

#include <charconv>
#include <cmath>
#include <string>

#include "app/TitleManager.h"
#include "data/DialogOpenClose.h"
#include "data/SceneChange.h"
#include "data/Localization.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "data/SoundManager.h"
#include "data/SoundName.h"
#include "data/TextFormat.h"
#include "match/controller/DiamondRing.h"
#include "match/racket/Racket.h"
#include "online/OnlineGameController.h"
#include "online/OnlineManager.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/StaticState.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/ui/Label.h"
#include "services/AdInterstitial.h"

namespace {

const bool kStaticsRegistered = platform::StaticState::Register([] {
    GameController::IsDebug = false;
    GameController::BattleTypeSet = GameController::BattleType::None;
    GameController::trajectoryActiveOn = false;
    GameController::subCameraActiveOn = false;
    GameController::debugPanelActiveOn = false;
});

// The waiting match is played to this many points against the last CPU row, and never scored.
constexpr int kWaitingMatchPoints = 99;
// The tutorial and the bonus stage are played to 21 points over 3 games.
constexpr int kLongMatchPoints = 21;
constexpr int kLongMatchGames = 3;
// The match scene plays at 3/4 of the size the title screen recorded.
constexpr float kScreenScale = 0.75f;

// Empty handles are skipped, so a scene may leave these objects unassigned.
void SetShown(const platform::Handle<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

platform::Transform* GameController::GetShuttle() const {
    // The cast is needed because Pieces() is not const; this method itself changes nothing.
    return const_cast<GameController*>(this)->Pieces().ShuttleTransform();
}

bool GameController::IsOnlineMode() {
    const OnlineGameController* coordinator = OnlineGameController::Instance();
    return coordinator && coordinator->netPlay;
}

bool GameController::TrainingCpu() const { return onlineGameController && onlineGameController->netWaiting; }

bool GameController::HitDataCountCheck() const {
    if (BattleTypeSet == BattleType::Tutorial || BattleTypeSet == BattleType::BonusMode) return false;
    return !TrainingCpu();
}

// Returns the zero vector when the other racket is missing, which a caller cannot tell from a real
// point at the origin.
platform::Vector3 GameController::GetShuttlePassingPoint(bool isPlayer1) const {
    const Racket* other = isPlayer1 ? player2 : player1;
    return other ? other->GetShuttlePassingPoint() : platform::Vector3{};
}

// ---- scene start ----

void GameController::Start() {
    (void)kStaticsRegistered;
    // All placements start hidden; Initialize shows the one it picks.
    for (const auto& placement : adInterstitials)
        if (placement) placement->GetGameObject().SetActive(false);
    SetShown(debugParent, IsDebug);
    SetShown(debugPanel, false);
    SetShown(trajectoryParent, false);

    // A missing coordinator is logged and the match still starts, since the test at the end of
    // Start treats null as offline.
    if (!onlineGameController) {
        platform::Log::Error("OnlineGameControllerが空");
    } else if (OnlineManager::OnlineFlg) {
        onlineGameController->Initialize(this);
        // This choice survives set-up in an online match: mode None leaves the first server alone,
        // and RuleSet copies it into the serving state.
        if (const OnlineManager* online = OnlineManager::Instance()) firstServerIsPlayer1 = online->isSente;
        OnlineManager::IsInitializeEnd = false;
    } else {
        onlineGameController->GetGameObject().SetActive(false);
    }

    if (TitleManager::ScreenFix) {
        // A recorded size of 1080 by 1920 gives 810 by 1440. The factor applies to the recorded
        // size, not to the current resolution, so it does not compound while that record stays the
        // same.
        platform::Screen::SetResolution(static_cast<int>(kScreenScale * static_cast<float>(TitleManager::ScreenWidth)),
                                        static_cast<int>(kScreenScale * static_cast<float>(TitleManager::ScreenHeight)),
                                        true);
    }

    if (platform::Transform* shuttle = GetShuttle()) shuttle->GetGameObject().SetActive(false);
    if (player1) player1->GetGameObject().SetActive(false);
    if (player2) player2->GetGameObject().SetActive(false);

    SoundManager::PlayBgm(SoundName::Bgm::BGM_BattleFree);

    // In network play the coordinator starts the match once both sides are ready.
    if (!onlineGameController || !onlineGameController->netPlay) Initialize();
}

// ---- set-up of a match ----

void GameController::Initialize() {
    pause = false;
    ShadowFallActive(false);

    const std::size_t placement = IsOnlineMode() ? 1 : 0;
    // A list too short for the index leaves no placement chosen, for example an online match with
    // a single entry.
    useAdInterStitial_ = placement < adInterstitials.size() ? adInterstitials[placement] : nullptr;
    if (useAdInterStitial_) useAdInterStitial_->GetGameObject().SetActive(true);

    // These values stand because mode None makes SetUpMode leave rules, opponent and server as
    // they are.
    if (TrainingCpu()) {
        const auto& cpus = MstData::CpuMsts();
        if (player2 && !cpus.empty()) player2->cpuId = cpus.back().id;
        pointCount = kWaitingMatchPoints;
        maxGameCount = 3;
        BattleTypeSet = BattleType::None;
        firstServerIsPlayer1 = true;
    }
    if (IsOnlineMode()) {
        BattleTypeSet = BattleType::None;
        // The rule is read into locals so that a failed read cannot leave the match with
        // half-changed fields.
        int points = pointCount;
        int games = maxGameCount;
        // An unreadable rule has already sent the player back to the title; the scene plays
        // its defaults until it goes.
        if (OnlineManager::GetRule(points, games)) {
            pointCount = points;
            maxGameCount = games;
        }
        getRankingPoint = 0;
        if (player2 && OnlineManager::OnlineEnemyData) {
            player2->OnlineEnemyRacketSet(OnlineManager::OnlineEnemyData->select_racket);
        }
        onlineGameController->InitializeStamp();
    }
    // The balance is noted before play begins, as the reference for what the match changes.
    oldCoin = SaveData::Coin();

    bool waitSkip = true;
    // Must precede RuleSet, which publishes the point count, game count and first server chosen
    // here. It also decides waitSkip, which is handed on to the first serve.
    SetUpMode(waitSkip);
    battleType = static_cast<int>(BattleTypeSet);
    onlineMode = IsOnlineMode();
    Pieces().StageEffectTutorialMode(BattleTypeSet == BattleType::Tutorial);

    RuleSet();

    platform::Time::SetTimeScale(1.0f);
    battleEnd = false;
    // With no rally running, Update leaves out the hit checks, the shuttle and the rings until
    // this flag is cleared.
    rallyEnd = true;
    Pieces().ShuttleInitialize();
    if (player1) player1->Initialize();
    if (player2) player2->Initialize();
    DebugSetUp();

    ServeSet(serverIsPlayer1, false, waitSkip);

    SoundManager::PlayMe(SoundName::Se::ME_GameStart, 0.2f);
    if (diamondRingOriginal) diamondRingOriginal->GetGameObject().SetActive(false);
    InitializeEnd();
}

void GameController::SetUpMode(bool& waitSkip) {
    // Falls back to id 1 when the CPU table is empty, as front() on an empty table would be
    // undefined.
    const int firstCpuId = MstData::CpuMsts().empty() ? 1 : MstData::CpuMsts().front().id;
    switch (BattleTypeSet) {
    case BattleType::None:
        waitSkip = true;
        break;
    case BattleType::FreeBattle: {
        waitSkip = true;
        const FreeBattleMst& length = MstData::FreeBattleMstAt(SaveData::FreeLastSelectGameTime());
        pointCount = length.pointCount;
        maxGameCount = length.gameCount;
        const CpuMst& cpu = MstData::CpuMstAt(SaveData::FreeLastSelectNumber());
        if (player2) player2->cpuId = cpu.id;
        firstServerIsPlayer1 = true;
        // The medal held before this match is kept, so the earlier value is still known after a
        // new one is saved.
        oldStageMedalSend = SaveData::GetFreeBattleMedal(cpu.id);
        if (ServerSave::IsDiamondRingParcentRewardUse()) {
            // The start banner waits for the answer to the ring-video offer.
            if (diamondRingAdDialog) diamondRingAdDialog->Open();
            // Initialize cleared pause earlier, so setting it here holds Update from the first
            // frame until something releases it.
            pause = true;
        } else {
            CpuCheckEffect();
        }
        stored_value::Raise(SaveData::PlayDataBattleCount, SaveData::SetPlayDataBattleCount);
        getRankingPoint = cpu.rankingPoint;
        break;
    }
    case BattleType::Tutorial:
        waitSkip = false;
        pointCount = kLongMatchPoints;
        maxGameCount = kLongMatchGames;
        if (player2) player2->cpuId = firstCpuId;
        firstServerIsPlayer1 = Pieces().TutorialStartsWithServe();
        // The callback captures this controller by pointer, so it must not be called after the
        // controller is gone.
        Pieces().TutorialStart([this] { TitleMove(); });
        break;
    case BattleType::BonusMode:
        waitSkip = false;
        pointCount = kLongMatchPoints;
        maxGameCount = kLongMatchGames;
        if (player2) player2->cpuId = firstCpuId;
        firstServerIsPlayer1 = false;
        maxPlayTime = kBonusModePlayTime;
        Pieces().BonusModeStartSet();
        SetShown(normalStage, false);
        break;
    case BattleType::Board: {
        waitSkip = true;
        int cpuId = player2 ? player2->cpuId : firstCpuId;
        // The local starts as the current opponent and is written back only when BoardInitialize
        // reports success; otherwise player 2 keeps its id.
        if (Pieces().BoardInitialize(pointCount, maxGameCount, cpuId) && player2) player2->cpuId = cpuId;
        firstServerIsPlayer1 = true;
        CpuCheckEffect();
        stored_value::Raise(SaveData::PlayDataBattleCount, SaveData::SetPlayDataBattleCount);
        break;
    }
    }
}

void GameController::RuleSet() {
    const std::string lengthText = TextFormat::Format(Localization::GetText("60"), pointCount, maxGameCount);
    for (const auto& label : gameTimeText)
        if (label) label->SetText(lengthText);
    Pieces().ScoreInitialize(pointCount, maxGameCount);
    // Server and hitter both start as the first server, so a mode has to set firstServerIsPlayer1
    // before this point.
    serverIsPlayer1 = hitIsPlayer1 = firstServerIsPlayer1;
    if (onlineGameController) {
        if (const std::vector<int>* scores = Pieces().Player1GameScores()) onlineGameController->player1GameScores = *scores;
        if (const std::vector<int>* scores = Pieces().Player2GameScores()) onlineGameController->player2GameScores = *scores;
        // Comes last so that a restored match replaces the fresh scores set just above; run
        // earlier, the restore would be overwritten by them.
        if (onlineGameController->netPlay) OnlineRestoreSet();
    }
}

void GameController::InitializeEnd() {
    // Called at the end of Initialize, when the pieces are reset and the first serve has been
    // requested.
    if (BattleTypeSet == BattleType::Board) Pieces().BoardStartCheck();
}

// Reads the rules and the opponent's id as they are now, so call it after both are set. Without
// player 2 the banner shows level 0.
void GameController::CpuCheckEffect() {
    const int cpuId = player2 ? player2->cpuId : 0;
    const std::string lengthText = TextFormat::Format(Localization::GetText("60"), pointCount, maxGameCount);
    Pieces().GameStartEffe("CPU LV." + std::to_string(cpuId), lengthText);
}

void GameController::ShadowFallActive(bool on) {
    // Without the landing shadow the inset image is left untouched too, so the two are switched
    // together or not at all.
    if (!shuttleFallShadow) return;
    shuttleFallShadow->SetActive(on);
    SetShown(wipeImage, on);
}

// Stops the match through the flag Update tests; the time scale is not changed.
void GameController::PauseAction(bool pauseOn) {
    pause = pauseOn;
    SetShown(pauseDialog, pauseOn);
}

void GameController::TitleMove() {
    platform::Time::SetTimeScale(1.0f);
    SceneChange::FadeInOut(SceneName::Title);
}

// With debugging off, the tools are hidden whatever the stored flags say. With it on, the static
// flags bring back the choices from the previous scene, while defaultSizeShuttleActive belongs to
// this controller and starts false in a new one.
void GameController::DebugSetUp() {
    if (!IsDebug) {
        SetShown(subCamera, false);
        SetShown(trajectoryParent, false);
        SetShown(defaultSizeShuttle, false);
        return;
    }
    SetShown(debugPanel, debugPanelActiveOn);
    SetShown(subCamera, subCameraActiveOn);
    SetShown(trajectoryParent, trajectoryActiveOn);
    SetShown(defaultSizeShuttle, defaultSizeShuttleActive);
}

void GameController::SubCameraActiveChange(bool on) {
    // Remembered in a static so that DebugSetUp can apply it again in the next match scene.
    subCameraActiveOn = on;
    SetShown(subCamera, on);
}

void GameController::TrajectoryParentActiveChange(bool on) {
    trajectoryActiveOn = on;
    SetShown(trajectoryParent, on);
}

void GameController::DefaultSizeShuttleCheck(bool on) {
    defaultSizeShuttleActive = on;
    SetShown(defaultSizeShuttle, on);
}

void GameController::DebugPanelActiveChange() {
    debugPanelActiveOn = !debugPanelActiveOn;
    SetShown(debugPanel, debugPanelActiveOn);
}

void GameController::DebugTurnAdd() {
    if (OnlineGameController* coordinator = OnlineGameController::Instance()) ++coordinator->HitTurn;
}

void GameController::DebugDummyTimeSet(std::string_view text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text must be one finite number: "0.75" is taken, while "0.75s" stops before the
    // end and is refused. "inf" and "nan" do parse, so the finite test is what rejects them.
    if (!text.empty() && result.ec == std::errc() && result.ptr == end && std::isfinite(value)) {
        dummyShuttleTime = value;
    }
}

// ---- the frame step, in its fixed order ----

void GameController::Update() {
    // Returning before the clock moves keeps paused time, and time after the match, out of
    // playTime.
    if (pause || battleEnd) return;
    playTime += platform::Time::DeltaTime();
    if (BattleTypeSet == BattleType::Board) Pieces().BoardUpdate();
    // Runs before the rally block, so a rally that this check ends is not stepped further in the
    // same frame.
    ShuttleFallCheck();
    Pieces().CameraUpdate();
    if (!rallyEnd) {
        HitPlayerCheck();
        // The pointer is read once, so both rackets see the same position and state this frame.
        bool held = platform::Input::GetMouseButton(0);
        platform::Vector2 position{platform::Input::MousePosition().x, platform::Input::MousePosition().y};
        // A touch takes precedence over the mouse and counts as held; further fingers are ignored.
        if (platform::Input::TouchCount() > 0) {
            held = true;
            position = platform::Input::GetTouch(0).position;
        }
        if (player1) player1->RacketUpdate(position, held);
        if (player2) player2->RacketUpdate(position, held);
        // Tested again because the calls since the outer test may have ended the rally, and the
        // shuttle should then not move on.
        if (!rallyEnd) Pieces().ShuttleUpdate();
        // Follows the shuttle's step so that the rings are tested against its position in this
        // frame.
        RingsHitCheck();
    }
    // Outside the rally block, so both rackets also get this step between rallies, though not
    // while paused or after the match.
    if (player1) player1->RacketForceUpdate();
    if (player2) player2->RacketForceUpdate();
}
