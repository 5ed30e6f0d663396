#include "HeadlessModes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/SaveData.h"
#include "match/modes/BoardManager.h"
#include "match/modes/BonusModePlayManager.h"
#include "match/modes/BonusResult.h"
#include "match/modes/BonusTargetParent.h"
#include "match/controller/GameController.h"
#include "match/modes/GimmickManager.h"
#include "match/controller/MatchScenePieces.h"
#include "match/racket/Racket.h"
#include "match/shuttle/Shuttle.h"
#include "match/modes/TutorialManager.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace {

using Type = TutorialManager::TutorialType;

// The tutorial's finger: about 1.5 m to the side for the side markers, just over the net or
// well back for the short and deep markers, and a smash only once the shuttle is above 2 m.
constexpr float kSideMarkerX = 1.5f;
// Metres of landing per unit of sideways rate, measured from the shuttle's own x.
constexpr float kSideMetresPerRate = 3.5f;
// A rate near 0.6 drops short of the deep marker from the tutorial serve spot; 0.9 lands about 3.7 m deep.
constexpr float kDeepMarkerRate = 0.9f;
constexpr float kSmashHeight = 2.0f;
// The bonus finger's shot: a deep clear, still climbing as it passes the targets.
constexpr SwipeIntent::Vertical kBonusVertical = SwipeIntent::Vertical::Up;
constexpr float kBonusDepthRate = 0.9f;

bool Shown(const platform::GameObject* object) { return object && object->ActiveInHierarchy(); }

int MissionNumber(const BoardManager* board) { return board ? static_cast<int>(board->Mission()) : 0; }

}  // namespace

void HeadlessModes::Prepare() const {
    if (Is("board")) {
        GameController::BattleTypeSet = GameController::BattleType::Board;
        BoardManager::BoardId = options_.stage;
    } else if (Is("tutorial")) {
        GameController::BattleTypeSet = GameController::BattleType::Tutorial;
        TutorialManager::StartTutorialType = static_cast<Type>(options_.step - 1);
        TutorialManager::OnlyTutorial = false;
    } else if (Is("bonus")) {
        GameController::BattleTypeSet = GameController::BattleType::BonusMode;
    }
}

void HeadlessModes::WriteHeader(const GameController& game, std::FILE* out) const {
    if (!out) return;
    const unsigned long long seed = options_.seed;
    const char* p1 = options_.p1 == MatchRunOptions::Player1::Bot ? "bot" : "cpu";
    if (Is("board")) {
        // The bot's skill shapes its board rallies; the tutorial and bonus fingers aim by the mode.
        std::fprintf(out, "match board stage=%d cpu=%d points=%d games=%d seed=%llu p1=%s p1-skill=%d\n",
                     options_.stage, game.player2 ? game.player2->cpuId : 0, game.pointCount, game.maxGameCount, seed,
                     p1, options_.p1Skill);
    } else if (Is("tutorial")) {
        std::fprintf(out, "match tutorial step=%d seed=%llu p1=%s\n", options_.step, seed, p1);
    } else if (Is("bonus")) {
        std::fprintf(out, "match bonus play_time=%d seed=%llu p1=%s\n",
                     static_cast<int>(GameController::kBonusModePlayTime), seed, p1);
    }
}

bool HeadlessModes::MaySwipe(const MatchScenePieces& pieces, platform::Vector3 shuttleAt) const {
    const TutorialManager* tutorial = pieces.tutorialManager;
    if (!Is("tutorial") || !tutorial || tutorial->NowTutorialType() != Type::Smash) return true;
    return shuttleAt.y > kSmashHeight;
}

SwipeIntent HeadlessModes::Intent(const MatchScenePieces& pieces, platform::Vector3 shuttleAt, SwipeIntent seeded) const {
    if (Is("bonus")) return BonusIntent(pieces, shuttleAt, seeded);
    const TutorialManager* tutorial = pieces.tutorialManager;
    if (!Is("tutorial") || !tutorial) return seeded;
    SwipeIntent intent;
    intent.vertical = SwipeIntent::Vertical::Up;
    switch (tutorial->NowTutorialType()) {
    case Type::SideHit:
        // The right-hand marker (x >= 0) until it is taken, then the left-hand one.
        intent.sideRate = std::clamp(
            ((tutorial->sideTutorialClearCheck[0] ? -kSideMarkerX : kSideMarkerX) - shuttleAt.x) / kSideMetresPerRate,
            -1.0f, 1.0f);
        break;
    case Type::AroundHit:
        // The short marker wants a low drop just over the net.
        if (!tutorial->sideTutorialClearCheck[2]) {
            intent.depthRate = 0.0f;
            intent.vertical = SwipeIntent::Vertical::Down;
        } else {
            intent.depthRate = kDeepMarkerRate;
        }
        break;
    case Type::Serve:
        // A serve goes across into the diagonal box.
        intent.sideRate = std::clamp(((shuttleAt.x > 0.0f ? -kSideMarkerX : kSideMarkerX) - shuttleAt.x) / kSideMetresPerRate,
                                     -1.0f, 1.0f);
        break;
    case Type::Smash: intent.vertical = SwipeIntent::Vertical::Down; break;
    default: break;
    }
    return intent;
}

// The bonus stage's finger: a deep clear at the nearest target still in play, aimed from
// the shuttle's own x as the tutorial's side markers are.
SwipeIntent HeadlessModes::BonusIntent(const MatchScenePieces& pieces, platform::Vector3 shuttleAt, SwipeIntent seeded) const {
    const BonusModePlayManager* bonus = pieces.bonusModePlayManager;
    if (!bonus) return seeded;
    const platform::Transform* nearest = nullptr;
    for (const auto& target : bonus->bonusTargetParents) {
        if (!target || target->getScoreCheck || !target->moveAnimator) continue;
        const platform::Transform& at = target->moveAnimator->GetTransform();
        if (!nearest || std::abs(at.Position().x - shuttleAt.x) < std::abs(nearest->Position().x - shuttleAt.x)) nearest = &at;
    }
    if (!nearest) return seeded;
    SwipeIntent intent;
    intent.vertical = kBonusVertical;
    intent.depthRate = kBonusDepthRate;
    intent.sideRate = std::clamp((nearest->Position().x - shuttleAt.x) / kSideMetresPerRate, -1.0f, 1.0f);
    return intent;
}

void HeadlessModes::TutorialFrame(MatchScenePieces& pieces, std::FILE* out) {
    TutorialManager* tutorial = pieces.tutorialManager;
    if (!tutorial || finished_) return;
    const int step = static_cast<int>(tutorial->NowTutorialType()) + 1;
    if (out && (step != seenStep_ || tutorial->clearCount != seenClear_)) {
        std::fprintf(out, "tutorial step=%d clear=%d/%d tries=%d\n", step, tutorial->clearCount,
                     tutorial->clearMaxCount, tutorial->checkCount);
    }
    seenStep_ = step;
    seenClear_ = tutorial->clearCount;
    if (Shown(tutorial->tutorialTapFilter.Get())) tutorial->StartTap();
    // Next only once the step is cleared: the bot plays every step to its clear.
    if (Shown(tutorial->nextButton.Get()) && tutorial->clearCount >= tutorial->clearMaxCount) {
        const bool last = tutorial->NowTutorialType() == Type::Smash;
        tutorial->NextTutortial();
        if (last) finished_ = true;
    }
}

// The court gimmick's lines: where its two targets start, each target the shuttle passes
// through (with the stock it brings or the speed it gives), and the bonus a rally hands out.
void HeadlessModes::GimmickFrame(const MatchScenePieces& pieces, std::FILE* out) {
    const BoardManager* board = pieces.boardManager;
    const GimmickManager* gimmicks = board ? board->gimmickManager : nullptr;
    if (!out || !gimmicks || gimmicks->gimmick == 0) return;
    int hits = 0;
    bool speedUp = true;
    for (const auto& handle : gimmicks->InsGimmickList()) {
        const GimmickBase* target = handle.Get();
        if (!target || !target->GetDeleteNow()) continue;
        ++hits;
        if (const auto* speed = dynamic_cast<const ShuttleChangeGimmick*>(target)) speedUp = speed->isSpeedUp;
    }
    if (!gimmickStarted_) {
        gimmickStarted_ = true;
        std::fprintf(out, "gimmick start kind=%d live=%zu", gimmicks->gimmick, gimmicks->InsGimmickList().size());
        for (const auto& handle : gimmicks->InsGimmickList()) {
            if (!handle) continue;
            const platform::Vector3 at = handle->GetTransform().Position();
            std::fprintf(out, " at=(%.3f,%.3f,%.3f)", at.x, at.y, at.z);
        }
        std::fprintf(out, "\n");
    }
    // A passed target is replaced 0.4 s later, so a hit shows as one more target being removed.
    if (hits > seenHits_) {
        if (gimmicks->gimmick == 2)
            std::fprintf(out, "gimmick hit speed=%s\n", speedUp ? "up" : "down");
        else
            std::fprintf(out, "gimmick hit stock=%d\n", gimmicks->stock);
    }
    seenHits_ = hits;
    const int bonus = gimmicks->player1AddScore + gimmicks->player2AddScore;
    if (bonus != seenBonus_ && bonus > 0)
        std::fprintf(out, "gimmick bonus p1=%d p2=%d\n", gimmicks->player1AddScore, gimmicks->player2AddScore);
    seenBonus_ = bonus;
}

void HeadlessModes::AfterFrame(GameController& game, MatchScenePieces& pieces, std::FILE* out) {
    if (Is("tutorial")) {
        TutorialFrame(pieces, out);
    } else if (Is("bonus")) {
        const int score = pieces.bonusModePlayManager ? pieces.bonusModePlayManager->nowScore : 0;
        if (out && score != seenScore_) std::fprintf(out, "bonus score=%d play_time=%.2f\n", score, game.playTime);
        seenScore_ = score;
        if (out && game.LandingCount() != seenLandings_) std::fprintf(out, "bonus rally_end play_time=%.2f\n", game.playTime);
        seenLandings_ = game.LandingCount();
        if (pieces.bonusResult && pieces.bonusResult->GetGameObject().ActiveInHierarchy()) finished_ = true;
    } else if (Is("board")) {
        GimmickFrame(pieces, out);
        const BoardManager* board = pieces.boardManager;
        if (board && board->Mission() == MissionType::TimeLimit && board->boardMissionMst) {
            const int rest = static_cast<int>(static_cast<float>(board->boardMissionMst->clearCount) - game.playTime);
            if (out && rest != seenRestTime_ && rest >= 0 && rest % 10 == 0)
                std::fprintf(out, "mission rest_time=%d\n", rest);
            seenRestTime_ = rest;
        }
    }
}

void HeadlessModes::WriteEnd(const GameController& game, const MatchScenePieces& pieces, std::FILE* out) const {
    if (!out) return;
    if (Is("board")) {
        std::fprintf(out, "mission stage=%d type=%d cleared=%d play_time=%d level=%d exp=%d\n", options_.stage,
                     MissionNumber(pieces.boardManager), game.WinNumber() == 0 ? 1 : 0, static_cast<int>(game.playTime),
                     SaveData::BattleBoardPlayerLevel(), SaveData::BattleBoardPlayerExp());
    } else if (Is("tutorial")) {
        std::fprintf(out, "tutorial end finished=%d status=%d diamonds=%d\n", finished_ ? 1 : 0,
                     SaveData::TutorialStatusNum(), SaveData::Diamond());
    } else if (Is("bonus")) {
        const int score = pieces.bonusModePlayManager ? pieces.bonusModePlayManager->nowScore : 0;
        const int paid = pieces.bonusResult ? pieces.bonusResult->RewardDiamonds(score) : 0;
        std::fprintf(out, "bonus end score=%d play_time=%.2f paid=%d diamonds=%d\n", score, game.playTime, paid,
                     SaveData::Diamond());
    }
}

void HeadlessModes::WriteSummary(const GameController& game, const MatchScenePieces& pieces, std::FILE* out) const {
    if (!out) return;
    if (Is("board")) {
        const char* how = game.WinNumber() == 0 ? "cleared" : game.WinNumber() == 1 ? "lost" : "stopped before its end";
        std::fprintf(out, "Board stage %d %s; board level %d\n", options_.stage, how, SaveData::BattleBoardPlayerLevel());
    } else if (Is("tutorial")) {
        std::fprintf(out, "%s; you hold %d diamonds\n", finished_ ? "Tutorial finished" : "Tutorial stopped before its end",
                     SaveData::Diamond());
    } else if (Is("bonus")) {
        const int score = pieces.bonusModePlayManager ? pieces.bonusModePlayManager->nowScore : 0;
        const int paid = pieces.bonusResult ? pieces.bonusResult->RewardDiamonds(score) : 0;
        std::fprintf(out, "Bonus stage: %d points; +%d diamonds\n", score, paid);
    }
}
