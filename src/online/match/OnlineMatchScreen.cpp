/*
 * Builds the online match screen in code: antennas, player cards, turn timer, stamps, result
 * buttons and connection notices. Build reads the screen once and passes it to a builder for each
 * area; there Node places the objects, and Picture, Text and Button dress them. The builders link
 * each component to the objects it works on and give the coordinator the parts it drives. Some of
 * the same pointers also go back to the caller in Pieces.
 */
#include "online/match/OnlineMatchScreen.h"

#include <string>

#include "data/Localization.h"
#include "data/TelopMove.h"
#include "data/UiLookParts.h"
#include "online/OnlineGameController.h"
#include "online/lobby/LifeRecoveryDialog.h"
#include "online/match/ConnectionNotice.h"
#include "online/match/LagAntennaManager.h"
#include "online/match/OnlineTurnTimer.h"
#include "online/match/OnlineUserInfo.h"
#include "online/match/StampBalloonTimer.h"
#include "online/match/StampButton.h"
#include "online/match/StampManager.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"

namespace OnlineMatchScreen {
namespace {

using platform::Color;
using platform::GameObject;
using UiLookParts::Place;
using UiLookParts::Screen;

constexpr Color kText{0.12f, 0.12f, 0.14f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kCard{0.97f, 0.96f, 0.92f, 0.96f};
constexpr Color kBalloon{1.0f, 0.93f, 0.55f, 1.0f};
constexpr Color kLeftBalloon{0.85f, 0.86f, 0.90f, 1.0f};
constexpr Color kNotice{0.05f, 0.05f, 0.08f, 0.8f};
constexpr Color kTicker{0.75f, 0.12f, 0.10f, 0.9f};
constexpr Color kOtherButton{0.30f, 0.68f, 0.40f, 1.0f};
constexpr Color kLeaveButton{0.45f, 0.48f, 0.53f, 1.0f};
// Bar colours by the number of bars switched off: green through yellow to red.
constexpr Color kAntennaColours[] = {
    {0.20f, 0.80f, 0.30f, 1}, {0.20f, 0.80f, 0.30f, 1}, {0.45f, 0.82f, 0.25f, 1}, {0.65f, 0.82f, 0.20f, 1},
    {0.85f, 0.80f, 0.15f, 1}, {0.95f, 0.70f, 0.10f, 1}, {0.95f, 0.55f, 0.10f, 1}, {0.95f, 0.40f, 0.10f, 1},
    {0.90f, 0.25f, 0.10f, 1}, {0.85f, 0.10f, 0.10f, 1}};
// The pictures of the pieces (the desktop draws each as a badge of the picture table).
const char* const kStampSprites[] = {"Stamp_0", "Stamp_1", "Stamp_2", "Stamp_3"};

// Positions and sizes are fractions of the screen, with x and y counted from the parent's centre,
// so a node of 1 by 1 at 0, 0 covers the whole canvas. The rectangle is set before the node is
// hidden, so a hidden node is already in place when it is first shown.
GameObject* Node(const char* name, GameObject& parent, Screen s, float x, float y, float w, float h, bool shown = true) {
    GameObject* object = GameObject::Create(name, &parent.GetTransform());
    Place(*object, s, x, y, w, h);
    object->SetActive(shown);
    return object;
}

platform::ui::Picture* Picture(GameObject& object, Color color, std::string sprite = {}) {
    auto* picture = object.AddComponent<platform::ui::Picture>();
    picture->SetColor(color);
    picture->SetSprite(std::move(sprite));
    return picture;
}

// With a key the label is handed to Localization for its text; without one it gets no text here,
// as with the card and timer labels.
platform::ui::Label* Text(GameObject& parent, Screen s, float x, float y, float w, float size, Color color,
                          const char* key = nullptr) {
    platform::ui::Label* label = UiLookParts::Caption(parent, s, x, y, w, size, color);
    if (key) Localization::SetLocalizationText(key, label);
    return label;
}

// The height is fixed at 0.06, and the caption is a centred child as wide as the button. The
// listener lives on in the button, so onClick must hold its captures by value.
template <typename F>
platform::ui::Button* Button(const char* name, GameObject& parent, Screen s, float x, float y, float w, Color color,
                             const char* key, F onClick) {
    GameObject* object = Node(name, parent, s, x, y, w, 0.06f);
    Picture(*object, color);
    auto* button = object->AddComponent<platform::ui::Button>();
    button->OnClick().AddListener(std::move(onClick));
    Text(*object, s, 0.0f, 0.0f, w, 0.026f, kWhite, key);
    return button;
}

// A controller with a single bool parameter, close, that starts at 0. The opponent's state balloon
// gets it, so the parameter exists on that animator.
std::shared_ptr<platform::AnimatorController> CloseController() {
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->parameters = {{"close", platform::AnimatorParameterSpec::Kind::Bool, 0}};
    return controller;
}

// Builds the stamp column, the opponent's stamp and the mute button under one hidden panel and
// registers them with the manager. The sprite list and the button list grow in the same loop, so
// an index means the same stamp in both.
StampManager* BuildStamps(GameObject& canvas, Screen s) {
    GameObject* panel = Node("StampPanel", canvas, s, 0.0f, 0.0f, 1.0f, 1.0f, false);
    auto* stamps = panel->AddComponent<StampManager>();
    GameObject* row = Node("StampList", *panel, s, 0.41f, -0.06f, 0.14f, 0.36f);
    stamps->stampList = row;
    // The counter also indexes kStampSprites, so StampCount must not exceed the number of names
    // there.
    for (int i = 0; i < StampManager::StampCount; ++i) {
        stamps->stampSpriteList.emplace_back(kStampSprites[i]);
        // Rows step down by 0.09 from 0.135: four buttons have their centres at 0.135, 0.045,
        // -0.045 and -0.135, even about the middle of the 0.36 high list.
        GameObject* object = Node("StampButton", *row, s, 0.0f, 0.135f - 0.09f * static_cast<float>(i), 0.12f, 0.075f);
        auto* button = object->AddComponent<StampButton>();
        button->buttonImage = Picture(*object, kWhite);
        // button is a new pointer in each pass and is captured by value, so each click reaches its
        // own stamp.
        object->AddComponent<platform::ui::Button>()->OnClick().AddListener([button] { button->SendButton(); });
        GameObject* cool = Node("CoolDown", *object, s, 0.0f, 0.0f, 0.12f, 0.075f);
        auto* coolPicture = Picture(*cool, {0.0f, 0.0f, 0.0f, 0.45f});
        coolPicture->SetKind(platform::ui::Picture::Kind::Filled);
        // The cover has the full size of the button, so it is kept out of pointer hits.
        coolPicture->SetRaycastTarget(false);
        button->coolDownImage = coolPicture;
        // The sent stamp rises beside the button.
        GameObject* sent = Node("SendStamp", *object, s, -0.15f, 0.0f, 0.12f, 0.075f, false);
        button->sendStamp = sent;
        sent->AddComponent<StampBalloonTimer>();
        button->sendStampImage = Picture(*sent, kWhite);
        button->sendStampImage->SetRaycastTarget(false);
        stamps->stampButtonList.push_back(button);
    }
    GameObject* enemy = Node("EnemyStamp", *panel, s, 0.22f, 0.27f, 0.22f, 0.11f, false);
    stamps->enemyStamp = enemy;
    enemy->AddComponent<StampBalloonTimer>();
    stamps->enemyStampImage = Picture(*enemy, kWhite);
    stamps->enemyStampImage->SetRaycastTarget(false);
    GameObject* mute = Node("StampMute", *panel, s, 0.41f, 0.17f, 0.12f, 0.05f);
    // The starting picture has to match the first entry of muteChangeSprites.
    stamps->stampMuteChangeImage = Picture(*mute, kWhite, "StampMute_Off");
    stamps->muteChangeSprites = {"StampMute_Off", "StampMute_On"};
    mute->AddComponent<platform::ui::Button>()->OnClick().AddListener([stamps] { stamps->MuteChange(); });
    return stamps;
}

// The manager sits on a root that stays shown, with the status panel and the ticker below it. The
// panel can thus be hidden here, shown by Initialize and hidden again by LagChekOff without
// switching off the manager's own object.
LagAntennaManager* BuildAntenna(GameObject& canvas, Screen s) {
    GameObject* root = Node("LagAntenna", canvas, s, 0.0f, 0.0f, 1.0f, 1.0f);
    auto* antenna = root->AddComponent<LagAntennaManager>();
    GameObject* panel = Node("ConnectStatus", *root, s, -0.34f, 0.30f, 0.30f, 0.09f, false);
    Picture(*panel, kCard)->SetRaycastTarget(false);
    antenna->connectStatus = panel;
    const char* keys[] = {"10508", "10509"};
    for (int r = 0; r < 2; ++r) {
        // Row 0, this player's, is centred at 0.02 and row 1, the opponent's, at -0.02.
        const float y = 0.02f - 0.04f * static_cast<float>(r);
        Text(*panel, s, -0.09f, y, 0.11f, 0.022f, kText, keys[r]);
        auto& bars = r == 0 ? antenna->userAntennaArray : antenna->rivalAntennaArray;
        for (int i = 0; i < LagAntennaManager::ThresholdCount; ++i) {
            // Heights run from 0.008 for bar 0 to 0.028 for bar 8. Adding half the height to the
            // centre puts every bar of a row on the same base line, y - 0.016. As AntennaCheck
            // hides bars from index 0, the shortest go first.
            const float height = 0.008f + 0.0025f * static_cast<float>(i);
            GameObject* bar = Node("Bar", *panel, s, -0.015f + 0.016f * static_cast<float>(i), y - 0.016f + height / 2.0f,
                                   0.011f, height);
            bars.push_back(Picture(*bar, kAntennaColours[0]));
        }
    }
    // Nine thresholds give counts from 0 to 9, so the table needs ten colours, one for each count.
    antenna->antennaColorsArray.assign(std::begin(kAntennaColours), std::end(kAntennaColours));
    GameObject* ticker = Node("LagTelop", *root, s, 0.0f, 0.36f, 1.0f, 0.04f);
    auto* telop = ticker->AddComponent<TelopMove>();
    GameObject* frame = Node("TelopFrame", *ticker, s, 0.0f, 0.0f, 1.0f, 0.04f);
    telop->SetFrame(Picture(*frame, kTicker));
    platform::ui::Label* text = Text(*frame, s, 0.0f, 0.0f, 0.9f, 0.026f, kWhite, "10507");
    telop->SetMoveText(text);
    // The speed follows the screen's width: at a width of 1080 it is 378.
    telop->SetMoveSpeed(0.35f * s.w);
    antenna->telopMove = telop;
    // Only the frame is hidden; the object that carries TelopMove stays shown, ready for
    // MoveStartWidth.
    frame->SetActive(false);
    return antenna;
}

// Both cards share this layout, an icon on the left, a grade on the right and three lines of text
// between, and differ only in name and height on the panel.
OnlineUserInfo* BuildCard(GameObject& panel, Screen s, const char* name, float y) {
    GameObject* card = Node(name, panel, s, 0.0f, y, 0.84f, 0.16f);
    Picture(*card, kCard);
    auto* info = card->AddComponent<OnlineUserInfo>();
    // The factor s.w / s.h turns a share of the width into a share of the height, which makes the
    // icon square. On a 1080 by 1920 screen 0.13 of the width is 140.4, and the height share
    // 0.073125 gives 140.4 as well.
    GameObject* icon = Node("Icon", *card, s, -0.32f, 0.0f, 0.13f, 0.13f * s.w / s.h);
    info->iconImage = Picture(*icon, kWhite);
    GameObject* grade = Node("Grade", *card, s, 0.32f, 0.0f, 0.13f, 0.13f * s.w / s.h);
    info->gradeImage = Picture(*grade, kWhite);
    info->nameText = Text(*card, s, 0.0f, 0.045f, 0.46f, 0.034f, kText);
    info->rateText = Text(*card, s, 0.0f, 0.0f, 0.46f, 0.03f, {0.13f, 0.35f, 0.70f, 1.0f});
    info->recordText = Text(*card, s, 0.0f, -0.045f, 0.46f, 0.024f, kText);
    return info;
}

// The timer component sits on an anchor without size and the visible timer is a child of it, so
// hiding timerObject leaves the component's own object active.
void BuildTimer(GameObject& canvas, Screen s, OnlineGameController& coordinator) {
    GameObject* anchor = Node("NetTimerAnchor", canvas, s, 0.0f, -0.30f, 0.0f, 0.0f);
    auto* timer = anchor->AddComponent<OnlineTurnTimer>();
    GameObject* parent = Node("NetTimer", *anchor, s, 0.0f, 0.0f, 0.12f, 0.12f * s.w / s.h, false);
    timer->timerObject = parent;
    Picture(*parent, {0.15f, 0.15f, 0.18f, 0.55f})->SetRaycastTarget(false);
    GameObject* gauge = Node("TimeGauge", *parent, s, 0.0f, 0.0f, 0.11f, 0.11f * s.w / s.h);
    auto* gaugePicture = Picture(*gauge, kWhite, "OnlineTimer_Own");
    gaugePicture->SetKind(platform::ui::Picture::Kind::Filled);
    gaugePicture->SetRaycastTarget(false);
    timer->timeGauge = gaugePicture;
    timer->gaugeSprites = {"OnlineTimer_Own", "OnlineTimer_Enemy"};
    GameObject* needle = Node("TimeNeedle", *parent, s, 0.0f, 0.0f, 0.0f, 0.0f);
    // The hand is raised by half its length, 0.025 of 0.05, so its lower end lies on the needle
    // node's centre. Turning that node swings the hand round this end.
    GameObject* hand = Node("Hand", *needle, s, 0.0f, 0.025f, 0.006f, 0.05f);
    Picture(*hand, kText)->SetRaycastTarget(false);
    timer->rotateAnchor = needle;
    timer->debugTimeText = Text(canvas, s, -0.38f, -0.24f, 0.2f, 0.024f, kWhite);
    // The debug labels hang on the canvas and not on the timer, so showing timerObject does not
    // show them.
    timer->debugTimeText->GetGameObject().SetActive(false);
    timer->debugLagText = Text(canvas, s, -0.38f, -0.20f, 0.24f, 0.022f, kWhite);
    timer->debugLagText->GetGameObject().SetActive(false);
    coordinator.netTimer = timer;
}

// Each label gets its own hidden backing node as parent, since ConnectionNotice switches a label's
// parent and not just the label. Sharing one node would make both notices appear together.
void BuildNotices(GameObject& canvas, Screen s, OnlineGameController& coordinator) {
    GameObject* root = Node("ConnectionNotices", canvas, s, 0.0f, 0.0f, 1.0f, 1.0f);
    auto* notice = root->AddComponent<ConnectionNotice>();
    for (int i = 0; i < 2; ++i) {
        GameObject* parent = Node(i == 0 ? "ConnectionText" : "ComebackText", *root, s, -0.07f, 0.10f, 0.76f, 0.1f, false);
        Picture(*parent, kNotice)->SetRaycastTarget(false);
        platform::ui::Label* label = UiLookParts::Caption(*parent, s, 0.0f, 0.0f, 0.72f, 0.028f, kWhite);
        (i == 0 ? notice->connectionText : notice->comebackText) = label;
    }
    coordinator.connectionNotice = notice;
    // The call passes no notice, so the coordinator's pointer and both labels are set before it.
    coordinator.BindConnectionNotice();
}

// The root stays shown and holds parts that start hidden on their own: the group of four buttons,
// the two balloons and the waiting dialog. The coordinator can therefore show the balloons or the
// dialog without the buttons. The function returns the button group, not the root.
GameObject* BuildResult(GameObject& canvas, Screen s, OnlineGameController& coordinator) {
    GameObject* root = Node("OnlineResult", canvas, s, 0.0f, 0.0f, 1.0f, 1.0f);
    GameObject* buttons = Node("OnlineResultButtons", *root, s, 0.0f, -0.36f, 0.9f, 0.16f, false);
    // The listeners copy this pointer, so the coordinator has to outlive the result buttons.
    OnlineGameController* c = &coordinator;
    platform::ui::Button* retry =
        Button("RetryButton", *buttons, s, -0.21f, 0.04f, 0.4f, UiLookParts::kButtonColor, "10500", [c] { c->NetworkRetry(); });
    coordinator.retryButton = &retry->GetGameObject();
    auto* pulse = retry->GetGameObject().AddComponent<platform::Animator>();
    // The retry button's animator starts disabled, so the button rests until the animator is
    // enabled through the coordinator's pointer.
    pulse->SetEnabled(false);
    coordinator.retryButtonAnimator = pulse;
    Button("RetryAnotherButton", *buttons, s, 0.21f, 0.04f, 0.4f, kOtherButton, "10501", [c] { c->NetworkRetryAnother(); });
    platform::ui::Button* lobby =
        Button("DisconnectButton", *buttons, s, -0.21f, -0.04f, 0.4f, kLeaveButton, "10502", [c] { c->DisconnectButton(); });
    coordinator.lobbyButton = &lobby->GetGameObject();
    Button("DisconnectTitleButton", *buttons, s, 0.21f, -0.04f, 0.4f, kLeaveButton, "10503",
           [c] { c->DisconnectTitleButton(); });

    // Centred over the retry button and clear of it: the button's top is at -0.36 + 0.04 + 0.03 =
    // -0.29, and the balloon's lower edge is at -0.245 - 0.025 = -0.27.
    GameObject* balloon = Node("EnemyStateBalloon", *root, s, -0.21f, -0.245f, 0.46f, 0.05f, false);
    Picture(*balloon, kBalloon)->SetRaycastTarget(false);
    Text(*balloon, s, 0.0f, 0.0f, 0.44f, 0.022f, kText, "10504");
    auto* balloonAnimator = balloon->AddComponent<platform::Animator>();
    balloonAnimator->SetRuntimeAnimatorController(CloseController());
    coordinator.enemyStateBalloon = balloon;
    coordinator.enemyStateBalloonAnimator = balloonAnimator;
    // This balloon has the same height on the screen as the state balloon and overlaps it from
    // -0.3 to 0.02, so the two would cover each other if shown together.
    GameObject* left = Node("EnemyLeftBalloon", *root, s, 0.0f, -0.245f, 0.6f, 0.05f, false);
    Picture(*left, kLeftBalloon)->SetRaycastTarget(false);
    Text(*left, s, 0.0f, 0.0f, 0.58f, 0.022f, kText, "10505");
    coordinator.enemyLeftBalloon = left;

    GameObject* wait = Node("RetryWaitDialog", *root, s, 0.0f, 0.0f, 1.0f, 1.0f, false);
    Picture(*wait, UiLookParts::kFilterColor);
    GameObject* frame = Node("Frame", *wait, s, 0.0f, 0.0f, 0.7f, 0.14f);
    Picture(*frame, kCard);
    Text(*frame, s, 0.0f, 0.0f, 0.66f, 0.028f, kText, "10506");
    coordinator.retryWaitDialog = wait;
    coordinator.lifeRecoveryDialog = LifeRecoveryDialog::Build(*root);
    coordinator.resultButtons = buttons;
    return buttons;
}

}  // namespace

Pieces Build(platform::GameObject& canvas, OnlineGameController& coordinator) {
    const Screen s = UiLookParts::CurrentScreen();
    Pieces pieces;
    pieces.antenna = BuildAntenna(canvas, s);
    coordinator.lagAntenna = pieces.antenna;
    // The cards and the league icon are children of this full-screen panel, so one switch of the
    // panel shows or hides them together with the filter behind them.
    GameObject* cards = Node("PlayerCardPanel", canvas, s, 0.0f, 0.0f, 1.0f, 1.0f, false);
    Picture(*cards, UiLookParts::kFilterColor);
    pieces.cardPanel = cards;
    coordinator.playerCardPanel = cards;
    pieces.enemyCard = BuildCard(*cards, s, "EnemyCard", 0.13f);
    pieces.userCard = BuildCard(*cards, s, "UserCard", -0.13f);
    coordinator.enemyInfoCard = pieces.enemyCard;
    coordinator.userInfoCard = pieces.userCard;
    GameObject* league = Node("LeagueIcon", *cards, s, 0.0f, 0.0f, 0.18f, 0.07f);
    // The coordinator gets the picture itself, while Pieces gets the object that carries it.
    coordinator.leagueIcon = Picture(*league, kWhite);
    pieces.leagueIcon = league;
    BuildTimer(canvas, s, coordinator);
    pieces.stamps = BuildStamps(canvas, s);
    // BuildStamps puts the manager on the hidden panel itself, so the panel is reached through the
    // component.
    coordinator.stampPanel = &pieces.stamps->GetGameObject();
    coordinator.stampManager = pieces.stamps;
    pieces.resultButtons = BuildResult(canvas, s, coordinator);
    BuildNotices(canvas, s, coordinator);
    return pieces;
}

}  // namespace OnlineMatchScreen
