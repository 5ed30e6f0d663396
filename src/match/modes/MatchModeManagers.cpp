/*
 * Assembles a match mode's scene objects in code and wires them together through handles. Build
 * looks at the static battle type and runs one of three builders; each creates the mode's manager
 * component, fills its public fields with the nodes, labels, pictures and animators it makes, and
 * stores the manager in the scene pieces. The shuttle, players and score manager are copied out of
 * the controller and the pieces, so those have to be set before Build runs. Animator states and
 * parameters are matched by plain strings, so renaming one here means renaming it in the code that
 * drives the animator.
 */
#include "match/modes/MatchModeManagers.h"

#include <memory>
#include <string>
#include <vector>

#include "data/DialogOpenClose.h"
#include "data/SceneChange.h"
#include "data/SceneName.h"
#include "match/modes/BoardManager.h"
#include "match/controller/SceneParts.h"
#include "match/modes/BonusModePlayManager.h"
#include "match/modes/BonusResult.h"
#include "match/modes/BonusTargetChild.h"
#include "match/modes/BonusTargetParent.h"
#include "match/modes/BonusTargetPath.h"
#include "match/controller/GameController.h"
#include "match/modes/GimmickManager.h"
#include "match/controller/MatchScenePieces.h"
#include "match/modes/PointStockGimmick.h"
#include "match/racket/Racket.h"
#include "match/modes/ShuttleChangeGimmick.h"
#include "match/modes/TutorialManager.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"

using platform::GameObject;

namespace {

// Panel and marker timings of the mode screens: long enough to read, short enough that a
// scripted run is not held up.
constexpr float kDescriptionInSeconds = 0.5f;
constexpr float kTargetAppearSeconds = 0.5f;
constexpr float kTargetVanishSeconds = 0.3f;
constexpr float kTargetPathSeconds = 4.0f;
// Where the targets' paths are centred, from their slot's height: 2 m into the CPU's half,
// where a deep clear is still climbing through them, and their hit size (half of it either way).
constexpr platform::Vector3 kTargetOffset{0.0f, 3.2f, 2.0f};
constexpr float kTargetSize = 1.6f;
// A court gimmick target's worths: 1 to 3 points, each worth a size up so the richer targets
// read from the far baseline and are easier to pass through.
const std::vector<float> kPointStockSizes{1.0f, 1.3f, 1.6f};
// Entry 0 of each list belongs to worth 1, so a fourth worth needs a new entry in the sizes, the
// frames and the numbers alike. PointStockGimmick goes by the shortest of the three, and a list
// left at three entries would keep the top worth at 3.
const std::vector<std::string> kPointStockFrames{"GimmickFrame1", "GimmickFrame2", "GimmickFrame3"};
const std::vector<std::string> kPointStockNumbers{"GimmickNumber1", "GimmickNumber2", "GimmickNumber3"};
// A hit target's removal plays while it waits for its replacement.
constexpr float kGimmickDeleteSeconds = 0.4f;

GameObject* Node(const std::string& name, GameObject* parent) { return SceneParts::Child(name, parent); }
GameObject* HiddenNode(const std::string& name, GameObject* parent) { return SceneParts::HiddenChild(name, parent); }

// Returns the label rather than its node, which suits the manager fields that hold labels; code
// that has to hide the text reaches the node through the label's GetGameObject.
platform::ui::Label* TextOf(const std::string& name, GameObject* parent) {
    GameObject* object = Node(name, parent);
    object->AddComponent<platform::ui::RectTransform>();
    return object->AddComponent<platform::ui::Label>();
}

platform::ui::Picture* PictureOf(const std::string& name, GameObject* parent) {
    GameObject* object = Node(name, parent);
    object->AddComponent<platform::ui::RectTransform>();
    return object->AddComponent<platform::ui::Picture>();
}

std::shared_ptr<const platform::AnimatorController> InThenShown(float inSeconds) {
    return SceneParts::PlayThenRest("In", inSeconds, "Shown");
}

// Appear plays once for 0.5 s and then passes into the looping Idle. The vanish flag is accepted
// in both of these states, so a target hit while it is still appearing need not finish appearing
// first. Vanish has no transition out, so a look that has entered it does not come back by
// clearing the flag.
std::shared_ptr<const platform::AnimatorController> TargetAnimation() {
    auto c = std::make_shared<platform::AnimatorController>();
    c->parameters = {{"vanish", platform::AnimatorParameterSpec::Kind::Bool, 0}};
    platform::AnimatorLayerSpec layer;
    layer.states = {{"Appear", kTargetAppearSeconds, false, 1.0f, {}},
                    {"Idle", 1.0f, true, 1.0f, {}},
                    {"Vanish", kTargetVanishSeconds, false, 1.0f, {}}};
    // The first transition has no condition and waits for the end of its state, while the two
    // vanish transitions do not wait and depend on the flag alone. Dropping the one from Appear
    // would hold back an early hit until Idle is reached.
    layer.transitions = {{"Appear", "Idle", true, 1.0f, {}},
                         {"Appear", "Vanish", false, 1.0f, {{"vanish", platform::AnimatorCondition::Mode::If, 0}}},
                         {"Idle", "Vanish", false, 1.0f, {{"vanish", platform::AnimatorCondition::Mode::If, 0}}}};
    c->layers = {layer};
    return c;
}

// A single looping state without parameters or transitions: it repeats a 4 second cycle by itself
// and needs nothing set on the animator.
std::shared_ptr<const platform::AnimatorController> PathAnimation() {
    auto c = std::make_shared<platform::AnimatorController>();
    platform::AnimatorLayerSpec layer;
    layer.states = {{"Path", kTargetPathSeconds, true, 1.0f, {}}};
    c->layers = {layer};
    return c;
}

// A target look's removal: it idles until "delete" is set, then plays its removal once.
std::shared_ptr<const platform::AnimatorController> GimmickDeleteAnimation() {
    auto c = std::make_shared<platform::AnimatorController>();
    c->parameters = {{"delete", platform::AnimatorParameterSpec::Kind::Bool, 0}};
    platform::AnimatorLayerSpec layer;
    layer.states = {{"Idle", 1.0f, true, 1.0f, {}}, {"Delete", kGimmickDeleteSeconds, false, 1.0f, {}}};
    // Idle is left as soon as the flag is seen, not at the end of its one second loop, so the
    // removal starts promptly. Delete neither loops nor leads anywhere, so a look plays its
    // removal a single time even if the flag stays set.
    layer.transitions = {{"Idle", "Delete", false, 1.0f, {{"delete", platform::AnimatorCondition::Mode::If, 0}}}};
    c->layers = {layer};
    return c;
}

// The animator goes on a child of the target instead of the target itself. That lets a speed
// target carry two looks and switch one off with its node, while the target's own object, which
// holds the gimmick component, stays active.
platform::Animator* GimmickLook(const std::string& name, GameObject* target) {
    auto* animator = Node(name, target)->AddComponent<platform::Animator>();
    animator->SetRuntimeAnimatorController(GimmickDeleteAnimation());
    return animator;
}

// The stock panel's "animtype": 0 at rest, 1 or 2 while the stock flies to the rally's winner.
std::shared_ptr<const platform::AnimatorController> StockPanelAnimation() {
    auto c = std::make_shared<platform::AnimatorController>();
    c->parameters = {{"animtype", platform::AnimatorParameterSpec::Kind::Int, 0}};
    platform::AnimatorLayerSpec layer;
    layer.states = {{"Idle", 1.0f, true, 1.0f, {}}, {"ToPlayer1", 1.0f, true, 1.0f, {}}, {"ToPlayer2", 1.0f, true, 1.0f, {}}};
    // The source state is left empty because the panel may be sent to any of its three states from
    // whichever one it is in; the integer alone picks the destination. Setting animtype to 2, for
    // example, leads to ToPlayer2, and setting it back to 0 returns the panel to Idle.
    auto to = [](const char* state, int type) {
        return platform::AnimatorTransitionSpec{"", state, false, 1.0f, {{"animtype", platform::AnimatorCondition::Mode::Equals, type}}};
    };
    layer.transitions = {to("Idle", 0), to("ToPlayer1", 1), to("ToPlayer2", 2)};
    c->layers = {layer};
    return c;
}

// The court gimmick of a board stage: the targets' two templates (hidden) under their parents
// in the world, and the two kinds' panels on the canvas. The stage decides which kind starts.
GimmickManager* BuildGimmicks(MatchScenePieces& pieces, GameObject* canvas) {
    // The manager's node is created without a parent, apart from the canvas, because the targets
    // live on the court. Its two panels are made further down under the canvas, so hiding
    // GimmickParent does not hide them; they are shown and hidden through their own handles.
    auto* manager = Node("GimmickManager", nullptr)->AddComponent<GimmickManager>();
    GameObject* root = &manager->GetGameObject();
    manager->shuttle = pieces.shuttle;
    manager->gimmickParent = Node("GimmickParent", root);

    GameObject* pointParent = Node("PointStockParent", manager->gimmickParent.Get());
    manager->pointStockParent = pointParent;
    // The template stays hidden since it serves as the pattern for the live targets and is not one
    // itself. Its lists, renderers and animator are filled in here once, and a part added to it
    // later also needs a line in PointStockGimmick::Awake, where the part handles are passed to
    // TakeOwnPart.
    GameObject* pointTemplate = HiddenNode("PointStockGimmick", pointParent);
    auto* point = pointTemplate->AddComponent<PointStockGimmick>();
    point->scaleChangeValueArray = kPointStockSizes;
    point->frameSpriteArray = kPointStockFrames;
    point->numberSpriteArray = kPointStockNumbers;
    point->frameSprite = Node("Frame", pointTemplate)->AddComponent<platform::Renderer>();
    point->numberSprite = Node("Number", pointTemplate)->AddComponent<platform::Renderer>();
    point->anim = GimmickLook("Look", pointTemplate);
    manager->pointStockGimmickOriginal = point;

    GameObject* speedParent = Node("SpeedParent", manager->gimmickParent.Get());
    manager->speedParent = speedParent;
    GameObject* speedTemplate = HiddenNode("ShuttleChangeGimmick", speedParent);
    auto* speed = speedTemplate->AddComponent<ShuttleChangeGimmick>();
    // Both looks are built on the one template, because the direction is not known until
    // ShuttleChangeGimmickSet draws it for a target and shows the look that fits.
    speed->speedUp = GimmickLook("SpeedUp", speedTemplate);
    speed->speedDown = GimmickLook("SpeedDown", speedTemplate);
    manager->speedChangeGimmickOriginal = speed;

    // Both kinds' panels are built whatever the stage and start hidden, so a stage without a
    // gimmick shows neither.
    manager->suttleChangeUiParent = HiddenNode("SpeedChangePanel", canvas);
    TextOf("SpeedChangeText", manager->suttleChangeUiParent.Get());
    GameObject* stockPanel = HiddenNode("StockPointPanel", canvas);
    manager->stockPointUiParent = stockPanel;
    manager->stockPointText = TextOf("StockPointText", stockPanel);
    manager->stockPointAnimator = stockPanel->AddComponent<platform::Animator>();
    manager->stockPointAnimator->SetRuntimeAnimatorController(StockPanelAnimation());
    return manager;
}

// The board's node starts hidden and carries the timer and the conditions below it, so these
// appear when the board itself is activated. The result dialog hangs directly from the canvas,
// which keeps its visibility independent of the board's.
void BuildBoard(GameController& controller, MatchScenePieces& pieces, GameObject* canvas) {
    auto* board = HiddenNode("BoardManager", canvas)->AddComponent<BoardManager>();
    board->gameController = &controller;
    board->scoreManager = pieces.scoreManager;
    board->player1 = controller.player1;
    board->player2 = controller.player2;
    // Has to come before the loop below, which copies this handle into the rackets. A side without
    // a racket is passed over.
    board->gimmickManager = BuildGimmicks(pieces, canvas);
    // The CPU aims at the live targets.
    for (Racket* racket : {controller.player1, controller.player2})
        if (racket) racket->gimmickManager = board->gimmickManager;
    GameObject* ui = Node("BattleBoardUiParent", &board->GetGameObject());
    board->battleBoardUiParent = ui;
    board->timerParent = Node("TimerParent", ui);
    board->restTimeCheckText = TextOf("RestTimeCheckText", board->timerParent.Get());
    board->conditionsParent = Node("ConditionsParent", ui);
    board->conditionCheckText = TextOf("ConditionCheckText", board->conditionsParent.Get());
    GameObject* exp = HiddenNode("ResultExpDialog", canvas);
    board->resultExpDialog = exp;
    board->levelText = TextOf("LevelText", exp);
    board->addMeter = PictureOf("AddMeter", exp);
    board->meter = PictureOf("Meter", exp);
    board->levelUpParticle = HiddenNode("LevelUpParticle", exp);
    pieces.boardManager = board;
}

// Screen parts go under the manager's own node on the canvas, while the court areas and markers go
// under TutorialObje, which has no parent. TutorialManager::TutorialStart therefore has to show
// the two groups separately, and a new marker belongs under TutorialObje if it is to appear with
// the court.
void BuildTutorial(GameController& controller, MatchScenePieces& pieces, GameObject* canvas) {
    auto* tutorial = Node("TutorialManager", canvas)->AddComponent<TutorialManager>();
    GameObject* root = &tutorial->GetGameObject();
    tutorial->gameController = &controller;
    tutorial->shuttle = pieces.shuttle;
    tutorial->tutorialUiParent = Node("TutorialUiParent", root);
    tutorial->tutorialObje = Node("TutorialObje", nullptr);
    tutorial->tutorialSideArea = Node("TutorialSideArea", tutorial->tutorialObje.Get());
    tutorial->tutorialAroundArea = Node("TutorialAroundArea", tutorial->tutorialObje.Get());
    tutorial->pauseButton = Node("PauseButton", root);
    tutorial->startTitleText = TextOf("StartTitleText", root);
    GameObject* card = Node("Description", root);
    tutorial->descriptionAnimation = card->AddComponent<platform::Animator>();
    // The lead-in must not run before the tap: TutorialSet disables this animator, StartTap
    // enables it, and StartWait waits on it before play is unpaused. A longer lead-in thus also
    // lengthens the pause at the start of a step.
    tutorial->descriptionAnimation->SetRuntimeAnimatorController(InThenShown(kDescriptionInSeconds));
    tutorial->descriptionMoveObje = Node("DescriptionMoveObje", card);
    // The cover over the whole screen that waits for the tap starting each step.
    platform::ui::Button* tap = SceneParts::Button("TutorialTapFilter", root);
    tap->GetGameObject().GetComponent<platform::ui::RectTransform>()->SetStretch(true);
    // The listener holds a plain pointer to the manager, as do those of the next and end buttons,
    // so the manager has to live as long as these buttons can be pressed.
    tap->OnClick().AddListener([tutorial] { tutorial->StartTap(); });
    tutorial->tutorialTapFilter = &tap->GetGameObject();
    // The card's face moves; the card itself stays where the step's reset finds it.
    tutorial->desTitleText = TextOf("DesTitleText", tutorial->descriptionMoveObje.Get());
    tutorial->desText = TextOf("DesText", tutorial->descriptionMoveObje.Get());
    tutorial->judge = HiddenNode("Judge", root);
    tutorial->countText = TextOf("CountText", root);
    tutorial->stateText = TextOf("StateText", root);
    platform::ui::Button* next = SceneParts::Button("NextButton", root);
    // Starts out of sight and is shown by TutorialManager::TutorialCount, either when the step's
    // goal is met or after enough tries without meeting it. The label made below is its child and
    // follows its visibility.
    next->GetGameObject().SetActive(false);
    next->OnClick().AddListener([tutorial] { tutorial->NextTutortial(); });
    tutorial->nextButton = &next->GetGameObject();
    tutorial->nextText = TextOf("NextText", tutorial->nextButton.Get());
    GameObject* dialog = HiddenNode("TutorialEndDialog", canvas);
    dialog->AddComponent<platform::ui::RectTransform>();
    Node("Frame", dialog);
    Node("Back Filter", dialog);
    SceneParts::Button("TutorialEndButton", dialog)->OnClick().AddListener([tutorial] { tutorial->TutorialEndButton(); });
    tutorial->tutorialEndDialog = dialog->AddComponent<DialogOpenClose>();
    tutorial->surveEffect = HiddenNode("SurveEffect", tutorial->tutorialObje.Get());
    // The index carries meaning: TutorialSet shows markers 0 and 1 for the side step and 2 and 3
    // for the around step, and HitMarker clears them by the same pairs.
    for (int i = 0; i < 4; ++i)
        tutorial->sideTutorialClearObje[i] = HiddenNode("SideClear" + std::to_string(i), tutorial->tutorialObje.Get());
    pieces.tutorialManager = tutorial;
}

// Builds three levels: the BonusTarget node with the logic, Move below it, which follows the path,
// and four looks below Move. The looks ride along with the path while each one appears and
// vanishes through its own animator.
void BuildBonus(GameController& controller, MatchScenePieces& pieces, GameObject* canvas) {
    auto* manager = Node("BonusModePlayManager", nullptr)->AddComponent<BonusModePlayManager>();
    GameObject* root = Node("BonusTarget", &manager->GetGameObject());
    auto* parent = root->AddComponent<BonusTargetParent>();
    parent->bonusModeManager = manager;
    parent->gameController = &controller;
    parent->shuttle = pieces.shuttle;
    GameObject* move = Node("Move", root);
    // The path component gets this same offset as its origin a few lines below. Keep the two
    // equal, so that the node already stands at the centre of its path before the path first moves
    // it.
    move->GetTransform().SetLocalPosition(kTargetOffset);
    parent->moveAnimator = move->AddComponent<platform::Animator>();
    parent->moveAnimator->SetRuntimeAnimatorController(PathAnimation());
    move->AddComponent<BonusTargetPath>()->origin = kTargetOffset;
    // Looks are appended in ascending order, so position 2 in bonusTargetChildren is the node
    // named Kind2. The kind is thereby an index into that list, and reordering the loop would
    // change which look a kind selects.
    for (int kind = 0; kind < 4; ++kind) {
        GameObject* look = Node("Kind" + std::to_string(kind), move);
        auto* child = look->AddComponent<BonusTargetChild>();
        child->parent = parent;
        child->targetAnimator = look->AddComponent<platform::Animator>();
        child->targetAnimator->SetRuntimeAnimatorController(TargetAnimation());
        child->targetImage = look->AddComponent<platform::ui::Picture>();
        // Width and height are scaled and depth stays 1. With the size at 1.6 the target reaches
        // 0.8 to each side of the path's current point.
        look->GetTransform().SetLocalScale({kTargetSize, kTargetSize, 1.0f});
        parent->bonusTargetChildren.emplace_back(child);
    }
    // Handed over after the loop, when the parent already has its four children. Unlike the
    // gimmick templates, this original is not hidden here.
    manager->bonusTargetParentOriginal = parent;
    pieces.bonusModePlayManager = manager;

    // The result panel is not linked to the bonus manager: both are stored in the pieces, and
    // whoever ends the stage finds the panel there.
    auto* result = HiddenNode("BonusResult", canvas)->AddComponent<BonusResult>();
    result->gameController = &controller;
    result->scoreText = TextOf("ScoreText", &result->GetGameObject());
    result->rewardNumText = TextOf("RewardNumText", &result->GetGameObject());
    // The stage is opened from the title screen and goes back there.
    SceneParts::Button("BonusBackButton", &result->GetGameObject())->OnClick().AddListener([] {
        SceneChange::FadeInOut(SceneName::Title);
    });
    pieces.bonusResult = result;
}

}  // namespace

namespace MatchModeManagers {

// The battle type has to be chosen before this runs, as it is not looked at again afterwards. At
// most one mode's manager is stored, and a type without a case leaves the pieces untouched, so
// code using them must allow for a missing manager.
void Build(GameController& controller, MatchScenePieces& pieces, GameObject* canvas) {
    switch (GameController::BattleTypeSet) {
    case GameController::BattleType::Board: BuildBoard(controller, pieces, canvas); break;
    case GameController::BattleType::Tutorial: BuildTutorial(controller, pieces, canvas); break;
    case GameController::BattleType::BonusMode: BuildBonus(controller, pieces, canvas); break;
    default: break;
    }
}

}  // namespace MatchModeManagers
