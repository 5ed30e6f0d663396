/*
 * Builds the match scene in code: game objects, components, and the pointers and button callbacks
 * that join them. GameScene::Build makes the controller and the scene pieces first, then the
 * shuttle with its physics, the cameras and rackets, the court, the ring template and the canvas
 * with its dialogs, using small helpers for the separate parts. The order matters, since later
 * parts take pointers to earlier ones: the rackets need the shuttle and the physics world, the
 * result dialog the score manager. Many objects start hidden and wait to be shown during the
 * match.
 */
#include "match/controller/GameScene.h"

#include <string>

#include "data/DialogOpenClose.h"
#include "match/court/CameraMove.h"
#include "match/look/CourtLook.h"
#include "match/racket/CpuThinking.h"
#include "match/controller/DiamondRing.h"
#include "match/controller/GameController.h"
#include "match/court/MatchCameraSetup.h"
#include "match/modes/MatchModeManagers.h"
#include "match/controller/MatchScenePieces.h"
#include "match/court/PlayEffect.h"
#include "match/court/PointEffect.h"
#include "match/racket/Racket.h"
#include "match/racket/RacketSkillAction.h"
#include "match/result/MedalDialog.h"
#include "match/result/Result.h"
#include "match/result/ResultScore.h"
#include "match/controller/SceneParts.h"
#include "match/controller/ScoreManager.h"
#include "match/shuttle/Shuttle.h"
#include "match/court/StageEffect.h"
#include "online/OnlineGameController.h"
#include "online/OnlineManager.h"
#include "online/match/OnlineMatchObjects.h"
#include "online/match/OnlineMatchScreen.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/RigidBody.h"
#include "platform/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "services/AdInterstitial.h"
#include "services/AdReward.h"
#include "services/support/ReviewPanel.h"

// The function-local static is built once, on the first call, with the struct's default values,
// and the reference stays good until the program ends.
const GameSceneSettings& GameSceneSettings::BuiltIn() {
    static const GameSceneSettings settings;
    return settings;
}

namespace {

using platform::GameObject;
using platform::Transform;

GameObject* Child(const char* name, GameObject* parent) { return SceneParts::Child(name, parent); }
GameObject* Hidden(const char* name, GameObject* parent) { return SceneParts::HiddenChild(name, parent); }

// Sets the world position after attaching, so the given place holds whatever the parent's own
// transform is.
Transform* Anchor(const char* name, platform::Vector3 position, GameObject* parent) {
    GameObject* object = Child(name, parent);
    object->GetTransform().SetPosition(position);
    return &object->GetTransform();
}

// One side's racket with its skill, model, markers and shadow, at its home.
Racket* BuildRacket(GameController& controller, bool isPlayer1, platform::Vector3 home, platform::Camera* interfaceCamera,
                    platform::Camera* mainCamera, Shuttle* shuttle) {
    GameObject* root = GameObject::Create(isPlayer1 ? "Player1" : "Player2");
    root->GetTransform().SetPosition(home);
    auto* racket = root->AddComponent<Racket>();
    racket->isPlayer1 = isPlayer1;
    racket->isCpu = !isPlayer1;
    racket->skillAction = root->AddComponent<RacketSkillAction>();
    // Either side can be played by the CPU's logic (side 1 in scripted runs).
    racket->cpuThinking = root->AddComponent<CpuThinking>();
    racket->cpuThinking->isPlayer1 = isPlayer1;
    racket->gameController = &controller;
    racket->defaultRacketPos = home;
    GameObject* model = Child("RacketModelParent", root);
    racket->racketModelParent = &model->GetTransform();
    GameObject* rotation = Child("RacketRotation", model);
    // Turning this pivot turns the model about a point 0.8 above the model's parent, and neither
    // the root nor the shadow turns with it.
    rotation->GetTransform().SetLocalPosition({0.0f, 0.8f, 0.0f});
    racket->racketRotation = &rotation->GetTransform();
    racket->racketModel = &Child("RacketModel", rotation)->GetTransform();
    racket->shadow = &Child("Shadow", root)->GetTransform();
    // Made without a parent, like the passing point below, so neither moves along when the racket
    // does.
    racket->aimPoint = &Child(isPlayer1 ? "Player1AimPoint" : "Player2AimPoint", nullptr)->GetTransform();
    racket->shuttlePassingPoint =
        &Child(isPlayer1 ? "Player1PassingPoint" : "Player2PassingPoint", nullptr)->GetTransform();
    racket->canvasCamera = interfaceCamera;
    racket->mainCamera = mainCamera;
    racket->shuttle = shuttle;
    // The racket gets the same solver the shuttle was given, so BuildShuttle must have run first;
    // a null shuttle leaves the prediction null.
    racket->trajectoryPrediction = shuttle ? shuttle->trajectoryPrediction : nullptr;
    return racket;
}

GameObject* Effect(const char* name, GameObject* parent) { return Hidden(name, parent); }

// The court's floor and net, and the shuttle on them, flying by the scene's solver.
Shuttle* BuildShuttle(MatchScenePieces& pieces, const GameSceneSettings& settings) {
    auto* physics = GameObject::Create("Physics")->AddComponent<platform::PhysicsScene>();
    // This pointer is kept while more colliders are added and ends up in the shuttle, so
    // AddCollider must return references that stay valid as the scene grows.
    const platform::Collider* floor = &physics->AddCollider(platform::Collider::Plane({0, 0, 0}, {0, 1, 0}));
    // Box takes a centre and half extents, so half the net height serves as both and the net
    // stands on the floor: a height of 1.5 gives centre y 0.75, reaching from 0 to 1.5.
    physics->AddCollider(platform::Collider::Box({0.0f, settings.netHeight * 0.5f, 0.0f},
                                                 {settings.netHalfWidth, settings.netHeight * 0.5f, 0.01f}));

    GameObject* object = GameObject::Create("Shuttle");
    auto* shuttle = object->AddComponent<Shuttle>();
    GameObject* parent = Child("ModelParent", object);
    GameObject* model = Child("Model", parent);
    shuttle->modelParent = &parent->GetTransform();
    shuttle->shuttleModel = &model->GetTransform();
    shuttle->shuttleColorChangeRenderer = {model->AddComponent<platform::Renderer>()};
    // The solver is a member of the pieces, so the shuttle may use it only while that component
    // lives.
    shuttle->trajectoryPrediction = &pieces.solver;
    shuttle->gameController = &pieces;
    platform::RigidBody* body = &physics->CreateBody(*object);
    // Taken from the shuttle itself, so its own figure and the body's agree at the start.
    body->SetMass(shuttle->GetMass());
    shuttle->myRd = body;
    // Only the sphere goes into the shuttle's collider list; the touch box added below belongs to
    // the same body but is left out.
    shuttle->colliders = {&physics->AddCollider(platform::Collider::Sphere({}, settings.shuttleRadius), body)};
    // What a swipe's ray must cross to hit: a box, so it never takes part in the net fall's
    // contacts (bodies collide through their spheres only).
    const float touch = settings.shuttleTouchHalfSize;
    // The layer is given here as a number; the rackets look for it with a bit mask made from the
    // same setting in Build.
    physics->AddCollider(platform::Collider::Box({}, {touch, touch, touch}), body).SetLayer(settings.shuttleTouchLayer);
    // Build hands this world to both rackets, so it has to be set before they are wired.
    pieces.physicsWorld = &physics->World();
    shuttle->floorCollider = floor;
    // A root object of its own, so it does not tilt or move with the shuttle.
    shuttle->shadow = GameObject::Create("ShuttleShadow");
    // The hit zone and the effects are children of the shuttle, so they travel with it once shown.
    shuttle->hitCheckObje = Hidden("HitZone", object);
    shuttle->shuttleHitEffe = Effect("HitEffect", object);
    shuttle->shuttleSmashEffe = Effect("SmashEffect", object);
    shuttle->shuttleLangingEffe = Effect("LandingEffect", object);
    shuttle->shuttleNetEffe = Effect("NetEffect", object);
    shuttle->shuttleSurveWaitEffe = Effect("ServeWaitEffect", object);
    shuttle->shuttleSpeedUpEffe = Effect("SpeedUpEffect", object);
    shuttle->shuttleSpeedDownEffe = Effect("SpeedDownEffect", object);
    return shuttle;
}

// A banner or marker animation that plays once for its length and then rests.
std::shared_ptr<const platform::AnimatorController> OneShot(float seconds) {
    return SceneParts::PlayThenRest("Play", seconds, "Done");
}

// Built hidden: the animator is ready, but nothing shows until the object is activated.
platform::Animator* Banner(const char* name, GameObject* parent, float seconds) {
    GameObject* object = Hidden(name, parent);
    object->AddComponent<platform::ui::RectTransform>();
    auto* animator = object->AddComponent<platform::Animator>();
    animator->SetRuntimeAnimatorController(OneShot(seconds));
    return animator;
}

// Made a child of the banner, so the text appears and disappears with it.
platform::ui::Label* BannerLabel(const char* name, platform::Animator* banner) {
    GameObject* object = Child(name, &banner->GetGameObject());
    object->AddComponent<platform::ui::RectTransform>();
    return object->AddComponent<platform::ui::Label>();
}

// The banners all get the same length. Three of them, gameWonBy, matchWonBy and gameStart, carry
// labels below their animator, so each of these has to be made before its labels.
PlayEffect* BuildBanners(GameObject* canvas, float seconds) {
    auto* effect = Child("PlayEffect", canvas)->AddComponent<PlayEffect>();
    GameObject* parent = &effect->GetGameObject();
    effect->userPoint = Banner("UserPoint", parent, seconds);
    effect->changeEnd = Banner("ChangeEnd", parent, seconds);
    effect->deuce = Banner("Deuce", parent, seconds);
    effect->gamePoint = Banner("GamePoint", parent, seconds);
    effect->matchPoint = Banner("MatchPoint", parent, seconds);
    effect->gameWonBy = Banner("GameWonBy", parent, seconds);
    effect->winPlayerText = BannerLabel("WinPlayerText", effect->gameWonBy.Get());
    effect->matchWonBy = Banner("MatchWonBy", parent, seconds);
    effect->winWatchPlayerText = BannerLabel("WinWatchPlayerText", effect->matchWonBy.Get());
    effect->serveChange = Banner("ServeChange", parent, seconds);
    effect->gameStart = Banner("GameStart", parent, seconds);
    effect->cpuLevelText = BannerLabel("CpuLevelText", effect->gameStart.Get());
    effect->gameTimeText = BannerLabel("GameTimeText", effect->gameStart.Get());
    effect->racketHit = Banner("RacketHit", parent, seconds);
    effect->racketHit2 = Banner("RacketHit2", parent, seconds);
    return effect;
}

// The serve marker on the court, with its right and left service-court parts.
StageEffect* BuildCourtMarkers(GameObject* court) {
    auto* effect = Child("StageEffect", court)->AddComponent<StageEffect>();
    // Only the marker starts hidden. Its two parts are not, so both come up with it unless one is
    // switched off.
    GameObject* marker = Hidden("ChangeServe", &effect->GetGameObject());
    effect->changeServe = marker;
    effect->singleRServe = Child("SingleRServe", marker);
    effect->singleLServe = Child("SingleLServe", marker);
    // The landing markers of the rally's point: in, out and net for each side's shots.
    // Each plays for a second (the inset's first wait), then hides again.
    auto landing = [&effect](const char* name) {
        GameObject* object = Hidden(name, &effect->GetGameObject());
        auto* point = object->AddComponent<PointEffect>();
        auto* animator = object->AddComponent<platform::Animator>();
        animator->SetRuntimeAnimatorController(OneShot(1.0f));
        point->pointAnimator = animator;
        return point;
    };
    effect->shuttleIn = landing("ShuttleIn");
    effect->shuttleEnemyIn = landing("ShuttleEnemyIn");
    effect->shuttleOut = landing("ShuttleOut");
    effect->shuttleEnemyOut = landing("ShuttleEnemyOut");
    effect->shuttleNet = landing("ShuttleNet");
    effect->shuttleEnemyNet = landing("ShuttleEnemyNet");
    return effect;
}

ScoreManager* BuildScoreboard(GameObject* canvas) {
    auto* score = Child("ScoreManager", canvas)->AddComponent<ScoreManager>();
    GameObject* parent = &score->GetGameObject();
    auto label = [parent](const char* name) {
        GameObject* object = Child(name, parent);
        object->AddComponent<platform::ui::RectTransform>();
        return object->AddComponent<platform::ui::Label>();
    };
    score->player1ScoreText = label("Player1ScoreText");
    score->player2ScoreText = label("Player2ScoreText");
    score->player1GameText = label("Player1GameText");
    score->player2GameText = label("Player2GameText");
    score->player1OldScoreText = label("Player1OldScoreText");
    score->player2OldScoreText = label("Player2OldScoreText");
    score->player1OldGameText = label("Player1OldGameText");
    score->player2OldGameText = label("Player2OldGameText");
    return score;
}

platform::ui::Button* DialogButton(const char* name, GameObject* dialog) { return SceneParts::Button(name, dialog); }

platform::ui::Label* UiLabel(const std::string& name, GameObject* owner) {
    GameObject* object = Child(name.c_str(), owner);
    object->AddComponent<platform::ui::RectTransform>();
    return object->AddComponent<platform::ui::Label>();
}

// One outcome's score table: a row per game with both sides' points, and the games each won.
ResultScore* BuildScoreTable(const char* name, GameObject* dialog) {
    GameObject* panel = Hidden(name, dialog);
    panel->AddComponent<platform::ui::RectTransform>();
    auto* table = panel->AddComponent<ResultScore>();
    for (int row = 0; row < ResultScore::kRows; ++row) {
        const auto i = static_cast<std::size_t>(row);
        // Rows are named from 1 while the arrays count from 0, so Game1 is index 0. The joined
        // string dies at the end of this statement, so Child must not keep the pointer.
        GameObject* line = Child(("Game" + std::to_string(row + 1)).c_str(), panel);
        line->AddComponent<platform::ui::RectTransform>();
        // One canvas group covers both scores of the row, so the row can be faded as a whole.
        table->scores[i] = line->AddComponent<platform::ui::CanvasGroup>();
        table->player1ScoreTexts[i] = UiLabel("Player1Score", line);
        table->player2ScoreTexts[i] = UiLabel("Player2Score", line);
    }
    table->player1GameCountText = UiLabel("Player1GameCount", panel);
    table->player2GameCountText = UiLabel("Player2GameCount", panel);
    return table;
}

// The pop-up of newly won medals, bronze to gold, over the result; its button closes it.
MedalDialog* BuildMedalDialog(GameObject* parent) {
    GameObject* object = Hidden("MedalDialog", parent);
    object->AddComponent<platform::ui::RectTransform>();
    auto* dialog = object->AddComponent<MedalDialog>();
    // The list order becomes the index order in medals: 0 bronze, 1 silver, 2 gold.
    for (const char* medal : {"Bronze", "Silver", "Gold"}) {
        GameObject* picture = Child(medal, object);
        picture->AddComponent<platform::ui::RectTransform>();
        dialog->medals.push_back(picture->AddComponent<platform::ui::Picture>());
    }
    platform::ui::Button* close = DialogButton("MedalCloseButton", object);
    // The button is a child of the dialog it hides, so the captured pointer lives as long as the
    // button does.
    close->OnClick().AddListener([object] { object->SetActive(false); });
    dialog->closeButton = close;
    return dialog;
}

// One change of the online result (a rate, grade or league change): a holder that stays up and
// the animated "Frame" inside it, which the change shows and which pops up as it opens.
platform::Animator* ResultChange(const char* name, GameObject* online, float seconds) {
    GameObject* holder = Child(name, online);
    holder->AddComponent<platform::ui::RectTransform>();
    GameObject* frame = Hidden("Frame", holder);
    frame->AddComponent<platform::ui::RectTransform>();
    // Unlike OneShot's, this controller has a single state, Open, and no rest state after it.
    auto clip = std::make_shared<platform::AnimatorController>();
    platform::AnimatorLayerSpec layer;
    layer.states.push_back({"Open", seconds, false, 1.0f, {}});
    clip->layers.push_back(std::move(layer));
    auto* animator = frame->AddComponent<platform::Animator>();
    animator->SetRuntimeAnimatorController(std::move(clip));
    // The animator sits on Frame, so callers reach Frame through GetGameObject and hang their
    // texts and icons there to show with it.
    return animator;
}

platform::ui::Picture* UiPicture(const char* name, GameObject* owner) {
    GameObject* object = Child(name, owner);
    object->AddComponent<platform::ui::RectTransform>();
    return object->AddComponent<platform::ui::Picture>();
}

// The part of the result used only online: the rate's rise or fall with the rate counting to its
// new value and the difference beside it, the perfect-bonus mark, and the grade and league
// changes with the icons before and after.
void BuildOnlineResult(Result& result, GameObject* dialog) {
    // How long each change takes to open (the sequence waits for it): the rate's pop is quick,
    // a grade or league change stays up long enough to read both icons.
    constexpr float kRatePopSeconds = 0.5f;
    constexpr float kChangeSeconds = 2.0f;
    GameObject* online = Hidden("OnlineParent", dialog);
    online->AddComponent<platform::ui::RectTransform>();
    result.onlineParent = online;
    // The handles come in by reference and the animator has to be filled first, since both labels
    // hang under its object. The same goes for the pictures in iconChange below.
    auto rateChange = [online](const char* name, platform::Handle<platform::Animator>& animator,
                               platform::Handle<platform::ui::Label>& rate, platform::Handle<platform::ui::Label>& plus) {
        animator = ResultChange(name, online, kRatePopSeconds);
        rate = UiLabel("RateText", &animator->GetGameObject());
        plus = UiLabel("PlusText", &animator->GetGameObject());
    };
    auto iconChange = [online](const char* name, platform::Handle<platform::Animator>& animator,
                               platform::Handle<platform::ui::Picture>& before, platform::Handle<platform::ui::Picture>& after) {
        animator = ResultChange(name, online, kChangeSeconds);
        before = UiPicture("Before", &animator->GetGameObject());
        after = UiPicture("After", &animator->GetGameObject());
    };
    rateChange("RateUp", result.rateUpAnimator, result.rateUpText, result.rateUpPlusText);
    rateChange("RateDown", result.rateDownAnimator, result.rateDownText, result.rateDownPlusText);
    // Hangs beside the rate changes rather than inside one, so it can be shown with either.
    result.ratePerfectBonus = Hidden("PerfectBonus", online);
    // A grade change has one animator whichever way it goes, while the league has one for rising
    // and one for falling.
    iconChange("GradeChange", result.gradeChangeAnimator, result.gradeChangeBeforeImage, result.gradeChangeAfterImage);
    iconChange("LeagueUp", result.leagueUpAnimator, result.leagueUpBeforeImage, result.leagueUpAfterImage);
    iconChange("LeagueDown", result.leagueDownAnimator, result.leagueDownBeforeImage, result.leagueDownAfterImage);
}

// The result dialog with its score tables, coin and ranking lines, the online changes, the
// medal pop-up and the footer buttons that leave the match.
Result* BuildResultDialog(GameObject* canvas, GameController* controller, ScoreManager* scores,
                          ResultMatchLink* link) {
    // The Result component sits on an object that starts active, with the visible dialog hidden
    // below it, so the component is at work before the dialog shows.
    auto* result = Child("Result", canvas)->AddComponent<Result>();
    GameObject* parent = &result->GetGameObject();
    result->scoreManager = scores;
    result->matchLink = link;
    GameObject* dialog = Hidden("ResultDialog", parent);
    result->resultDialog = dialog;
    auto label = [](const char* name, GameObject* owner) {
        GameObject* object = Child(name, owner);
        object->AddComponent<platform::ui::RectTransform>();
        return object->AddComponent<platform::ui::Label>();
    };
    // Index 0 is the win table and index 1 the lose table; playerText and enemyText are filled in
    // the same order below, so one index picks a table and its names.
    result->resultScores = {BuildScoreTable("WinScore", dialog), BuildScoreTable("LoseScore", dialog)};
    // Each table's two column heads: the sides' names (online the players' own).
    for (const auto& table : result->resultScores) {
        result->playerText.push_back(UiLabel("PlayerName", &table->GetGameObject()));
        result->enemyText.push_back(UiLabel("EnemyName", &table->GetGameObject()));
    }
    // The coin texts and the bonus icon sit under this hidden parent: showing it brings up both
    // texts, while the icon must be switched on as well.
    result->getCoinParent = Hidden("GetCoinParent", dialog);
    result->getCoinText = label("GetCoinText", result->getCoinParent.Get());
    result->newHaveCoin = label("NewHaveCoin", result->getCoinParent.Get());
    result->coinBonusIcon = Hidden("CoinBonusIcon", result->getCoinParent.Get());
    result->pointParent = Hidden("PointParent", dialog);
    result->pointText = label("PointText", result->pointParent.Get());
    BuildOnlineResult(*result, dialog);
    GameObject* freeFooter = Hidden("FreeBattleFooter", dialog);
    result->freeBattleFooter = freeFooter;
    GameObject* boardFooter = Hidden("BattleBoardFooter", dialog);
    result->battleBoardFooter = boardFooter;
    GameObject* next = Child("NextLevel", freeFooter);
    next->AddComponent<platform::ui::RectTransform>();
    // The footer callbacks hold a bare controller pointer, so the controller must outlive these
    // buttons.
    next->AddComponent<platform::ui::Button>()->OnClick().AddListener([controller] { controller->NextLevel(); });
    result->nextLevelButton = next;
    // Both footers carry the same three buttons; only the free battle one also has the next level
    // button made above.
    for (GameObject* footer : {freeFooter, boardFooter}) {
        DialogButton("RetryButton", footer)->OnClick().AddListener([controller] { controller->RetryButton(); });
        DialogButton("BackButton", footer)->OnClick().AddListener([controller] { controller->BackButton(); });
        DialogButton("TitleButton", footer)->OnClick().AddListener([controller] { controller->TitleButton(); });
    }
    // Over the dialog: the cover that holds presses while the medal pop-up is due, then the pop-up.
    GameObject* filter = Hidden("TapFilter", parent);
    filter->AddComponent<platform::ui::RectTransform>()->SetStretch(true);
    result->tapFilter = filter;
    result->medalDialog = BuildMedalDialog(parent);
    return result;
}

}  // namespace

// Returns null, having created nothing, when there is no current host; otherwise returns the
// controller with its scene wired. Everything is made between BeginBuild and EndBuild, so an early
// return added in between would leave the build open.
GameController* GameScene::Build(const GameSceneSettings& settings) {
    platform::Host* host = platform::Host::Current();
    if (!host) return nullptr;
    host->BeginBuild();

    GameObject* root = GameObject::Create("GameController");
    auto* controller = root->AddComponent<GameController>();
    controller->defaultSideMaxPos = settings.defaultSideMaxPos;
    controller->defaultBackMaxPos = settings.defaultBackMaxPos;
    controller->defaultAddBackPosArea = settings.defaultAddBackPosArea;
    controller->dummyShuttleTime = settings.dummyShuttleTime;

    auto* scenePieces = root->AddComponent<MatchScenePieces>();
    scenePieces->gameController = controller;
    // Comes before the camera rig, the rackets and the ring template, which all take pointers to
    // the shuttle or its parts; it also fills physicsWorld.
    scenePieces->shuttle = BuildShuttle(*scenePieces, settings);
    controller->pieces = scenePieces;

    controller->onlineGameController = GameObject::Create("OnlineGameController")->AddComponent<OnlineGameController>();
    // The match scene's online manager: offline it stays in no online state and sends nothing.
    // A manager that came along from the lobby keeps the match's seat and state: a second one
    // would take over as the manager in no online state.
    if (!OnlineManager::Instance()) GameObject::Create("OnlineManager")->AddComponent<OnlineManager>();
    // Index 0 is the offline ad and index 1 the online one, so the order counts.
    controller->adInterstitials = {Child("AdInterstitialOffline", root)->AddComponent<AdInterstitial>(),
                                   Child("AdInterstitialOnline", root)->AddComponent<AdInterstitial>()};
    Child("AdReward", root)->AddComponent<AdReward>();

    platform::Camera* interfaceCamera = MatchCameraSetup::CreateInterfaceCamera();
    platform::Camera* mainCamera = MatchCameraSetup::CreateMainCamera(settings.player1Home, {0.0f, 0.0f, -2.0f});
    auto* rig = mainCamera->GetGameObject().AddComponent<CameraMove>();
    rig->mainCamera = mainCamera;
    rig->targetObjes = {&scenePieces->shuttle->GetGameObject()};
    scenePieces->cameraMove = rig;
    controller->player1 = BuildRacket(*controller, true, settings.player1Home, interfaceCamera, mainCamera,
                                     scenePieces->shuttle);
    controller->player2 = BuildRacket(*controller, false, settings.player2Home, interfaceCamera, mainCamera,
                                     scenePieces->shuttle);
    for (Racket* racket : {controller->player1, controller->player2}) {
        racket->mainCameraMove = rig;
        racket->physicsWorld = scenePieces->physicsWorld;
        // A bit mask, not the layer number itself: layer 8 becomes 256. It must match the layer
        // given to the shuttle's touch box, and with a 32-bit unsigned the number must stay below
        // 32.
        racket->shuttleLayer = 1u << settings.shuttleTouchLayer;
    }

    GameObject* court = GameObject::Create("Court");
    // ServeSet reads these two anchors for each serve; only x is shifted to a service court, while
    // y and z are used as they stand.
    controller->player1ServePos = Anchor("Player1ServePos", settings.player1ServePos, court);
    controller->player2ServePos = Anchor("Player2ServePos", settings.player2ServePos, court);
    // This chair keeps its default turn, so the two chairs face opposite ways; MirrorChair later
    // moves and turns both together, which keeps that.
    controller->prpeChair = Anchor("PrpeChair", settings.prpeChairPos, court);
    controller->chair = Anchor("Chair", settings.chairPos, court);
    // Player 2's chair faces the other way.
    controller->chair->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    controller->normalStage = Child("NormalStage", court);
    controller->shuttleFallShadow = Hidden("ShuttleFallShadow", court);
    scenePieces->stageEffect = BuildCourtMarkers(court);

    GameObject* rings = GameObject::Create("DiamondRings");
    // DiamondRingIns copies this object under the same parent and takes over its height and depth,
    // so the position set here also decides where the low rings float and the z of every copy.
    GameObject* ringTemplate = Child("DiamondRing", rings);
    ringTemplate->GetTransform().SetLocalPosition(settings.diamondRingPos);
    auto* ring = ringTemplate->AddComponent<DiamondRing>();
    // Both animation children are made before BindAnimations is called, under the names
    // DiamondRing itself declares.
    Child(DiamondRing::GetRingAnimationName, ringTemplate)
        ->AddComponent<platform::Animator>()
        ->SetRuntimeAnimatorController(OneShot(settings.ringAnimationSeconds));
    Child(DiamondRing::RingVanishAnimationName, ringTemplate)
        ->AddComponent<platform::Animator>()
        ->SetRuntimeAnimatorController(OneShot(settings.ringAnimationSeconds));
    ring->gameController = controller;
    ring->shuttle = &scenePieces->shuttle->GetTransform();
    // This binds the template only; DiamondRingIns binds again for each copy, which has animation
    // children of its own.
    ring->BindAnimations();
    controller->diamondRingOriginal = ring;

    GameObject* canvas = GameObject::Create("Canvas");
    auto* matchCanvas = canvas->AddComponent<platform::ui::Canvas>();
    // The looks below are laid out in this screen's pixels; the match lowers the resolution
    // once it starts.
    matchCanvas->FollowScreenFrom(host->ScreenWidth(), host->ScreenHeight());
    canvas->AddComponent<platform::ui::RectTransform>()->SetStretch(true);
    GameObject* lengthLabel = Child("GameTimeText", canvas);
    lengthLabel->AddComponent<platform::ui::RectTransform>();
    // Separate from the label of the same name in the GameStart banner: the controller holds this
    // one, PlayEffect the other.
    controller->gameTimeText = {lengthLabel->AddComponent<platform::ui::Label>()};
    scenePieces->playEffect = BuildBanners(canvas, settings.bannerSeconds);
    // Has to be set before BuildResultDialog, which is handed this pointer.
    scenePieces->scoreManager = BuildScoreboard(canvas);
    controller->wipeImage = Hidden("WipeImage", canvas);
    controller->pauseDialog = Hidden("PauseDialog", canvas);
    GameObject* pause = controller->pauseDialog.Get();
    DialogButton("PauseFreeMove", pause)->OnClick().AddListener([controller] { controller->PauseFreeMove(); });
    DialogButton("PauseReset", pause)->OnClick().AddListener([controller] { controller->PauseReset(); });
    DialogButton("PauseTitle", pause)->OnClick().AddListener([controller] { controller->PauseTitle(); });
    // The link is a member of the pieces and the result is given its address, so the pieces must
    // last as long as the result uses it.
    scenePieces->resultLink.gameController = controller;
    scenePieces->result =
        BuildResultDialog(canvas, controller, scenePieces->scoreManager, &scenePieces->resultLink);
    // The review prompt, asked when the result dialog has opened.
    scenePieces->reviewManager = ReviewPanel::Build(*canvas);
    // Is handed the controller and the pieces as a whole, so it runs after the rackets, court,
    // scores and result are in them.
    MatchModeManagers::Build(*controller, *scenePieces, canvas);
    // The online pieces wait hidden; an online match shows them.
    OnlineMatchObjects::Build(*controller->onlineGameController, *canvas);
    const OnlineMatchScreen::Pieces online = OnlineMatchScreen::Build(*canvas, *controller->onlineGameController);
    // Online the result screen's buttons are the coordinator's: they wait until the rate, grade
    // and league changes have played.
    if (online.resultButtons) {
        // buttonParent gets the parent of resultButtons, not resultButtons itself; without a
        // parent it is left as it was.
        if (platform::Transform* screen = online.resultButtons->GetTransform().Parent())
            scenePieces->result->buttonParent = &screen->GetGameObject();
    }

    GameObject* offer = Hidden("DiamondRingAdDialog", canvas);
    Child("Frame", offer);
    Child("Back Filter", offer);
    controller->diamondRingAdDialog = offer->AddComponent<DialogOpenClose>();
    // Watching leaves the dialog open until the reward callback ends it, while cancelling ends it
    // at once; both of these ends clear the pause.
    DialogButton("WatchButton", offer)->OnClick().AddListener([controller] { controller->RingVideoShow(); });
    DialogButton("CancelButton", offer)->OnClick().AddListener([controller] { controller->RingVideoCancel(); });

    GameObject* debug = Hidden("DebugParent", canvas);
    controller->debugParent = debug;
    // A child of DebugParent, so showing the panel takes both objects being active.
    controller->debugPanel = Hidden("DebugPanel", debug);
    // These three have no parent, so showing or hiding the canvas or the court does not affect
    // them.
    controller->trajectoryParent = Hidden("TrajectoryParent", nullptr);
    controller->subCamera = Hidden("SubCamera", nullptr);
    controller->defaultSizeShuttle = Hidden("DefaultSizeShuttle", nullptr);
    // Runs last inside the build, when the controller and the pieces already hold the objects made
    // above.
    CourtLook::Dress(*controller, *scenePieces, settings);

    host->EndBuild();
    return controller;
}
