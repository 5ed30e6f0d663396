/*
 * Runs one device of an online match in real time, with its own store on disk, from the title
 * through the lobby and matches back to the title. RunHeadlessOnline sets up the device, store,
 * host and scene, then repeats a fixed cycle: the client's bot acts, the host steps, and the
 * client looks at the active scene and presses what it needs. OnlineClient works as a state
 * machine whose flags record what was already pressed or printed, some for a single match and some
 * for the whole run. Commands reach it through a callback on OnlineManager. The run succeeds only
 * when the client has left and come back to the title.
 */
#include "HeadlessOnline.h"

#include "PrintText.h"
#include "SwipeBot.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "CommandLine.h"
#include "app/GameBoot.h"
#include "app/menus/ScreenVisit.h"
#include "data/SaveData.h"
#include "match/controller/GameController.h"
#include "online/OnlineGameController.h"
#include "online/OnlineManager.h"
#include "platform/Camera.h"
#include "platform/DeviceInfo.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/HttpClient.h"
#include "platform/SceneManager.h"
#include "platform/Services.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/Transform.h"
#include "platform/ui/InputField.h"
#include "server/RequestRunner.h"
#include "server/Url.h"

namespace {

constexpr double FrameTime = 1.0 / 60.0;
// A press that found its button not yet shown (a screen still fading in) is tried again after
// this long; a press that was taken is not repeated before it either.
constexpr double PressRetrySeconds = 1.0;
// After the last press the run waits this long for the leave to reach the service.
constexpr double LeaveSettleSeconds = 1.0;
// Outside a match, this long on one screen is worth a look at what it shows.
constexpr double StillSeconds = 20.0;

// Points per game in playing order: 11 and 7 give "11,7", and an empty list gives an empty text.
std::string JoinPoints(const std::vector<int>& points) {
    std::string text;
    for (std::size_t i = 0; i < points.size(); ++i) text += (i ? "," : "") + std::to_string(points[i]);
    return text;
}

// The path a visit names an object by (the scene's root left out).
std::string PathOf(const platform::GameObject& o) {
    std::string path = o.Name();
    // The walk stops at the object that has no parent, so Root/Panel/Ok gives "Panel/Ok".
    for (const platform::Transform* t = o.GetTransform().Parent(); t && t->Parent(); t = t->Parent())
        path = t->GetGameObject().Name() + "/" + path;
    return path;
}

// The last three "_" fields of a relayed landing: whether the match is over and both seats'
// points per game, as the room service appended them.
std::string ServiceLists(const std::string& point) {
    // Steps back from the end one underscore at a time, so the number of fields in front does not
    // matter. For "a_b_0_11,7_9,11" the third one found stands before the 0, the tail is
    // "0_11,7_9,11", and the result is "over=0 sente=11,7 gote=9,11". A text without an
    // underscore, such as the empty one Command passes for a missing point, gives "none".
    std::size_t at = point.size();
    for (int i = 0; i < 3; ++i) {
        at = point.rfind('_', at == 0 ? 0 : at - 1);
        if (at == std::string::npos) return "none";
    }
    const std::string tail = point.substr(at + 1);
    const std::size_t first = tail.find('_');
    const std::size_t second = tail.find('_', first + 1);
    return "over=" + tail.substr(0, first) + " sente=" + tail.substr(first + 1, second - first - 1) +
           " gote=" + tail.substr(second + 1);
}

platform::Camera* CameraNamed(const char* name) {
    platform::GameObject* object = platform::GameObject::Find(name);
    return object ? object->GetComponent<platform::Camera>() : nullptr;
}

// The player of this device. It keeps references to the options, window and host, so all three
// must outlive it. BeforeFrame and AfterFrame must bracket each host step, since the bot's input
// belongs to the coming frame and the scene checks to the one just played.
class OnlineClient {
public:
    OnlineClient(const HeadlessOnlineOptions& options, const OnlineDeviceWindow& window, platform::Host& host,
                 std::FILE* out)
        : options_(options), window_(window), host_(host), out_(out) {}

    // Before the host's step: the bot's finger on the match.
    void BeforeFrame() {
        // A scene reloaded since the last frame (the waiting match paired, a rematch, a
        // return) has a new controller and cameras: the bot waits for the next look.
        GameController* game = game_.Get();
        // The pressing_ test keeps the bot's swipe from mixing with a button tap that is still
        // under way.
        if (!bot_ || !game || !SceneIs("Game") || pressing_) return;
        // Without a window the bot writes straight into the host's input. With one, its sample
        // goes through the window's pointer function, and a frame without a sample sends nothing.
        if (!window_.pointer) {
            bot_->BeforeFrame(*game, host_.GetInput());
        } else if (const std::optional<PointerSample> sample = bot_->Next(*game)) {
            window_.pointer(host_, sample->position, sample->held);
        }
    }

    // After the host's step; false once the run is over.
    bool AfterFrame(double now) {
        // Press and Title measure their waits against this time, so it is set before either can
        // run.
        now_ = now;
        // A run that stands still shows once what is on its screen, to see what holds it.
        const std::string scene = platform::SceneManager::GetActiveScene().name;
        // scene_ starts empty, so the first scene is reported as a change too. The time of the
        // change starts the standstill count: a lobby entered at 30 s is reported once 50 s have
        // passed.
        if (scene != scene_) {
            scene_ = scene;
            sceneSince_ = now;
            Line("scene " + scene);
            // A match left unfinished (the app was ended in it) is taken up from this room.
            if (SceneIs("Title") && !storedShown_ && !SaveData::RoomIdSave().empty()) {
                // At most once a run, so returning to the title after a match does not repeat it.
                storedShown_ = true;
                Line("title stored room=" + SaveData::RoomIdSave());
            }
        } else if (!SceneIs("Game") && now - sceneSince_ > StillSeconds && !stillShown_) {
            // Never cleared, so the screen dump appears at most once a run, however many screens
            // stand still.
            stillShown_ = true;
            Line("still in " + scene + ", shown:\n" + ScreenVisit::Show(host_));
        }
        // Only the title can end the run; the lobby and the match always let it go on.
        if (SceneIs("Title")) return Title();
        if (SceneIs("OnlineSetUp")) Lobby();
        if (SceneIs("Game")) Match();
        return true;
    }

    // Flushed line by line, so that another process can follow the run and the lines survive if
    // this one is ended early.
    void Line(const std::string& text) {
        std::fprintf(out_, "online %s\n", text.c_str());
        std::fflush(out_);
    }

    // Called through OnlineManager::CommandSeen, not from the frame cycle. A FallHit command
    // prints a second line with the score lists carried in its point text.
    void Command(const ReproductionAction& action, bool own) {
        const int kind = static_cast<int>(action.commandType);
        std::string text = "command seat=" + std::to_string(action.playerIndex) + " kind=" + std::to_string(kind) +
                           " turn=" + std::to_string(action.turn) + " scoreTurn=" + std::to_string(action.scoreTurn) +
                           (own ? " own" : "");
        Line(text);
        if (action.commandType == CommandType::FallHit)
            Line("landing seat=" + std::to_string(action.playerIndex) + " scoreTurn=" + std::to_string(action.scoreTurn) +
                 " " + ServiceLists(action.point.value_or(std::string())));
    }

    // Shows the last match that reached its result; when none did, both lists are empty and
    // matches is 0.
    void Final() {
        Line("final sente=" + finalSente_ + " gote=" + finalGote_ + " matches=" + std::to_string(played_));
    }

private:
    static bool SceneIs(const char* name) { return platform::SceneManager::GetActiveScene().name == name; }

    // Presses the button through the pointer when it is shown, at most once a retry period.
    bool Press(const std::string& name) {
        // Measured from the last tap of any button, not of this one, so two different buttons are
        // also at least a second apart.
        if (now_ - lastPress_ < PressRetrySeconds) return false;
        // Looking for a button that is not shown costs no waiting time, because lastPress_ is set
        // only below. The caller can ask again in the next frame.
        if (!ScreenVisit::FindShown(host_, name)) return false;
        // Set before the tap, so a refused tap also waits out the retry period.
        lastPress_ = now_;
        pressing_ = true;
        const std::string line = ScreenVisit::Tap(host_, name, FrameTime, window_.pointer);
        pressing_ = false;
        PrintText(out_, line);
        // False for a refused tap. Callers set their flags only on true, so the press is tried
        // again later.
        return line.find("refused") == std::string::npos;
    }

    // Runs each frame on the title. The match scene is gone by now, so the controller handle and
    // the bot with its cameras are dropped first.
    bool Title() {
        game_.Reset();
        bot_.reset();
        // left_ is set once the leave button was taken in the match. Back here at 100.0 s, the run
        // goes on stepping until 101.0 s and then ends with the final line.
        if (left_) {
            if (leftAt_ < 0.0) leftAt_ = now_;
            if (now_ - leftAt_ < LeaveSettleSeconds) return true;
            Final();
            return false;
        }
        // What covers the title on the way: the new player's tutorial offer the first time,
        // the day's login bonus.
        for (const char* cover : {"TutorialSkipButton", "CloseLoginBonusButton"}) {
            // While a cover is shown the frame ends here even if the press was held back, so the
            // online button beneath it is not tried.
            if (ScreenVisit::FindShown(host_, cover)) {
                Press(cover);
                return true;
            }
        }
        if (Press("OnlineButton")) Line("title online");
        return true;
    }

    void Lobby() {
        // The name dialog comes before any start button. Its text is set again in each frame it is
        // shown, so it is in place when the press is finally taken.
        if (platform::GameObject* box = ScreenVisit::FindShown(host_, "NameInputField")) {
            if (auto* field = box->GetComponent<platform::ui::InputField>()) field->SetText(options_.name);
            const platform::Transform* parent = box->GetTransform().Parent();
            // The button is named by its path under the dialog's own parent, because a bare
            // "OkButton" could match one in another dialog.
            if (parent && Press(PathOf(parent->GetGameObject()) + "/OkButton")) Line("name " + options_.name);
            return;
        }
        // Set by the first start that is taken and never cleared: a run starts from the lobby
        // once, and further matches come from the retry button.
        if (startPressed_) return;
        if (!options_.friendKey.empty()) {
            platform::GameObject* box = ScreenVisit::FindShown(host_, "FriendPasswordInputField");
            // With a friend key the client waits for the password field and never falls back to a
            // random match.
            if (!box) return;
            if (auto* field = box->GetComponent<platform::ui::InputField>()) field->SetText(options_.friendKey);
            if (Press("FriendGameStartButton")) {
                startPressed_ = true;
                Line("lobby friend match");
            }
        } else if (Press("GameStartButton")) {
            startPressed_ = true;
            Line("lobby random match");
        }
    }

    void NewMatchScene() {
        // While the known controller is alive there is nothing to do. Once its scene is reloaded
        // the handle is empty and the new controller is taken up.
        if (game_.Get()) return;
        platform::GameObject* root = platform::GameObject::Find("GameController");
        GameController* found = root ? root->GetComponent<GameController>() : nullptr;
        if (!found) return;
        game_ = found;
        bot_.reset();
        // Only what belongs to one match is reset. The match count, the leave and the reconnect
        // state carry over to the next scene.
        waited_ = joined_ = started_ = stamped_ = resulted_ = leftSeen_ = comebackSeen_ = false;
        boardTurn_ = 0;
        const platform::Camera* interfaceCamera = CameraNamed("InterfaceCamera");
        const platform::Camera* mainCamera = CameraNamed("MainCamera");
        // Each match gets its own seed: with seed 7 the first match uses 7 and the second 8, so a
        // rematch does not repeat the same swipes. If a camera is missing there is no bot and
        // BeforeFrame does nothing.
        if (interfaceCamera && mainCamera)
            bot_ = std::make_unique<SwipeBot>(*interfaceCamera, *mainCamera, options_.seed + played_,
                                              static_cast<float>(FrameTime));
        if (played_ > 0 && !left_) Line("rematch match=" + std::to_string(played_ + 1));
    }

    // Each step below compares the controllers' state with a flag, so a state that lasts many
    // frames prints one line. The order matters near the end: the result must be counted before
    // the choice between leaving and a rematch.
    void Match() {
        NewMatchScene();
        OnlineGameController* c = OnlineGameController::Instance();
        OnlineManager* m = OnlineManager::Instance();
        if (!c || !game_ || !m) return;
        if (!waited_ && c->netWaiting) {
            waited_ = true;
            Line("join waiting");
        }
        if (!joined_ && c->netPlay) {
            joined_ = true;
            Line("join room=" + SaveData::RoomIdSave() + " seat=" + std::to_string(m->isSente ? 0 : 1));
        }
        // Follows the change in both directions, unlike the flags set once a match, so a second
        // loss of connection prints "reconnect" again.
        if (m->IsComebacking != comebacking_) {
            comebacking_ = m->IsComebacking;
            if (comebacking_) Line("reconnect");
        }
        if (c->comebacked && !comebackSeen_) {
            comebackSeen_ = true;
            Line("comeback scoreTurn=" + std::to_string(c->ScoreTurn) + " hitTurn=" + std::to_string(c->HitTurn));
        }
        if (!started_ && c->networkGameStarted) {
            started_ = true;
            Line("start seat=" + std::to_string(m->isSente ? 0 : 1) + " rule=" + OnlineManager::Rule);
            Line("life count=" + std::to_string(SaveData::OnlineLifeCount()));
        }
        // The board each time a serve became playable: both devices print the same line for
        // the same rally, a device that came back included.
        if (started_ && game_->nowTurn != boardTurn_) {
            boardTurn_ = game_->nowTurn;
            Line(Board(*c, *m));
        }
        // One stamp a match, between rallies so the finger is free.
        if (started_ && !stamped_ && game_->rallyEnd && !c->resultEnd && Press("StampButton")) {
            stamped_ = true;
            Line("stamp");
        }
        if (c->resultEnd && !resulted_) Result(*c, *m);
        // Either sign counts as the opponent having left, but it is acted on only after the
        // result, so a departure during play is reported once the match has been decided.
        const bool enemyLeft = c->enemyDisconnectResults > 0 || c->roomEnd;
        if (resulted_ && enemyLeft && !leftSeen_) {
            leftSeen_ = true;
            Line("opponent left");
        }
        if (!resulted_) return;
        // With matches set to 2, the first result gives 1 of 2 and asks for a rematch, and the
        // second gives 2 of 2 and leaves. An opponent who has gone ends the run early, since no
        // rematch can follow.
        if (leftSeen_ || played_ >= options_.matches) {
            if (Press("DisconnectTitleButton")) {
                left_ = true;
                Line("leave");
            }
        } else if (!c->myRetry && Press("RetryButton")) {
            Line("rematch asked");
        }
    }

    // The counters, the game, the serving seat and both seats' points per game.
    std::string Board(const OnlineGameController& c, const OnlineManager& m) {
        // Seats are 0 for sente and 1 for the other side, while the controller counts this device
        // as player 1. On seat 1 with the opponent serving, own is 1 and server is 1 - 1 = 0. The
        // score lists are swapped by the same rule.
        const int own = m.isSente ? 0 : 1;
        const int server = game_->serverIsPlayer1 ? own : 1 - own;
        return "board scoreTurn=" + std::to_string(c.ScoreTurn) + " hitTurn=" + std::to_string(c.HitTurn) +
               " game=" + std::to_string(game_->Pieces().NowGame()) + " server=" + std::to_string(server) +
               " sente=" + JoinPoints(m.isSente ? c.player1GameScores : c.player2GameScores) +
               " gote=" + JoinPoints(m.isSente ? c.player2GameScores : c.player1GameScores);
    }

    void Result(OnlineGameController& c, OnlineManager& m) {
        // Set at once, so the match is counted a single time although resultEnd stays set in later
        // frames.
        resulted_ = true;
        ++played_;
        const bool sente = m.isSente;
        // Player 1 is this device.
        finalSente_ = JoinPoints(sente ? c.player1GameScores : c.player2GameScores);
        finalGote_ = JoinPoints(sente ? c.player2GameScores : c.player1GameScores);
        // The rate is printed as 0 when there is no user data for that side.
        const int rate = OnlineManager::OnlineUserData ? OnlineManager::OnlineUserData->rate : 0;
        const int enemyRate = OnlineManager::OnlineEnemyData ? OnlineManager::OnlineEnemyData->rate : 0;
        Line("result match=" + std::to_string(played_) + " win=" + std::to_string(game_->WinNumber()) +
             " rate=" + std::to_string(rate) + " enemy_rate=" + std::to_string(enemyRate) + " sente=" + finalSente_ +
             " gote=" + finalGote_);
    }

    const HeadlessOnlineOptions& options_;
    const OnlineDeviceWindow& window_;
    platform::Host& host_;
    std::FILE* out_;
    double now_ = 0.0;
    std::string scene_;
    double sceneSince_ = 0.0;
    bool stillShown_ = false;
    // One period before zero, so a press at time 0 is already allowed: 0 - (-1) is not less than
    // 1.
    double lastPress_ = -PressRetrySeconds;
    bool pressing_ = false;
    bool startPressed_ = false;
    platform::Handle<GameController> game_;
    std::unique_ptr<SwipeBot> bot_;
    bool waited_ = false, joined_ = false, started_ = false, stamped_ = false, resulted_ = false, leftSeen_ = false;
    bool comebacking_ = false, comebackSeen_ = false;
    int boardTurn_ = 0;
    bool storedShown_ = false;
    bool left_ = false;
    // Negative means that the title has not been reached since leaving; Title then stores the time
    // of its first frame.
    double leftAt_ = -1.0;
    int played_ = 0;
    std::string finalSente_, finalGote_;
};

// The text is copied because strtoll needs a terminated string, which a view does not promise. The
// whole text must be used, so "12x" and an empty text fail. A number too large for the type comes
// back as the largest value, which lies above every limit passed here, so it fails as well. On
// failure out keeps its old value.
bool ParseInt(std::string_view text, long long low, long long high, long long& out) {
    const std::string number(text);
    char* stop = nullptr;
    const long long value = std::strtoll(number.c_str(), &stop, 10);
    if (number.empty() || stop != number.c_str() + number.size() || value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

bool HeadlessOnlineOptions::Requested(const std::vector<std::string_view>& args) {
    // Looks at each neighbouring pair, so the mode is found wherever it stands. Writing i + 1 <
    // size keeps an empty list from wrapping below zero.
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--mode" && args[i + 1] == "online") return true;
    return false;
}

void HeadlessOnlineOptions::PrintUsage() {
    std::puts("or:    badminton-headless --mode online --data-dir DIR [--name N] [--friend KEY] [--matches M]");
    std::puts("                          [--seed S] [--api URL] [--room-port P] [--seconds T]");
    std::puts("                          [--test-shots out-of-turn]");
    std::puts("  one device of an online match with its own store in DIR: signs in, opens the online lobby");
    std::puts("  from the title, starts a random match (or a friend match with KEY), gives N as its name the");
    std::puts("  first time, plays with the swipe bot, sends a stamp a match, asks for a rematch until M");
    std::puts("  matches (default 1) are played, then leaves; prints \"online ...\" lines and a final line");
    std::puts("  of both seats' points per game; gives up after T real seconds (default 900); with");
    std::puts("  --test-shots out-of-turn every shot claims a turn the room is not at (for tests)");
}

bool HeadlessOnlineOptions::Parse(const std::vector<std::string_view>& args, HeadlessOnlineOptions& out,
                                  std::string& error) {
    // Arguments are read as pairs of key and value. A repeated option takes its last value, and
    // after an error out may already hold the options read before it.
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const std::string_view key = args[i];
        if (i + 1 >= args.size()) {
            error = std::string(key) + " needs a value";
            return false;
        }
        const std::string_view value = args[i + 1];
        long long number = 0;
        // Skipped because Requested looks for the mode on its own.
        if (key == "--mode") {
            continue;
        } else if (key == "--data-dir") {
            out.dataDir = value;
        } else if (key == "--name") {
            out.name = value;
        } else if (key == "--friend") {
            out.friendKey = value;
        } else if (key == "--api") {
            out.api = value;
        } else if (key == "--matches") {
            if (!ParseInt(value, 1, 1000, number)) {
                error = "--matches needs a whole number from 1 to 1000, not " + std::string(value);
                return false;
            }
            out.matches = static_cast<int>(number);
        } else if (key == "--seed") {
            if (!ParseInt(value, 0, 1LL << 62, number)) {
                error = "--seed needs a whole number, not " + std::string(value);
                return false;
            }
            out.seed = static_cast<std::uint64_t>(number);
        } else if (key == "--room-port") {
            if (!ParseInt(value, 1, 65535, number)) {
                error = "--room-port needs a port from 1 to 65535, not " + std::string(value);
                return false;
            }
            out.roomPort = static_cast<int>(number);
        } else if (key == "--seconds") {
            if (!ParseInt(value, 1, 86400, number)) {
                error = "--seconds needs a whole number from 1 to 86400, not " + std::string(value);
                return false;
            }
            out.seconds = static_cast<double>(number);
        } else if (key == "--test-shots") {
            if (value != "out-of-turn" && value != "in-turn") {
                error = "--test-shots needs out-of-turn or in-turn, not " + std::string(value);
                return false;
            }
            // "in-turn" states the ordinary behaviour, so it can undo an earlier "out-of-turn" on
            // the same command line.
            out.shotsOutOfTurn = value == "out-of-turn";
        } else {
            error = "unknown option " + std::string(key) + " for --mode online";
            return false;
        }
    }
    if (out.dataDir.empty()) {
        error = "--mode online needs --data-dir: each device keeps its own store";
        return false;
    }
    return true;
}

// Returns 0 only when the client ended the run itself; running out of time or a quit request gives
// 1. The store is declared outside the inner block so that it outlives the host and the client.
int RunHeadlessOnline(const HeadlessOnlineOptions& options, std::FILE* out, const OnlineDeviceWindow& window) {
    platform::DeviceInfo device = platform::DeviceInfo::FromEnvironment();
    device.dataFolder = options.dataDir;
    // The folder must exist before the store opens its file in it. Missing parents are made too,
    // and an existing folder is kept.
    std::filesystem::create_directories(options.dataDir);
    platform::Services::SetDevice(&device);
    // The two overrides are independent of each other, and with neither the configured addresses
    // stay as they are.
    if (!options.api.empty() || options.roomPort > 0) {
        QM::Url url;
        if (!options.api.empty()) url._mvc._android = options.api;
        if (options.roomPort > 0) {
            // The local room service (only ever on this machine).
            url._room._testMode = true;
            url._room._test = "127.0.0.1";
            url._room._testPort = options.roomPort;
        }
        QM::Url::SetInstance(url);
    }
    platform::SqliteKeyValueStore store(
        (std::filesystem::path(device.dataFolder) / platform::SqliteKeyValueStore::DefaultFileName).string());
    int status = 1;
    {
        platform::HostSettings settings;
        settings.assetFolder = GAME_ASSET_DIR;
        platform::Host host(settings);
        // Both sizes must be positive, so a run without a window keeps the host's own screen size.
        if (window.width > 0 && window.height > 0) host.SetScreenSize(window.width, window.height, true);
        GameBoot::AtLoad();
        platform::Services::SetStore(&store);
        OnlineClient client(options, window, host, out);
        // The callback holds a reference to the client, so it must be cleared before the client
        // goes out of scope.
        OnlineManager::CommandSeen = [&client](const ReproductionAction& action, bool own) { client.Command(action, own); };
        OnlineManager::SendShotsOutOfTurn = options.shotsOutOfTurn;
        client.Line("boot name=" + options.name + (options.friendKey.empty() ? " random" : " friend"));
        // Signs in (registers a new player) with the API server, then the title.
        platform::SceneManager::LoadScene("Main");
        // A steady clock, so a change of the system time neither shortens nor stretches the run.
        const auto start = std::chrono::steady_clock::now();
        auto next = start;
        bool running = true;
        while (running && !host.QuitRequested()) {
            const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // Checked before the frame is played. The final line is still printed, with the
            // matches finished so far, and status stays 1.
            if (now > options.seconds) {
                client.Line("stopped in " + platform::SceneManager::GetActiveScene().name + " after " +
                            std::to_string(static_cast<int>(options.seconds)) + " s");
                client.Final();
                break;
            }
            // The bot's input must come before the step that reads it, and drawing shows the
            // stepped frame before AfterFrame may press something.
            client.BeforeFrame();
            host.Step(FrameTime);
            if (window.draw) window.draw(host);
            running = client.AfterFrame(now);
            if (!running) status = 0;
            // Real time per frame: the room's waits and the server's answers run on the clock.
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(FrameTime));
            // The deadline moves on from the previous deadline, not from the current time. After a
            // frame of 40 ms it already lies in the past, so the next frames do not sleep until
            // the run has caught up.
            std::this_thread::sleep_until(next);
        }
        // Cleared before shutdown, so a late command cannot call a client that is about to be
        // destroyed.
        OnlineManager::CommandSeen = nullptr;
        host.Shutdown();
        // The store is still registered here and is saved only after this block, so what the
        // shutdown and the remaining requests write to it is part of the save.
        QM3::Mvc::Core::RequestRunner::Instance().FinishAll(3.0);
    }
    // Saved after the host is gone, then unregistered before the local store is destroyed, so that
    // the service does not keep a pointer to it.
    store.Save();
    platform::Services::SetStore(nullptr);
    return status;
}
