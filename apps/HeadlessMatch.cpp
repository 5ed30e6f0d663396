/*
 * Plays one match without a window: it opens the "Game" scene under a private in-memory store and
 * a seeded random source, steps it at a fixed frame time, and prints a transcript and closing
 * lines. The constructor builds everything, Step advances one frame, and WriteEnd prints the
 * outcome, so they are used in that order. If a needed scene object is not found, the game pointer
 * stays null, and Ready, Step and WriteEnd all go by that. Free battles are reported here; the
 * other modes hand their header, lines and summary to HeadlessModes.
 */
#include "HeadlessMatch.h"

#include "HeadlessModes.h"
#include "MatchSummary.h"
#include "SwipeBot.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameBoot.h"
#include "app/MainScene.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "match/controller/GameController.h"
#include "match/controller/MatchScenePieces.h"
#include "match/controller/MatchTranscript.h"
#include "match/racket/Racket.h"
#include "match/result/Result.h"
#include "match/racket/SwipeDriver.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Services.h"
#include "platform/Transform.h"

namespace {

constexpr double FrameTime = HeadlessMatchRun::FrameTime;

// Null when no object has the name or the object has no camera; the constructor treats either as
// an incomplete scene.
platform::Camera* CameraNamed(const char* name) {
    platform::GameObject* object = platform::GameObject::Find(name);
    return object ? object->GetComponent<platform::Camera>() : nullptr;
}

// The games played so far, the player's points first (a game not begun is left out).
std::vector<std::pair<int, int>> PlayedGames(const GameController& game, MatchScenePieces& pieces) {
    std::vector<std::pair<int, int>> played;
    const std::vector<int>* p1 = pieces.Player1GameScores();
    const std::vector<int>* p2 = pieces.Player2GameScores();
    if (!p1 || !p2) return played;
    // The negative clamp comes before the cast, since -1 as a size would be huge. The smallest
    // bound wins: a maxGameCount of 3 with lists of 3 and 2 entries reads 2 games.
    const std::size_t games = std::min({static_cast<std::size_t>(std::max(game.maxGameCount, 0)), p1->size(), p2->size()});
    for (std::size_t i = 0; i < games; ++i) {
        // A score of 0-0 is the sign of a game not begun, so a game whose first point is still
        // being played is left out too.
        if ((*p1)[i] == 0 && (*p2)[i] == 0) continue;
        played.emplace_back((*p1)[i], (*p2)[i]);
    }
    return played;
}

// The per-game score, the win number, the payout and the play-history report of a decided match.
void WriteResult(GameController& game, MatchScenePieces& pieces, std::FILE* out) {
    // Win number 2 means the match was not decided, as when the frame budget ran out; the score,
    // payout and history lines are then skipped.
    if (game.WinNumber() == 2) {
        std::fprintf(out, "result win=2\n");
        return;
    }
    // Games are played in order, so the games left out (not begun) all come last.
    int number = 0;
    for (const auto& [p1, p2] : PlayedGames(game, pieces))
        std::fprintf(out, "%s\n", MatchTranscript::GameLine(++number, p1, p2).c_str());
    std::fprintf(out, "result win=%d games=%d-%d\n", game.WinNumber(), pieces.GetPlayerGameCount(true),
                 pieces.GetPlayerGameCount(false));
    const int paid = pieces.result ? pieces.result->getCoin : 0;
    std::fprintf(out, "payout coins=%d wallet=%d medal=%d\n", paid, SaveData::Coin(),
                 SaveData::GetFreeBattleMedal(game.player2 ? game.player2->cpuId : 0));
    // get_coin is the change of the wallet since oldCoin, whereas the payout line's coins come
    // from the result screen's getCoin.
    std::fprintf(out, "history free result=%d play_time=%d get_coin=%d all_coin=%d racket=%s\n",
                 game.LastHistoryResult(), static_cast<int>(game.playTime), SaveData::Coin() - game.oldCoin,
                 SaveData::Coin(), GameController::UserRacketData().c_str());
}

}  // namespace

// Everything the run owns. The services hold plain pointers to the store and random members, so
// this object must outlive the scene that uses them. It keeps its own copy of the options.
struct HeadlessMatchRun::State {
    State(const MatchRunOptions& runOptions, const platform::HostSettings& settings, std::FILE* output)
        : options(runOptions), out(output), random(runOptions.seed), modes(runOptions) {
        // The store and the random source are registered before the host is made, so host, boot
        // and scene code all find the run's own ones.
        platform::Services::SetStore(&store);
        platform::Services::SetRandom(&random);
        host = std::make_unique<platform::Host>(settings);
    }
    ~State() {
        // The host goes first, while both services can still be reached during its shutdown; only
        // then are the pointers cleared, before the members they point to are destroyed.
        if (host) host->Shutdown();
        host.reset();
        platform::Services::SetRandom(nullptr);
        platform::Services::SetStore(nullptr);
    }

    MatchRunOptions options;
    std::FILE* out;
    platform::MemoryKeyValueStore store;
    platform::SeededRandom random;
    HeadlessModes modes;
    std::unique_ptr<platform::Host> host;
    // These three point into scene objects and are not owned here. They are set together in the
    // constructor, so a non-null game means that pieces and transcript are set as well.
    GameController* game = nullptr;
    MatchScenePieces* pieces = nullptr;
    MatchTranscript* transcript = nullptr;
    std::unique_ptr<SwipeBot> bot;
    // Starts at 2 because the constructor has already played two frames of setup: a budget of 60
    // leaves at most 58 calls of Step that advance.
    long long frame = 2;
};

HeadlessMatchRun::HeadlessMatchRun(const MatchRunOptions& options, const platform::HostSettings& settings,
                                   std::FILE* out)
    : state_(std::make_unique<State>(options, settings, out)) {
    State& s = *state_;
    GameBoot::AtLoad();
    // What the free-battle screen stores before it opens the match.
    SaveData::SetFreeLastSelectNumber(options.CpuNumber());
    SaveData::SetFreeLastSelectGameTime(options.LengthNumber());
    GameController::BattleTypeSet = GameController::BattleType::FreeBattle;
    // Comes after the FreeBattle default above: board, tutorial and bonus replace the battle type
    // here, and a free battle keeps it. It must run before the scene is loaded.
    s.modes.Prepare();
    // The application root, kept across loads, as in the game.
    MainScene::Build();
    platform::SceneManager::LoadScene("Game");
    // The scene is built at the end of the first frame; the controller sets up in the next.
    s.host->Step(FrameTime);
    s.host->Step(FrameTime);

    platform::GameObject* root = platform::GameObject::Find("GameController");
    s.game = root ? root->GetComponent<GameController>() : nullptr;
    s.pieces = root ? root->GetComponent<MatchScenePieces>() : nullptr;
    const platform::Camera* interfaceCamera = CameraNamed("InterfaceCamera");
    const platform::Camera* mainCamera = CameraNamed("MainCamera");
    if (!s.game || !s.pieces || !interfaceCamera || !mainCamera) {
        // The game may have been found while a camera was not. Clearing it makes Ready the one
        // test for a complete scene.
        s.game = nullptr;
        return;
    }
    if (out && options.mode != "free") s.modes.WriteHeader(*s.game, out);
    const bool bot = options.p1 == MatchRunOptions::Player1::Bot;
    if (out && options.mode == "free")
        std::fprintf(out, "match free cpu=%d length=%d points=%d games=%d seed=%llu p1=%s %s=%d\n", options.cpu,
                     options.length, s.game->pointCount, s.game->maxGameCount,
                     static_cast<unsigned long long>(options.seed), bot ? "bot" : "cpu",
                     bot ? "p1-skill" : "p1-cpu", bot ? options.p1Skill : options.Player1CpuId());
    // Side 1 becomes a CPU as the racket's debug toggle makes it: with a CPU row of its own,
    // whose move speed and status it then plays with.
    if (!bot) {
        s.game->player1->cpuId = options.Player1CpuId();
        s.game->player1->CpuModeChange(true);
    }
    s.transcript = root->AddComponent<MatchTranscript>();
    s.transcript->gameController = s.game;
    s.transcript->solver = &s.pieces->solver;
    s.transcript->rallyLimit = options.rallies;
    // Without an output file no writer is set, but the transcript is still attached, because Step
    // and WriteEnd ask it whether the match is finished and for its counts.
    if (out) s.transcript->write = [out](const std::string& line) { std::fprintf(out, "%s\n", line.c_str()); };
    // Made for a CPU-played side 1 as well, but Step uses it only when the options ask for the
    // bot.
    s.bot = std::make_unique<SwipeBot>(*interfaceCamera, *mainCamera, options.seed, static_cast<float>(FrameTime),
                                       options.p1Skill);
}

HeadlessMatchRun::~HeadlessMatchRun() = default;

bool HeadlessMatchRun::Ready() const { return state_->game != nullptr; }

GameController* HeadlessMatchRun::Game() const { return state_->game; }

long long HeadlessMatchRun::Frames() const { return state_->frame; }

// The end is tested before anything moves, so a call after the end changes nothing. The bot acts
// before the host's step so that its input is there for that same frame; the mode reads the scene
// after it.
bool HeadlessMatchRun::Step() {
    State& s = *state_;
    if (!s.game || s.frame >= s.options.frames || s.transcript->Finished() || s.modes.Finished() ||
        s.host->QuitRequested())
        return false;
    if (s.options.p1 == MatchRunOptions::Player1::Bot)
        s.bot->BeforeFrame(*s.game, *s.pieces, s.modes, s.host->GetInput());
    s.host->Step(FrameTime);
    s.modes.AfterFrame(*s.game, *s.pieces, s.out);
    ++s.frame;
    return true;
}

void HeadlessMatchRun::WriteEnd() {
    State& s = *state_;
    if (!s.game || !s.out) return;
    if (s.options.mode == "free")
        WriteResult(*s.game, *s.pieces, s.out);
    else
        s.modes.WriteEnd(*s.game, *s.pieces, s.out);
    std::fprintf(s.out, "end rallies=%d hits=%d frames=%lld\n", s.transcript->Rallies(), s.transcript->Hits(),
                 s.frame);
    // Last, the run in a player's words.
    if (s.options.mode == "free") {
        // Built from the same scores and coins as the lines above, so the closing sentence agrees
        // with them.
        FreeBattleOutcome outcome;
        outcome.winNumber = s.game->WinNumber();
        outcome.games = PlayedGames(*s.game, *s.pieces);
        outcome.opponent = MstData::GetCpuMstFromId(s.options.cpu).nameEn;
        outcome.coins = s.pieces->result ? s.pieces->result->getCoin : 0;
        std::fprintf(s.out, "%s\n", FreeBattleSummary(outcome).c_str());
    } else {
        s.modes.WriteSummary(*s.game, *s.pieces, s.out);
    }
}

// The status is 1 only for an incomplete scene; a match cut off by its frame budget still returns
// 0.
int RunHeadlessMatch(const MatchRunOptions& options, const platform::HostSettings& settings, std::FILE* out) {
    HeadlessMatchRun run(options, settings, out);
    if (!run.Ready()) {
        std::fprintf(stderr, "the match scene is incomplete\n");
        return 1;
    }
    while (run.Step()) {
    }
    run.WriteEnd();
    return 0;
}
