#include "match/look/MatchLookSample.h"

#include "app/MainScene.h"
#include "data/SaveData.h"
#include "match/controller/GameController.h"
#include "match/controller/GameScene.h"
#include "match/controller/MatchScenePieces.h"
#include "match/court/PlayEffect.h"
#include "match/modes/BoardManager.h"
#include "match/racket/Racket.h"
#include "match/shuttle/Shuttle.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace MatchLookSample {
namespace {

enum class Moment { Rally, Smash, Landing };

// Plays side 1 by the CPU's logic and stands the match still once its moment has come.
class MomentHold : public platform::Component {
public:
    GameController* game = nullptr;
    Moment moment = Moment::Rally;

    void Update() override {
        if (!game || held_) return;
        if (game->player1) game->player1->isCpu = true;
        auto* pieces = static_cast<MatchScenePieces*>(game->pieces);
        Shuttle* shuttle = pieces ? pieces->shuttle : nullptr;
        if (!shuttle) return;
        const PlayEffect* banners = pieces->playEffect;
        const bool banner = banners && banners->gameStart && banners->gameStart->GetGameObject().ActiveInHierarchy();
        const int hits = (game->player1 ? game->player1->rallyHitCount : 0) + (game->player2 ? game->player2->rallyHitCount : 0);
        // Past the match's start banner, which lies over the far court for its first seconds.
        if (banner) return;
        bool reached = false;
        switch (moment) {
            case Moment::Rally:
                reached = !game->rallyEnd && hits >= 3 && shuttle->GetTransform().Position().y > 1.8f;
                break;
            case Moment::Smash:
                // A few frames after a downward shot left the racket, so its trail shows.
                framesSince_ = shuttle->SmashHit() && !game->rallyEnd && hits >= 2 ? framesSince_ + 1 : 0;
                reached = framesSince_ >= 8;
                break;
            case Moment::Landing:
                framesSince_ = shuttle->shuttleLangingEffe && shuttle->shuttleLangingEffe->ActiveInHierarchy() ? framesSince_ + 1 : 0;
                reached = framesSince_ >= 6;
                break;
        }
        if (reached) {
            held_ = true;
            platform::Time::SetTimeScale(0.0f);
        }
    }

private:
    bool held_ = false;
    int framesSince_ = 0;
};

void Build(GameController::BattleType mode, Moment moment) {
    GameController::BattleTypeSet = mode;
    // A strong opponent (CPU 80) on both sides, for long rallies with smashes, over the longest
    // match length, so the moment comes before any match ends. Stored as the free battle's last
    // choice, which is where the match reads its opponent from.
    SaveData::SetFreeLastSelectNumber(79);
    SaveData::SetFreeLastSelectGameTime(11);
    if (mode == GameController::BattleType::Board) BoardManager::BoardId = 108;
    MainScene::Build();
    GameController* game = GameScene::Build();
    if (!game) return;
    auto* hold = platform::GameObject::Create("MomentHold")->AddComponent<MomentHold>();
    hold->game = game;
    hold->moment = moment;
}

}  // namespace

void RegisterScenes() {
    using Type = GameController::BattleType;
    platform::SceneManager::Register(RallySceneName, 120, [] { Build(Type::FreeBattle, Moment::Rally); });
    platform::SceneManager::Register(SmashSceneName, 121, [] { Build(Type::FreeBattle, Moment::Smash); });
    platform::SceneManager::Register(LandingSceneName, 122, [] { Build(Type::FreeBattle, Moment::Landing); });
    platform::SceneManager::Register(BoardSceneName, 123, [] { Build(Type::Board, Moment::Rally); });
    platform::SceneManager::Register(BonusSceneName, 124, [] { Build(Type::BonusMode, Moment::Rally); });
}

}  // namespace MatchLookSample
