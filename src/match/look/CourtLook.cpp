#include "match/look/CourtLook.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "match/modes/BoardManager.h"
#include "match/modes/BonusModePlayManager.h"
#include "match/modes/BonusTargetChild.h"
#include "match/modes/BonusTargetParent.h"
#include "match/controller/DiamondRing.h"
#include "match/modes/GimmickManager.h"
#include "match/controller/GameController.h"
#include "match/controller/GameSceneSettings.h"
#include "match/controller/MatchScenePieces.h"
#include "match/look/MatchUiLook.h"
#include "match/look/OnlineMatchLook.h"
#include "match/look/PlayerLook.h"
#include "match/look/ShuttleLook.h"
#include "match/look/SwipePathLook.h"
#include "match/look/ModeUiLook.h"
#include "data/UiLookParts.h"
#include "match/racket/Racket.h"
#include "match/controller/ScoreManager.h"
#include "match/shuttle/Shuttle.h"
#include "match/court/WipeCamera.h"
#include "platform/Camera.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/LineDisplay.h"
#include "platform/ParticleSwitch.h"
#include "platform/Renderer.h"
#include "platform/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"

namespace CourtLook {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector3;

constexpr Color kFloorColor{0.16f, 0.42f, 0.30f, 1.0f};
constexpr Color kSurroundColor{0.30f, 0.26f, 0.22f, 1.0f};
constexpr Color kLineColor{0.96f, 0.96f, 0.92f, 1.0f};
constexpr Color kPostColor{0.85f, 0.85f, 0.85f, 1.0f};
constexpr Color kSkyColor{0.55f, 0.70f, 0.85f, 1.0f};
constexpr Color kShadowColor{0.0f, 0.0f, 0.0f, 0.35f};
// The net's mesh hangs from its top tape this far down.
constexpr float kNetDepth = 0.76f;
constexpr Color kMarkColor{0.95f, 0.85f, 0.1f, 1.0f};
// The scoreboard's band along the top, a share of the screen's height.
constexpr Color kScoreBandColor{0.08f, 0.13f, 0.24f, 1.0f};
// The line-call inset's frame, its width a share of the screen's height.
constexpr Color kInsetFrameColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kInsetFrameShare = 0.005f;
// The line-call inset looks down on the landing mark from behind it, drawn over the main view.
constexpr Vector3 kInsetEye{0.0f, 1.5f, -1.0f};
constexpr float kInsetPitch = 56.3f;  // degrees down: straight at the mark from kInsetEye
constexpr float kInsetFieldOfView = 45.0f;
constexpr float kInsetDepth = 2.0f;
// Floor around the court, beyond the doubles lines.
constexpr float kSurroundMargin = 3.0f;
constexpr Color kNetCordColor{0.12f, 0.12f, 0.14f, 1.0f};
// Cords of the net's mesh: so many across its width and down its depth (a real net's mesh is
// finer; these read as a mesh from the baseline without shimmering).
constexpr int kNetCordsAcross = 24;
constexpr int kNetCordsDown = 6;
// Boards round the hall's floor, low enough that the sky stays in view above the far ones.
constexpr float kWallHeight = 1.0f;
constexpr Color kWallColor{0.42f, 0.45f, 0.52f, 1.0f};
constexpr Color kWallBandColor{0.12f, 0.25f, 0.5f, 1.0f};


// A painted line covering the floor rectangle [x0, x1] x [z0, z1].
void Line(GameObject* court, float x0, float x1, float z0, float z1) {
    const Vector3 centre{(x0 + x1) * 0.5f, 0.002f, (z0 + z1) * 0.5f};
    Solid("CourtLine", court, "Cube", centre, {x1 - x0, 0.004f, z1 - z0}, kLineColor);
}

void BuildCourt(GameObject* court, const GameSceneSettings& s) {
    const float doubles = DoublesHalfWidth(s);
    const float singles = s.defaultSideMaxPos;
    const float back = BackLine(s);
    const float longService = s.defaultBackMaxPos;
    const float shortService = ShortServiceLine(s);
    Solid("Surround", court, "Cube", {0.0f, -0.02f, 0.0f},
          {2.0f * (doubles + kSurroundMargin), 0.02f, 2.0f * (back + kSurroundMargin)}, kSurroundColor);
    Solid("Floor", court, "Cube", {0.0f, -0.005f, 0.0f}, {2.0f * doubles + 0.4f, 0.01f, 2.0f * back + 0.4f}, kFloorColor);
    // A line is part of the area it bounds (a shuttle on it is in), so each is painted on the
    // inner side of its boundary: the side and back lines inside the court, the long service
    // line towards the net, the short service line towards the back. The centre line
    // belongs to both service boxes and sits across its boundary.
    const float w = kLineWidth;
    for (float side : {-1.0f, 1.0f}) {
        for (float x : {doubles, singles}) {
            const float outer = side * x;
            Line(court, std::min(outer, outer - side * w), std::max(outer, outer - side * w), -back, back);
        }
        auto across = [&](float from, float to) { Line(court, -doubles, doubles, std::min(from, to), std::max(from, to)); };
        across(side * back, side * (back - w));
        across(side * longService, side * (longService - w));
        across(side * shortService, side * (shortService + w));
        const float z0 = side * shortService;
        const float z1 = side * back;
        Line(court, -0.5f * w, 0.5f * w, std::min(z0, z1), std::max(z0, z1));
    }
    const float top = s.netHeight;
    // The net: its mesh of dark cords, the tape along its top.
    for (int i = 0; i <= kNetCordsAcross; ++i) {
        const float x = -doubles + 2.0f * doubles * static_cast<float>(i) / kNetCordsAcross;
        Solid("NetCord", court, "Cube", {x, top - kNetDepth * 0.5f, 0.0f}, {0.008f, kNetDepth, 0.008f}, kNetCordColor);
    }
    for (int i = 0; i < kNetCordsDown; ++i) {
        const float y = top - kNetDepth * static_cast<float>(i + 1) / kNetCordsDown;
        Solid("NetCord", court, "Cube", {0.0f, y, 0.0f}, {2.0f * doubles, 0.008f, 0.008f}, kNetCordColor);
    }
    // The hall round the court: boards beyond the back and side margins, with a band along
    // them, so the court's depth reads against them.
    const float wallX = doubles + kSurroundMargin;
    const float wallZ = back + kSurroundMargin;
    for (float side : {-1.0f, 1.0f}) {
        Solid("HallWall", court, "Cube", {0.0f, kWallHeight * 0.5f, side * wallZ}, {2.0f * wallX, kWallHeight, 0.1f}, kWallColor);
        Solid("HallWall", court, "Cube", {side * wallX, kWallHeight * 0.5f, 0.0f}, {0.1f, kWallHeight, 2.0f * wallZ}, kWallColor);
        Solid("WallBand", court, "Cube", {0.0f, 0.5f, side * (wallZ - 0.06f)}, {2.0f * wallX, 0.4f, 0.02f}, kWallBandColor);
        Solid("WallBand", court, "Cube", {side * (wallX - 0.06f), 0.5f, 0.0f}, {0.02f, 0.4f, 2.0f * wallZ}, kWallBandColor);
    }
    Solid("NetTape", court, "Cube", {0.0f, top - 0.03f, 0.0f}, {2.0f * doubles, 0.06f, 0.03f}, kLineColor);
    for (float x : {-doubles, doubles}) {
        Solid("NetPost", court, "Cylinder", {x, top * 0.5f + 0.03f, 0.0f}, {0.05f, top * 0.5f + 0.03f, 0.05f}, kPostColor);
    }
}

// The player's side: the figure (the opponent's only: the camera stands just behind player 1,
// whose body would fill the view), the racket, and the shadow the figure stands on.
void DressRacket(Racket& racket, Shuttle* shuttle, Vector3 rgb) {
    PlayerLook::Dress(racket, shuttle, rgb, !racket.isPlayer1);
    if (racket.shadow) {
        Solid("ShadowLook", &racket.shadow->GetGameObject(), "Cylinder", {}, {0.6f, 0.001f, 0.45f}, kShadowColor);
    }
}

// A burst of sparks in a colour each time the effect is switched on.
void Burst(GameObject* effect, Color color, float seconds) {
    if (!effect) return;
    auto* burst = effect->AddComponent<platform::ParticleSwitch>();
    burst->SetLoop(false);
    burst->SetDuration(seconds);
    effect->AddComponent<platform::Renderer>()->SetColor(color);
}

void DressShuttle(Shuttle& shuttle, const GameSceneSettings& settings) {
    ShuttleLook::Dress(shuttle);
    // The hit zone, shown by the match while a swipe can hit the shuttle: a ring round the
    // swipe's target box, facing the player's camera, open in the middle so the shuttle shows
    // as it is.
    if (shuttle.hitCheckObje) {
        const float d = 2.0f * settings.shuttleTouchHalfSize;
        Solid("HitZoneRing", shuttle.hitCheckObje, "Ring", {}, {d, d, d * 0.5f}, kHitZoneColor);
    }
    // The shadow object is scaled by the shuttle's height (1.5 at the floor): its look is a
    // small dark disc under that. The shadow object is turned a quarter about x (a flat sprite
    // lying down); the disc turns back so it lies flat on the floor.
    if (shuttle.shadow) Solid("ShadowLook", shuttle.shadow, "Cylinder", {}, {0.1f, 0.001f, 0.1f}, kShadowColor, {-90.0f, 0.0f, 0.0f});
    Burst(shuttle.shuttleHitEffe, {1.0f, 0.95f, 0.6f, 1.0f}, 0.4f);
    Burst(shuttle.shuttleSmashEffe, {1.0f, 0.5f, 0.15f, 1.0f}, 0.5f);
    Burst(shuttle.shuttleLangingEffe, {0.9f, 0.9f, 0.9f, 1.0f}, 0.5f);
    Burst(shuttle.shuttleNetEffe, {0.8f, 0.8f, 1.0f, 1.0f}, 0.5f);
    Burst(shuttle.shuttleSpeedUpEffe, {1.0f, 0.3f, 0.3f, 1.0f}, 0.5f);
    Burst(shuttle.shuttleSpeedDownEffe, {0.3f, 0.6f, 1.0f, 1.0f}, 0.5f);
}

// The inset's frame: four strips round the inset camera's picture, on the match's wipe image
// (shown and hidden with the line call), so the inset reads as a picture of its own and not as
// a slab of court over the match.
void DressInsetFrame(GameObject& wipeImage, const platform::Camera& inset) {
    platform::Host* host = platform::Host::Current();
    if (!host) return;
    const float w = static_cast<float>(host->ScreenWidth());
    const float h = static_cast<float>(host->ScreenHeight());
    const platform::Rect r = inset.PixelRect();
    auto* rect = wipeImage.GetComponent<platform::ui::RectTransform>();
    if (!rect) rect = wipeImage.AddComponent<platform::ui::RectTransform>();
    rect->SetAnchoredPosition({r.Center().x - w * 0.5f, r.Center().y - h * 0.5f});
    rect->SetSizeDelta({r.width, r.height});
    const float t = std::max(2.0f, kInsetFrameShare * h);
    const struct {
        const char* name;
        float x, y, width, height;
    } sides[] = {{"FrameTop", 0.0f, (r.height + t) * 0.5f, r.width + 2.0f * t, t},
                 {"FrameBottom", 0.0f, -(r.height + t) * 0.5f, r.width + 2.0f * t, t},
                 {"FrameLeft", -(r.width + t) * 0.5f, 0.0f, t, r.height},
                 {"FrameRight", (r.width + t) * 0.5f, 0.0f, t, r.height}};
    for (const auto& side : sides) {
        GameObject* strip = GameObject::Create(side.name, &wipeImage.GetTransform());
        auto* sr = strip->AddComponent<platform::ui::RectTransform>();
        sr->SetAnchoredPosition({side.x, side.y});
        sr->SetSizeDelta({side.width, side.height});
        strip->AddComponent<platform::ui::Picture>()->SetColor(kInsetFrameColor);
    }
}

// The line call: a mark where the shuttle came down, and the inset camera over it that shows
// the mark against the nearest lines in its own framed corner of the screen while the call is
// shown.
void DressLineCall(GameObject& fallShadow, GameObject* wipeImage) {
    Solid("LandingMark", &fallShadow, "Cylinder", {0.0f, 0.003f, 0.0f}, {0.25f, 0.002f, 0.25f}, kMarkColor);
    GameObject* eye = GameObject::Create("WipeCamera", &fallShadow.GetTransform());
    eye->GetTransform().SetLocalPosition(kInsetEye);
    eye->GetTransform().SetLocalEulerAngles({kInsetPitch, 0.0f, 0.0f});
    auto* camera = eye->AddComponent<platform::Camera>();
    camera->SetFieldOfView(kInsetFieldOfView);
    camera->SetDepth(kInsetDepth);
    camera->SetBackgroundColor(kSkyColor);
    auto* fit = eye->AddComponent<WipeCamera>();
    fit->camera = camera;
    // A square inset in the upper right, under the scoreboard.
    fit->width = 1.0f;
    fit->height = 1.0f;
    fit->defaultWidth = 0.45f;
    fit->defaultHeight = 0.45f;
    fit->differenceX = 0.25f;
    fit->differenceY = 0.3f;
    if (wipeImage) {
        // The viewport the inset will open at on this screen.
        fit->AspectSet();
        DressInsetFrame(*wipeImage, *camera);
    }
}

// The court gimmick's targets as see-through panels in the net's plane, the size of their hit
// box: a point-stock target a gold frame round a bright centre (its worth shows as its size),
// a speed target red when it speeds the shuttle up and blue when it slows it. The copies the
// match makes of the templates take their looks along.
void DressGimmicks(GimmickManager& gimmicks) {
    const float w = 2.0f * GimmickBase{}.defaultSizeWidth;
    const float h = 2.0f * GimmickBase{}.defaultSizeHeight;
    if (PointStockGimmick* point = gimmicks.pointStockGimmickOriginal.Get()) {
        for (platform::Renderer* holder : {point->frameSprite.Get(), point->numberSprite.Get()}) {
            if (!holder) continue;
            const bool frame = holder == point->frameSprite.Get();
            holder->SetMeshName(frame ? "Cube" : "Cylinder");
            holder->SetColor(frame ? Color{1.0f, 0.78f, 0.15f, 0.55f} : Color{1.0f, 0.97f, 0.7f, 0.9f});
            holder->GetTransform().SetLocalScale(frame ? Vector3{w, h, 0.02f} : Vector3{0.35f * w, 0.01f, 0.35f * h});
            if (!frame) holder->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        }
    }
    if (ShuttleChangeGimmick* speed = gimmicks.speedChangeGimmickOriginal.Get()) {
        if (speed->speedUp)
            Solid("SpeedUpLook", &speed->speedUp->GetGameObject(), "Cube", {}, {w, h, 0.02f}, {1.0f, 0.3f, 0.25f, 0.55f});
        if (speed->speedDown)
            Solid("SpeedDownLook", &speed->speedDown->GetGameObject(), "Cube", {}, {w, h, 0.02f}, {0.25f, 0.55f, 1.0f, 0.55f});
    }
}

// The bonus stage's targets as discs facing the player, one colour per kind, the size of their
// hit circle (the picture's scale is its diameter).
void DressBonusTargets(BonusModePlayManager& bonus) {
    BonusTargetParent* target = bonus.bonusTargetParentOriginal.Get();
    if (!target) return;
    constexpr Color kKindColors[] = {{1.0f, 0.85f, 0.2f, 0.8f}, {0.95f, 0.5f, 0.9f, 0.8f}, {0.3f, 0.9f, 0.5f, 0.8f},
                                     {0.35f, 0.75f, 1.0f, 0.8f}};
    int kind = 0;
    for (const auto& child : target->bonusTargetChildren) {
        if (!child) continue;
        GameObject* look = &child->GetGameObject();
        Solid("TargetLook", look, "Cylinder", {}, {1.0f, 0.02f, 1.0f}, kKindColors[kind % 4], {90.0f, 0.0f, 0.0f});
        Solid("TargetCentre", look, "Cylinder", {0.0f, 0.0f, -0.02f}, {0.3f, 0.02f, 0.3f}, {1.0f, 1.0f, 1.0f, 0.9f},
              {90.0f, 0.0f, 0.0f});
        ++kind;
    }
}

// Places a HUD label at a share of the screen from its centre (x right, y up), in a text size
// that is a share of the screen's height.
void PlaceLabel(platform::ui::Label* label, float shareX, float shareY, float sizeShare, int screenW, int screenH) {
    if (!label) return;
    auto* rect = label->GetGameObject().GetComponent<platform::ui::RectTransform>();
    if (!rect) return;
    const float h = static_cast<float>(screenH);
    rect->SetAnchoredPosition({shareX * static_cast<float>(screenW), shareY * h});
    rect->SetSizeDelta({0.4f * static_cast<float>(screenW), sizeShare * h * 1.4f});
    label->SetFontSize(static_cast<int>(sizeShare * h));
}

// The scoreboard: an opaque band along the top of the screen holding each side's points over
// its games, and the match length between them. The court, its targets and the shuttle are seen
// below it, never through the digits. The "old" texts the scoreboard animates from sit on the
// current ones, drawn clear: with no change animation to move them off, an old game count over
// the new one would print both digits on top of each other on the result screen. The tutorial
// and the bonus stage are no match of so many points and games: they show their own counters,
// not the length.
void DressHud(GameController& controller, MatchScenePieces& pieces) {
    platform::Host* host = platform::Host::Current();
    if (!host) return;
    const int w = host->ScreenWidth();
    const int h = host->ScreenHeight();
    if (ScoreManager* score = pieces.scoreManager) {
        // First on the canvas: under the scoreboard's texts and the match length beside them.
        platform::Transform* canvas = score->GetTransform().Parent();
        GameObject* band = GameObject::Create("ScoreBand", canvas ? canvas : &score->GetTransform());
        band->GetTransform().SetSiblingIndex(0);
        const UiLookParts::Screen screen{static_cast<float>(w), static_cast<float>(h)};
        UiLookParts::Place(*band, screen, 0.0f, 0.5f - kScoreBandHeight * 0.5f, 1.0f, kScoreBandHeight);
        UiLookParts::Panel(*band, kScoreBandColor);
        for (float side : {-1.0f, 1.0f}) {
            const bool player1 = side < 0.0f;
            const float x = 0.33f * side;
            for (auto* label : {(player1 ? score->player1ScoreText : score->player2ScoreText).Get(),
                                (player1 ? score->player1OldScoreText : score->player2OldScoreText).Get()}) {
                PlaceLabel(label, x, 0.468f, 0.04f, w, h);
            }
            for (auto* label : {(player1 ? score->player1GameText : score->player2GameText).Get(),
                                (player1 ? score->player1OldGameText : score->player2OldGameText).Get()}) {
                PlaceLabel(label, x, 0.434f, 0.02f, w, h);
            }
            for (auto* old : {(player1 ? score->player1OldScoreText : score->player2OldScoreText).Get(),
                              (player1 ? score->player1OldGameText : score->player2OldGameText).Get()}) {
                if (old) old->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
            }
        }
    }
    const bool ownCounters = GameController::BattleTypeSet == GameController::BattleType::Tutorial ||
                             GameController::BattleTypeSet == GameController::BattleType::BonusMode;
    for (const auto& label : controller.gameTimeText) {
        PlaceLabel(label.Get(), 0.0f, 0.46f, 0.02f, w, h);
        if (label && ownCounters) label->GetGameObject().SetActive(false);
    }
}

}  // namespace

GameObject* Solid(const char* name, GameObject* parent, const char* mesh, Vector3 position, Vector3 scale, Color color,
                  Vector3 euler) {
    GameObject* object = GameObject::Create(name, parent ? &parent->GetTransform() : nullptr);
    object->GetTransform().SetLocalPosition(position);
    object->GetTransform().SetLocalScale(scale);
    object->GetTransform().SetLocalEulerAngles(euler);
    auto* renderer = object->AddComponent<platform::Renderer>();
    renderer->SetMeshName(mesh);
    renderer->SetColor(color);
    return object;
}

platform::Quaternion DownTo(Vector3 direction) {
    constexpr float kRadiansToDegrees = 57.29578f;
    const Vector3 down{0.0f, -1.0f, 0.0f};
    const Vector3 d = direction.Normalized();
    const Vector3 axis = Vector3::Cross(down, d);
    const float dot = std::clamp(Vector3::Dot(down, d), -1.0f, 1.0f);
    if (axis.SqrMagnitude() < 1e-8f)
        return dot > 0.0f ? platform::Quaternion::Identity() : platform::Quaternion::AngleAxis(180.0f, {1.0f, 0.0f, 0.0f});
    return platform::Quaternion::AngleAxis(std::acos(dot) * kRadiansToDegrees, axis.Normalized());
}

float DoublesHalfWidth(const GameSceneSettings& settings) { return settings.netHalfWidth; }
float BackLine(const GameSceneSettings& settings) { return settings.defaultBackMaxPos + settings.defaultAddBackPosArea; }
// The serve's box starts a third of the long service depth from the net, as the target area's
// service box does.
float ShortServiceLine(const GameSceneSettings& settings) { return settings.defaultBackMaxPos / 3.0f; }

void Dress(GameController& controller, MatchScenePieces& pieces, const GameSceneSettings& settings) {
    if (controller.normalStage) {
        if (platform::Transform* court = controller.normalStage->GetTransform().Parent()) BuildCourt(&court->GetGameObject(), settings);
    }
    if (Racket* racket = controller.player1) {
        // The interface camera only maps touches onto the canvas; the canvas is drawn by the UI
        // layer, so the camera draws no picture of its own over the court.
        if (racket->canvasCamera) racket->canvasCamera->SetEnabled(false);
        if (racket->mainCamera) racket->mainCamera->SetBackgroundColor(kSkyColor);
    }
    DressHud(controller, pieces);
    MatchUiLook::Dress(controller, pieces);
    if (controller.onlineGameController) OnlineMatchLook::Dress(*controller.onlineGameController);
    ModeUiLook::Dress(pieces);
    if (controller.player1) DressRacket(*controller.player1, pieces.shuttle, kPlayer1Color);
    if (controller.player2) DressRacket(*controller.player2, pieces.shuttle, kPlayer2Color);
    if (pieces.shuttle) DressShuttle(*pieces.shuttle, settings);
    if (controller.player1 && controller.player1->mainCamera) SwipePathLook::Dress(*controller.player1->mainCamera);
    if (controller.shuttleFallShadow) DressLineCall(*controller.shuttleFallShadow.Get(), controller.wipeImage.Get());
    if (controller.diamondRingOriginal) {
        Solid("RingLook", &controller.diamondRingOriginal->GetGameObject(), "Cylinder", {}, {0.9f, 0.01f, 0.9f},
              {0.3f, 0.95f, 1.0f, 0.5f}, {90.0f, 0.0f, 0.0f});
    }
    if (pieces.boardManager && pieces.boardManager->gimmickManager) DressGimmicks(*pieces.boardManager->gimmickManager);
    if (pieces.bonusModePlayManager) DressBonusTargets(*pieces.bonusModePlayManager);
    if (controller.trajectoryParent) {
        auto* line = controller.trajectoryParent->AddComponent<platform::LineDisplay>();
        line->SetUseWorldSpace(true);
        line->SetWidths(0.05f, 0.02f);
        line->SetColors({1.0f, 1.0f, 0.4f, 0.9f}, {1.0f, 0.6f, 0.2f, 0.5f});
        pieces.solver.trajectory = line;
    }
}

}  // namespace CourtLook
