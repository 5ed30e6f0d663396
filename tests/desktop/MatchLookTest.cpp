// The free battle as the desktop window draws it: the serve and a rally in flight come out as
// real pictures, with the court's lines where the main camera projects them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "DesktopTestFixture.h"
#include "match/modes/BoardManager.h"
#include "match/modes/BonusModePlayManager.h"
#include "match/modes/BonusTargetChild.h"
#include "match/modes/BonusTargetParent.h"
#include "match/look/CourtLook.h"
#include "match/modes/GimmickManager.h"
#include "match/controller/GameController.h"
#include "match/controller/GameSceneSettings.h"
#include "match/controller/MatchScenePieces.h"
#include "match/controller/ScoreManager.h"
#include "match/court/PlayEffect.h"
#include "match/racket/Racket.h"
#include "match/shuttle/Shuttle.h"
#include "platform/Camera.h"
#include "platform/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace {

using platform::Color;
using platform::Vector3;

bool Whitish(Color c) { return c.r > 0.75f && c.g > 0.75f && c.b > 0.72f; }
bool Grassy(Color c) { return c.g > c.r + 0.08f && c.g > c.b + 0.02f; }
bool Yellowish(Color c) { return c.r > 0.6f && c.g > 0.6f && c.b < 0.3f; }
// A light pixel within two pixels of the screen point.
bool WhitishNear(const desktop::Image& image, Vector3 p) {
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            if (Whitish(PixelAt(image, {p.x + dx, p.y + dy}))) return true;
        }
    }
    return false;
}
bool Skyish(Color c) { return c.b > c.r + 0.1f && c.b > 0.6f; }

// The corners where the court's lines meet on the floor.
std::vector<Vector3> CourtCorners(const GameSceneSettings& s) {
    std::vector<Vector3> corners;
    const float back = CourtLook::BackLine(s);
    for (float x : {CourtLook::DoublesHalfWidth(s), s.defaultSideMaxPos}) {
        for (float sx : {-1.0f, 1.0f}) {
            for (float z : {back, s.defaultBackMaxPos, CourtLook::ShortServiceLine(s)}) {
                for (float sz : {-1.0f, 1.0f}) corners.push_back({sx * x, 0.0f, sz * z});
            }
        }
    }
    return corners;
}

class MatchLookTest : public DesktopTestFixture {
protected:
    void StartFreeBattle() { StartMatch(GameController::BattleType::FreeBattle); }

    void StartMatch(GameController::BattleType mode) {
        controller = BuildMatch(mode);
        ASSERT_NE(controller, nullptr);
        mainCamera = controller->player1->mainCamera;
        ASSERT_NE(mainCamera, nullptr);
    }

    const Shuttle& TheShuttle() const { return *static_cast<MatchScenePieces*>(controller->pieces)->shuttle; }
    bool StartBannerShown() const {
        const PlayEffect* banners = static_cast<MatchScenePieces*>(controller->pieces)->playEffect;
        return banners && banners->gameStart && banners->gameStart->GetGameObject().ActiveInHierarchy();
    }

    // The picture is a court under a sky, not an empty or one-colour frame.
    void ExpectCourtPicture(const desktop::Image& image) {
        int sky = 0, grass = 0, lines = 0;
        const int total = image.width * image.height;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const Color c = PixelAt(image, {static_cast<float>(x), static_cast<float>(y)});
                sky += Skyish(c);
                grass += Grassy(c);
                lines += Whitish(c);
            }
        }
        EXPECT_GT(sky, total / 20) << "sky";
        EXPECT_GT(grass, total / 5) << "court floor";
        EXPECT_GT(lines, total / 400) << "court lines";
        EXPECT_LT(sky + grass, total) << "nothing but floor and sky";
    }

    // Every court corner the camera sees has a line pixel within two pixels of its projection.
    void ExpectLinesAtCorners(const desktop::Image& image) {
        int seen = 0;
        for (Vector3 corner : CourtCorners(GameSceneSettings::BuiltIn())) {
            const Vector3 p = mainCamera->WorldToScreenPoint(corner);
            if (p.z <= 0.0f || p.x < 3 || p.y < 3 || p.x > Width - 4 || p.y > Height - 4) continue;
            ++seen;
            EXPECT_TRUE(WhitishNear(image, p)) << "no line at corner (" << corner.x << ", " << corner.z << ") seen at (" << p.x << ", " << p.y << ")";
        }
        EXPECT_GE(seen, 3) << "too few court corners in view";
    }

    MatchScenePieces& Pieces() const { return *static_cast<MatchScenePieces*>(controller->pieces); }

    // The picture at a world point with its object shown and hidden: the colour it adds.
    Color DrawnAt(platform::GameObject& object, Vector3 world, Color& without) {
        const Vector3 p = mainCamera->WorldToScreenPoint(world);
        EXPECT_GT(p.z, 0.0f);
        EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x < Width && p.y < Height) << "(" << p.x << ", " << p.y << ")";
        const Color with = PixelAt(Draw(), {p.x, p.y});
        object.SetActive(false);
        without = PixelAt(Draw(), {p.x, p.y});
        object.SetActive(true);
        return with;
    }

    // Along the racket's axis, from the grip through the handle's end into the head's centre,
    // every point the camera sees is drawn by the racket (the picture changes there when it is
    // hidden): no gap between head and handle.
    void ExpectRacketJoined(Racket& racket) {
        ASSERT_NE(racket.racketModel, nullptr);
        platform::Transform* look = racket.racketModel->Find("RacketLook");
        ASSERT_NE(look, nullptr);
        platform::GameObject& model = racket.racketModel->GetGameObject();
        const desktop::Image with = Draw();
        model.SetActive(false);
        const desktop::Image without = Draw();
        model.SetActive(true);
        int seen = 0;
        for (float t = 0.03f; t <= CourtLook::kRacketHeadCentre; t += 0.025f) {
            const Vector3 p = mainCamera->WorldToScreenPoint(look->TransformPoint({0.0f, t, 0.0f}));
            if (p.z <= 0.0f || p.x < 1 || p.y < 1 || p.x > Width - 2 || p.y > Height - 2) continue;
            ++seen;
            bool drawn = false;
            for (int dy = -1; dy <= 1 && !drawn; ++dy) {
                for (int dx = -1; dx <= 1 && !drawn; ++dx) {
                    const platform::Vector2 at{p.x + static_cast<float>(dx), p.y + static_cast<float>(dy)};
                    drawn = !Near(PixelAt(with, at), PixelAt(without, at), 0.05f);
                }
            }
            EXPECT_TRUE(drawn) << "nothing of the racket at " << t << " m up its axis, seen at (" << p.x << ", " << p.y << ")";
        }
        EXPECT_GE(seen, 10) << "the racket is out of view";
    }

    GameController* controller = nullptr;
    platform::Camera* mainCamera = nullptr;
};

TEST_F(MatchLookTest, TheServeShowsTheCourtWithItsLines) {
    StartFreeBattle();
    StepSeconds(3.0);
    const std::string path = Screenshot("match_serve");
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    const desktop::Image image = Draw();
    ExpectCourtPicture(image);
    ExpectLinesAtCorners(image);
}

TEST_F(MatchLookTest, ARallyInFlightShowsTheShuttleOverTheCourt) {
    StartFreeBattle();
    // Both sides play by the CPU's logic, so the rally starts without a finger.
    controller->player1->isCpu = true;
    bool inFlight = false;
    for (int frame = 0; frame < 60 * 30 && !inFlight; ++frame) {
        Step();
        const Vector3 p = TheShuttle().GetTransform().Position();
        // Higher than the server holds it: the shuttle has been hit. The match's start banner
        // lies over the far court for its first seconds: a rally after it shows all of the court.
        inFlight = p.y > 1.6f && !controller->rallyEnd && !StartBannerShown();
    }
    ASSERT_TRUE(inFlight) << "no rally within 30 s";
    const std::string path = Screenshot("match_rally");
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    const desktop::Image image = Draw();
    ExpectCourtPicture(image);
    ExpectLinesAtCorners(image);
    // The shuttle is drawn where the camera sees it: a small lit ball against the sky or floor,
    // its lit side light within two pixels of its centre.
    const Vector3 s = mainCamera->WorldToScreenPoint(TheShuttle().GetTransform().Position());
    if (s.z > 0.0f && s.x >= 0 && s.y >= 0 && s.x < Width && s.y < Height) {
        EXPECT_TRUE(WhitishNear(image, s)) << "shuttle at (" << s.x << ", " << s.y << ")";
    }
    // The opponent's racket, mid-swing, is whole.
    ExpectRacketJoined(*controller->player2);
}

TEST_F(MatchLookTest, ThePlayersRacketIsWholeUnderTheFingerAndLeavesTheViewWhenItLifts) {
    StartFreeBattle();
    StepSeconds(3.0);
    Racket& racket = *controller->player1;
    // The finger down in the lower middle of the screen, as a swipe holds it.
    const platform::Vector2 finger{Width * 0.5f, Height * 0.3f};
    racket.tapNow = true;
    host->GetInput().SetPointer(finger, true);
    Step();
    ASSERT_TRUE(racket.racketModelParent->GetGameObject().ActiveInHierarchy());
    Screenshot("match_player_racket");
    ExpectRacketJoined(racket);
    const Vector3 head = mainCamera->WorldToScreenPoint(
        racket.racketModel->Find("RacketLook")->TransformPoint({0.0f, CourtLook::kRacketHeadCentre, 0.0f}));
    EXPECT_NEAR(head.x, finger.x, 2.0f) << "the head is under the finger";
    EXPECT_NEAR(head.y, finger.y, 2.0f) << "the head is under the finger";

    // Lifted: the racket drifts away below the camera and no part of it stays in view.
    host->GetInput().SetPointer(finger, false);
    StepSeconds(3.0);
    const bool shown = racket.racketModelParent->GetGameObject().ActiveInHierarchy();
    platform::Transform* look = racket.racketModel->Find("RacketLook");
    for (float t = 0.0f; shown && t <= CourtLook::kRacketHeadCentre + CourtLook::kRacketHeadHeight * 0.5f; t += 0.05f) {
        const Vector3 p = mainCamera->WorldToScreenPoint(look->TransformPoint({0.0f, t, 0.0f}));
        EXPECT_TRUE(p.z <= 0.0f || p.x < 0 || p.y < 0 || p.x >= Width || p.y >= Height)
            << "the racket is still in view at (" << p.x << ", " << p.y << ")";
    }
}

TEST_F(MatchLookTest, TheLineCallInsetShowsTheLandingMarkInItsCorner) {
    StartFreeBattle();
    // Past the match's start banner, which lies where the inset opens.
    StepSeconds(2.0);
    ASSERT_FALSE(StartBannerShown());
    platform::GameObject* fall = controller->shuttleFallShadow.Get();
    ASSERT_NE(fall, nullptr);
    // Where a shuttle came down, just inside player 2's right singles line.
    fall->GetTransform().SetPosition({2.5f, 0.0f, 3.0f});
    controller->ShadowFallActive(true);
    Step();
    platform::Transform* eye = fall->GetTransform().Find("WipeCamera");
    ASSERT_NE(eye, nullptr);
    const platform::Rect inset = eye->GetGameObject().GetComponent<platform::Camera>()->PixelRect();
    EXPECT_GT(inset.width, Width / 4.0f);
    EXPECT_NEAR(inset.width, inset.height, 2.0f) << "a square inset";
    EXPECT_LE(inset.x + inset.width, Width);
    EXPECT_LE(inset.y + inset.height, Height);
    Screenshot("match_line_call");
    const desktop::Image image = Draw();
    const Color centre = PixelAt(image, inset.Center());
    EXPECT_TRUE(Yellowish(centre)) << centre.r << " " << centre.g << " " << centre.b;
    // The call over, the inset is gone and the main view fills its corner again.
    controller->ShadowFallActive(false);
    Step();
    EXPECT_FALSE(Yellowish(PixelAt(Draw(), inset.Center())));
}

TEST_F(MatchLookTest, TheBoardsCourtTargetsAreDrawnInTheNetsPlane) {
    struct Case {
        int stage;
        const char* kind;
    };
    // Stage 108 sets target bonuses (gold), stage 105 changes the shuttle's speed (red faster,
    // blue slower).
    for (const Case c : {Case{108, "point"}, Case{105, "speed"}}) {
        SCOPED_TRACE(c.kind);
        RestartHost();
        host->SetScreenSize(Width, Height, true);
        BoardManager::BoardId = c.stage;
        StartMatch(GameController::BattleType::Board);
        StepSeconds(1.0);
        GimmickManager* gimmicks = Pieces().boardManager->gimmickManager;
        ASSERT_NE(gimmicks, nullptr);
        ASSERT_EQ(gimmicks->InsGimmickList().size(), 2u);
        Screenshot(std::string("board_") + c.kind + "_targets");
        // The serve's camera looks down its own half of the court, so the targets are moved
        // into the net's plane where it sees them, left and right of the middle.
        float share = 0.3f;
        for (const auto& target : gimmicks->InsGimmickList()) {
            const platform::Ray ray = mainCamera->ScreenPointToRay({share * Width, 0.8f * Height, 0.0f});
            ASSERT_GT(ray.direction.z * -ray.origin.z, 0.0f) << "the camera looks towards the net";
            target->GetTransform().SetPosition(ray.origin + ray.direction * (-ray.origin.z / ray.direction.z));
            share = 0.7f;
        }
        for (const auto& target : gimmicks->InsGimmickList()) {
            Color without;
            const Color with = DrawnAt(target->GetGameObject(), target->GetTransform().Position(), without);
            const auto* speed = dynamic_cast<const ShuttleChangeGimmick*>(target.Get());
            if (!speed) {
                EXPECT_GT(with.r, with.b + 0.15f) << "a bright gold centre over the sky";
            } else if (speed->isSpeedUp) {
                EXPECT_GT(with.r, without.r + 0.1f) << "a red panel";
            } else {
                EXPECT_GT(with.b, with.r + 0.1f) << "a blue panel";
            }
            EXPECT_FALSE(Near(with, without, 0.08f)) << "the target adds nothing to the picture";
        }
    }
}

// Every pixel of a scoreboard text's box is the band's colour or the text's white: nothing of
// the court shows through or behind the digits.
void ExpectOnTheBand(const desktop::Image& image, const platform::ui::Label& label) {
    const platform::Rect r = label.GetComponent<platform::ui::RectTransform>()->ScreenRect();
    const Color band{0.08f, 0.13f, 0.24f, 1.0f};
    int other = 0;
    for (float y = r.y + 1.0f; y < r.YMax() - 1.0f; y += 1.0f) {
        for (float x = r.x + 1.0f; x < r.XMax() - 1.0f; x += 1.0f) {
            const Color c = PixelAt(image, {x, y});
            // Text edges blend the white into the band: their channels stay in step.
            const float t = (c.r - band.r) / (1.0f - band.r);
            const bool blend = std::fabs(band.g + t * (1.0f - band.g) - c.g) < 0.1f && std::fabs(band.b + t * (1.0f - band.b) - c.b) < 0.1f;
            other += !(Near(c, band, 0.05f) || blend);
        }
    }
    EXPECT_EQ(other, 0) << label.GetGameObject().Name() << " has pixels of something behind it";
}

TEST_F(MatchLookTest, TargetsHighInTheNetsPlaneStayClearOfTheScoreDigits) {
    BoardManager::BoardId = 108;
    StartMatch(GameController::BattleType::Board);
    StepSeconds(4.0);
    GimmickManager* gimmicks = Pieces().boardManager->gimmickManager;
    ASSERT_NE(gimmicks, nullptr);
    ASSERT_FALSE(gimmicks->InsGimmickList().empty());
    ScoreManager* score = Pieces().scoreManager;
    // A target where the camera sees it right behind player 1's points, and one behind the
    // opponent's games.
    const platform::ui::Label* behind[] = {score->player1ScoreText.Get(), score->player2GameText.Get()};
    for (std::size_t i = 0; i < gimmicks->InsGimmickList().size() && i < 2; ++i) {
        const platform::Vector2 at = behind[i]->GetComponent<platform::ui::RectTransform>()->ScreenRect().Center();
        const platform::Ray ray = mainCamera->ScreenPointToRay({at.x, at.y, 0.0f});
        gimmicks->InsGimmickList()[i]->GetTransform().SetPosition(ray.origin + ray.direction * 6.0f);
    }
    Step();
    Screenshot("board_targets_behind_scoreboard");
    const desktop::Image image = Draw();
    for (const platform::ui::Label* label : {score->player1ScoreText.Get(), score->player2ScoreText.Get(), score->player1GameText.Get(),
                                             score->player2GameText.Get()}) {
        ExpectOnTheBand(image, *label);
    }
    // The band is all the scoreboard takes: below it the court is seen.
    const float below = Height * (1.0f - CourtLook::kScoreBandHeight) - 4.0f;
    EXPECT_FALSE(Near(PixelAt(image, {Width * 0.5f, below}), {0.08f, 0.13f, 0.24f, 1.0f}, 0.05f));
}

TEST_F(MatchLookTest, TheBonusTargetsAreDrawnWhereTheyHang) {
    StartMatch(GameController::BattleType::BonusMode);
    StepSeconds(1.0);
    BonusModePlayManager* bonus = Pieces().bonusModePlayManager;
    ASSERT_NE(bonus, nullptr);
    ASSERT_EQ(bonus->bonusTargetParents.size(), 2u);
    Screenshot("bonus_targets");
    for (const auto& target : bonus->bonusTargetParents) {
        ASSERT_TRUE(target && target->moveAnimator && target->nowTarget);
        // Off the disc's white centre, on its coloured ring.
        const float ring = 0.35f * target->nowTarget->GetTargetSize();
        const Vector3 at = target->moveAnimator->GetTransform().Position() + Vector3{0.0f, ring * 2.0f, 0.0f};
        Color without;
        const Color with = DrawnAt(target->nowTarget->GetGameObject(), at, without);
        EXPECT_FALSE(Near(with, without, 0.1f)) << "no disc where the target hangs";
    }
}

}  // namespace
