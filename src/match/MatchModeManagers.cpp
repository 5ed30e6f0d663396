/*
 * Builds the objects and component links that one match mode needs on top of the ordinary match:
 * the battle board, the tutorial or the bonus stage. Build picks a builder from the current battle
 * type. The builder creates the tree through the SceneParts helpers, copies in references from the
 * controller and the scene pieces, and finally stores the finished manager in the pieces. Those
 * references are read at that moment, so the players, score manager and shuttle have to be set
 * before Build runs.
 */
#include "match/MatchModeManagers.h"

#include <memory>
#include <string>

#include "data/DialogOpenClose.h"
#include "match/BoardManager.h"
#include "match/SceneParts.h"
#include "match/BonusModePlayManager.h"
#include "match/BonusResult.h"
#include "match/BonusTargetChild.h"
#include "match/BonusTargetParent.h"
#include "match/GameController.h"
#include "match/MatchScenePieces.h"
#include "match/TutorialManager.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/GameObject.h"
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
// Where the targets hang, from their slot's height: over the CPU's half, where clears and
// drives pass, and their hit size (half of it either way).
constexpr platform::Vector3 kTargetOffset{0.0f, 3.2f, 3.0f};
// Applied as the scale of each target look. With the slot at height 0 the centre hangs at 3.2, so
// a target spans heights 2.4 to 4.0.
constexpr float kTargetSize = 1.6f;

GameObject* Node(const std::string& name, GameObject* parent) { return SceneParts::Child(name, parent); }
GameObject* HiddenNode(const std::string& name, GameObject* parent) { return SceneParts::HiddenChild(name, parent); }

// Returns the label rather than its object, so a builder can assign it straight to a manager's
// field.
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

// The vanish flag starts at 0, so a new target runs Appear and then rests in Idle until the flag
// is set.
std::shared_ptr<const platform::AnimatorController> TargetAnimation() {
    auto c = std::make_shared<platform::AnimatorController>();
    c->parameters = {{"vanish", platform::AnimatorParameterSpec::Kind::Bool, 0}};
    platform::AnimatorLayerSpec layer;
    layer.states = {{"Appear", kTargetAppearSeconds, false, 1.0f, {}},
                    {"Idle", 1.0f, true, 1.0f, {}},
                    {"Vanish", kTargetVanishSeconds, false, 1.0f, {}}};
    // Appear passes to Idle without a condition. Vanish can be entered from both, so a target
    // flagged while still appearing need not reach Idle first. No transition leads out of Vanish.
    layer.transitions = {{"Appear", "Idle", true, 1.0f, {}},
                         {"Appear", "Vanish", false, 1.0f, {{"vanish", platform::AnimatorCondition::Mode::If, 0}}},
                         {"Idle", "Vanish", false, 1.0f, {{"vanish", platform::AnimatorCondition::Mode::If, 0}}}};
    c->layers = {layer};
    return c;
}

// A single state with no parameters or transitions: nothing inside the controller can take the
// target off its path.
std::shared_ptr<const platform::AnimatorController> PathAnimation() {
    auto c = std::make_shared<platform::AnimatorController>();
    platform::AnimatorLayerSpec layer;
    layer.states = {{"Path", kTargetPathSeconds, true, 1.0f, {}}};
    c->layers = {layer};
    return c;
}

// The timer and condition texts sit below the hidden board object, so they stay unseen until that
// object is shown, although they are not hidden themselves.
void BuildBoard(GameController& controller, MatchScenePieces& pieces, GameObject* canvas) {
    auto* board = HiddenNode("BoardManager", canvas)->AddComponent<BoardManager>();
    board->gameController = &controller;
    board->scoreManager = pieces.scoreManager;
    board->player1 = controller.player1;
    board->player2 = controller.player2;
    GameObject* ui = Node("BattleBoardUiParent", &board->GetGameObject());
    board->battleBoardUiParent = ui;
    board->timerParent = Node("TimerParent", ui);
    board->restTimeCheckText = TextOf("RestTimeCheckText", board->timerParent.Get());
    board->conditionsParent = Node("ConditionsParent", ui);
    board->conditionCheckText = TextOf("ConditionCheckText", board->conditionsParent.Get());
    // The experience dialog hangs from the canvas and not from the board, so showing or hiding the
    // board does not carry it along.
    GameObject* exp = HiddenNode("ResultExpDialog", canvas);
    board->resultExpDialog = exp;
    board->levelText = TextOf("LevelText", exp);
    board->addMeter = PictureOf("AddMeter", exp);
    board->meter = PictureOf("Meter", exp);
    board->levelUpParticle = HiddenNode("LevelUpParticle", exp);
    pieces.boardManager = board;
}

void BuildTutorial(GameController& controller, MatchScenePieces& pieces, GameObject* canvas) {
    auto* tutorial = Node("TutorialManager", canvas)->AddComponent<TutorialManager>();
    GameObject* root = &tutorial->GetGameObject();
    tutorial->gameController = &controller;
    tutorial->shuttle = pieces.shuttle;
    tutorial->tutorialUiParent = Node("TutorialUiParent", root);
    // The tutorial's court markers get no parent, which keeps them out of the canvas tree. The
    // areas, the serve effect and the side markers below hang from this object and follow it.
    tutorial->tutorialObje = Node("TutorialObje", nullptr);
    tutorial->tutorialSideArea = Node("TutorialSideArea", tutorial->tutorialObje.Get());
    tutorial->tutorialAroundArea = Node("TutorialAroundArea", tutorial->tutorialObje.Get());
    tutorial->pauseButton = Node("PauseButton", root);
    tutorial->startTitleText = TextOf("StartTitleText", root);
    GameObject* card = Node("Description", root);
    tutorial->descriptionAnimation = card->AddComponent<platform::Animator>();
    tutorial->descriptionAnimation->SetRuntimeAnimatorController(InThenShown(kDescriptionInSeconds));
    tutorial->descriptionMoveObje = Node("DescriptionMoveObje", card);
    tutorial->tutorialTapFilter = Node("TutorialTapFilter", root);
    tutorial->desTitleText = TextOf("DesTitleText", card);
    tutorial->desText = TextOf("DesText", card);
    tutorial->judge = HiddenNode("Judge", root);
    tutorial->countText = TextOf("CountText", root);
    tutorial->stateText = TextOf("StateText", root);
    tutorial->nextButton = HiddenNode("NextButton", root);
    tutorial->nextText = TextOf("NextText", tutorial->nextButton.Get());
    GameObject* dialog = HiddenNode("TutorialEndDialog", canvas);
    // Neither child is kept in a field, so later code can reach them only through the dialog's
    // tree. Keep their names as they are.
    Node("Frame", dialog);
    Node("Back Filter", dialog);
    tutorial->tutorialEndDialog = dialog->AddComponent<DialogOpenClose>();
    tutorial->surveEffect = HiddenNode("SurveEffect", tutorial->tutorialObje.Get());
    // Fills slots 0 to 3, named SideClear0 to SideClear3; the array and this count have to change
    // together.
    for (int i = 0; i < 4; ++i)
        tutorial->sideTutorialClearObje[i] = HiddenNode("SideClear" + std::to_string(i), tutorial->tutorialObje.Get());
    pieces.tutorialManager = tutorial;
}

// The target tree is manager, BonusTarget, Move, then Kind0 to Kind3. The fields set here point at
// parts of this same tree, so a copy of it needs them moved to its own parts, as CopiedTreePart
// does.
void BuildBonus(GameController& controller, MatchScenePieces& pieces, GameObject* canvas) {
    auto* manager = Node("BonusModePlayManager", nullptr)->AddComponent<BonusModePlayManager>();
    GameObject* root = Node("BonusTarget", &manager->GetGameObject());
    auto* parent = root->AddComponent<BonusTargetParent>();
    parent->bonusModeManager = manager;
    parent->gameController = &controller;
    parent->shuttle = pieces.shuttle;
    GameObject* move = Node("Move", root);
    // The offset sits on Move, which leaves BonusTarget itself free to stand at its slot.
    move->GetTransform().SetLocalPosition(kTargetOffset);
    parent->moveAnimator = move->AddComponent<platform::Animator>();
    parent->moveAnimator->SetRuntimeAnimatorController(PathAnimation());
    for (int kind = 0; kind < 4; ++kind) {
        GameObject* look = Node("Kind" + std::to_string(kind), move);
        auto* child = look->AddComponent<BonusTargetChild>();
        child->parent = parent;
        // Each kind has its own animator, so setting vanish on one does not start the others
        // vanishing.
        child->targetAnimator = look->AddComponent<platform::Animator>();
        child->targetAnimator->SetRuntimeAnimatorController(TargetAnimation());
        child->targetImage = look->AddComponent<platform::ui::Picture>();
        look->GetTransform().SetLocalScale({kTargetSize, kTargetSize, 1.0f});
        // Children are added in kind order, so the list position matches the number in the name.
        parent->bonusTargetChildren.emplace_back(child);
    }
    // Handed over only once all four kinds are in place.
    manager->bonusTargetParentOriginal = parent;
    pieces.bonusModePlayManager = manager;

    // The result panel belongs to the canvas while the manager stands outside it, so the pieces
    // keep a separate pointer to each.
    auto* result = HiddenNode("BonusResult", canvas)->AddComponent<BonusResult>();
    result->gameController = &controller;
    result->scoreText = TextOf("ScoreText", &result->GetGameObject());
    result->rewardNumText = TextOf("RewardNumText", &result->GetGameObject());
    pieces.bonusResult = result;
}

}  // namespace

namespace MatchModeManagers {

// The battle type is static and has to be chosen before this call. Other types build nothing and
// leave the pieces' manager pointers untouched. A second call would build a second tree and point
// the pieces at that one.
void Build(GameController& controller, MatchScenePieces& pieces, GameObject* canvas) {
    switch (GameController::BattleTypeSet) {
    case GameController::BattleType::Board: BuildBoard(controller, pieces, canvas); break;
    case GameController::BattleType::Tutorial: BuildTutorial(controller, pieces, canvas); break;
    case GameController::BattleType::BonusMode: BuildBonus(controller, pieces, canvas); break;
    default: break;
    }
}

}  // namespace MatchModeManagers
