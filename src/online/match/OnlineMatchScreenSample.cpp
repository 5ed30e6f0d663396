/*
 * Registers four screenshot scenes that show the online match pieces in fixed states filled from
 * made-up records. Three of them share one builder, which makes a bare canvas, a coordinator
 * without a match and the pieces, then leaves the filling to an action run once the scene has
 * started. The fourth builds the real match scene, waits for its second update and then writes the
 * outcome of a finished match into the coordinator, the online records and the score manager
 * before it opens the result dialog. Both paths fill the pieces through captured pointers, so the
 * built objects must still exist when the action runs.
 */
#include "online/match/OnlineMatchScreenSample.h"

#include <functional>
#include <utility>

#include "app/menus/PictureCatalogue.h"
#include "app/menus/ScreenActions.h"
#include "data/ModelInfomation.h"
#include "match/controller/GameController.h"
#include "match/controller/GameScene.h"
#include "match/controller/MatchScenePieces.h"
#include "match/controller/ScoreManager.h"
#include "match/racket/Racket.h"
#include "match/result/Result.h"
#include "online/OnlineDto.h"
#include "online/OnlineGameController.h"
#include "online/OnlineManager.h"
#include "online/match/ConnectionNotice.h"
#include "online/match/LagAntennaManager.h"
#include "online/match/OnlineMatchScreen.h"
#include "online/match/OnlineTurnTimer.h"
#include "online/match/OnlineUserInfo.h"
#include "online/match/StampButton.h"
#include "online/match/StampManager.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"

namespace OnlineMatchScreenSample {
namespace {

// Picks the state the fill action brings up. The rate scene has no value here because it is built
// by BuildMatchResult instead.
enum class View { Start, Play, Result };

// Makes a record with just these six fields set; the others keep the defaults of OnlineDto.
OnlineDto Player(const char* name, int rate, int grade, const char* icon, int all, int win) {
    OnlineDto dto;
    dto.name = name;
    dto.rate = rate;
    dto.grade = grade;
    dto.icon = icon;
    dto.count_all = all;
    dto.count_win = win;
    return dto;
}

// Without a current host it returns before any object is created. Otherwise every object is
// created between BeginBuild and EndBuild, and the view matters only later, inside the fill
// action.
void Build(View view) {
    platform::Host* host = platform::Host::Current();
    if (!host) return;
    host->BeginBuild();
    // An existing catalogue is kept, so a second one is not created over it.
    if (!ModelInfomation::Instance()) PictureCatalogue::Create();
    platform::GameObject* canvas = platform::GameObject::Create("Canvas");
    canvas->AddComponent<platform::ui::Canvas>();
    canvas->AddComponent<platform::ui::RectTransform>()->SetStretch(true);
    // The court's green in place of the match behind the pieces.
    platform::GameObject* court = platform::GameObject::Create("Court", &canvas->GetTransform());
    court->AddComponent<platform::ui::RectTransform>()->SetStretch(true);
    court->AddComponent<platform::ui::Picture>()->SetColor({0.18f, 0.52f, 0.36f, 1.0f});

    auto* coordinator = platform::GameObject::Create("OnlineGameController")->AddComponent<OnlineGameController>();
    // No match runs in these scenes, so the coordinator gets no controller. The flags and pieces
    // that a match would drive are set by hand below.
    coordinator->Initialize(nullptr);
    const OnlineMatchScreen::Pieces pieces = OnlineMatchScreen::Build(*canvas, *coordinator);
    // The pieces are filled at the first frame, when every object of the build is awake: the
    // picture catalogue names its icons only once it is.
    auto* fill = platform::GameObject::Create("SampleFill")->AddComponent<ScreenActions::OpenOnStart>();
    // The captures are copies because the action outlives this function: a reference to the local
    // pieces would dangle by the time it runs.
    fill->open = [view, pieces, coordinator] {
        switch (view) {
            case View::Start:
                pieces.cardPanel->SetActive(true);
                pieces.userCard->Initialize(Player("Aoi", 1520, 7, "3", 9, 7));
                pieces.enemyCard->Initialize(Player("Rival Player", 1488, 5, "", 42, 20));
                // Without a catalogue the league icon keeps the picture it was built with.
                if (const ModelInfomation* catalogue = ModelInfomation::Instance()) {
                    pieces.leagueIcon->GetComponent<platform::ui::Picture>()->SetSprite(catalogue->GetLeagueIcon(2));
                }
                break;
            case View::Play: {
                pieces.stamps->GetGameObject().SetActive(true);
                pieces.stamps->Initialize();
                pieces.stamps->Receive(0);
                // Index 1 is used for both the button and its timer, so the replayed stamp and the
                // time set for it belong to the same entry. An empty handle leaves both untouched.
                if (StampButton* sent = pieces.stamps->stampButtonList[1].Get()) {
                    sent->ReplaySendStamp();
                    pieces.stamps->timerList[1] = 6.0f;
                }
                pieces.antenna->antennaUse = true;
                pieces.antenna->connectStatus->SetActive(true);
                pieces.antenna->AntennaCheck(0.05, true);
                pieces.antenna->AntennaCheck(0.13, false);
                if (OnlineTurnTimer* timer = coordinator->netTimer.Get()) {
                    timer->timerObject->SetActive(true);
                    // The negated GaugeX puts the timer on the negative side of its parent's x
                    // axis.
                    timer->timerObject->GetTransform().SetLocalPosition({-OnlineTurnTimer::GaugeX, OnlineTurnTimer::GaugeY, 0.0f});
                    timer->timeGauge->SetFillAmount(0.6f);
                    // The anchor turns by the same fraction as the gauge is filled: 0.6 of 360 is
                    // 216 degrees. Change both together, or the anchor no longer matches the end
                    // of the fill.
                    timer->rotateAnchor->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.6f * 360.0f});
                }
                // The notice as the comeback shows it (its routine starts with play, not here).
                if (ConnectionNotice* notice = coordinator->connectionNotice.Get()) {
                    notice->comebackText->SetText("対戦に復帰しました\nあなたの手番からです");
                    // The parent is switched on, not the label alone, so that what surrounds the
                    // text shows with it. The label must therefore have a parent.
                    notice->comebackText->GetGameObject().GetTransform().Parent()->GetGameObject().SetActive(true);
                }
                break;
            }
            case View::Result:
                // Nothing here plays a match to its end, so the flags that describe a finished
                // online match are set directly.
                coordinator->netPlay = true;
                coordinator->gameEnd = true;
                pieces.resultButtons->SetActive(true);
                pieces.stamps->GetGameObject().SetActive(true);
                pieces.stamps->Initialize();
                coordinator->enemyStateBalloon->SetActive(true);
                break;
        }
    };
    host->EndBuild();
}

// Runs its action at the second frame, once the match controller has set up its match.
class OpenAfterStart final : public platform::Component {
public:
    // May be left empty; Update then does nothing but count.
    std::function<void()> open;

protected:
    // The counter equals 2 on one update only, so the action runs once and is not repeated on
    // later frames.
    void Update() override {
        if (++frames_ == 2 && open) open();
    }

private:
    int frames_ = 0;
};

// Builds the match scene itself instead of an empty court, and adds nothing to it when no
// controller comes back. The rest waits for OpenAfterStart, since the controller's own set-up
// would otherwise still be to come.
void BuildMatchResult() {
    GameController* controller = GameScene::Build();
    if (!controller) return;
    if (!ModelInfomation::Instance()) PictureCatalogue::Create();
    auto* open = platform::GameObject::Create("SampleResult")->AddComponent<OpenAfterStart>();
    open->open = [controller] {
        OnlineGameController* coordinator = controller->onlineGameController;
        // The cast is unchecked: the controller's pieces must really be a MatchScenePieces, as
        // they are expected to be in the scene built above.
        auto& pieces = static_cast<MatchScenePieces&>(controller->Pieces());
        if (!coordinator || !pieces.result || !pieces.scoreManager) return;
        // The match is over: nothing more is played behind the dialog.
        controller->battleEnd = true;
        coordinator->Initialize(controller);
        coordinator->netPlay = true;
        coordinator->gameEnd = true;
        coordinator->resultEnd = true;
        // A won match of one game of 21 points: the rate rises by 54 into the next league, and
        // the win raises the grade.
        OnlineManager::OnlineUserData = Player("Aoi", 1532, 5, "3", 31, 18);
        // The old record is the new one before this match: 30 played and 17 won become 31 and 18,
        // and grade 4 becomes 5. Keep the two in step when changing either. These are static
        // records, so they stay set after this action until something else writes them.
        OnlineManager::OnlineUserDataOld = Player("Aoi", 1478, 4, "3", 30, 17);
        OnlineManager::OnlineEnemyData = Player("Rival Player", 1466, 5, "", 42, 20);
        // One entry per game played, so the three lists need the same length.
        pieces.scoreManager->SetPlayer1GameScores({21});
        pieces.scoreManager->SetPlayer2GameScores({17});
        pieces.scoreManager->GameGetIsPlayer1 = {true};
        // The labels are written by hand and must agree with the lists above: 21 to 17 in points,
        // 1 to 0 in games. A missing label is skipped.
        for (auto [label, text] : {std::pair{pieces.scoreManager->player1ScoreText.Get(), "21"},
                                   std::pair{pieces.scoreManager->player2ScoreText.Get(), "17"},
                                   std::pair{pieces.scoreManager->player1GameText.Get(), "1"},
                                   std::pair{pieces.scoreManager->player2GameText.Get(), "0"}})
            if (label) label->SetText(text);
        // Without a second player the opponent falls back to id 1, and the same id goes to both
        // result calls.
        const int opponent = controller->player2 ? controller->player2->cpuId : 1;
        pieces.result->ResultPointSet(0, opponent, 0, true);
        pieces.result->ResultSet(0, 1, opponent, {});
        coordinator->ResultButtonsSet(true, true);
    };
}

}  // namespace

// The first three scenes differ only in the view given to Build. Each has its own name and number,
// so a new scene needs an entry here with a pair not yet used.
void RegisterScenes() {
    platform::SceneManager::Register(StartSceneName, 105, [] { Build(View::Start); });
    platform::SceneManager::Register(PlaySceneName, 106, [] { Build(View::Play); });
    platform::SceneManager::Register(ResultSceneName, 107, [] { Build(View::Result); });
    platform::SceneManager::Register(RateSceneName, 108, [] { BuildMatchResult(); });
}

}  // namespace OnlineMatchScreenSample
