/*
 * Runs the battle-board screen: it shows the player's level, keeps a short list of boards for a
 * limited time, sells early redraws and starts the chosen board. Start sets the level, then
 * BoardSelectNodeIns clears the rows and starts a task that ends in BoardPlayListSet, which reuses
 * the stored list or has InsBoardPlayList draw one. Update counts restUpdateTime down and forces a
 * new list at zero. The list and its time live in SaveData, so they carry over between visits.
 * BoardUpdateUseDia pays only while redrawOffered_ is set, and BattleStart needs selectBoardMst.
 */
#include "app/board/BattleBoardSelectManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "app/MainManager.h"
#include "app/menus/MenuScreenKit.h"
#include "data/DialogOpenClose.h"
#include "data/Localization.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/SceneChange.h"
#include "data/ServerSave.h"
#include "data/StoredValue.h"
#include "data/TextFormat.h"
#include "data/TimeCheck.h"
#include "match/controller/GameController.h"
#include "match/modes/BoardManager.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "server/GameHistory.h"

namespace {

// Title and kind under which a paid redraw is entered in the diamond history.
constexpr const char* RedrawHistoryTitle = "対戦ボード";
constexpr int RedrawHistoryKind = 3;

// Returns a pointer into the master table, or null for an unknown id. InsBoardPlayList compares
// such pointers by address and the screen keeps them between frames, so the table's rows must stay
// in place while it is open.
const BoardMst* BoardById(int id) {
    for (const BoardMst& row : MstData::BoardMsts())
        if (row.id == id) return &row;
    return nullptr;
}

// Writes the form that StoredList reads back: boards 4, 17 and 9 become "4_17_9". An empty list
// gives an empty text, which StoredList reports as no list.
std::string JoinIds(const std::vector<const BoardMst*>& list) {
    std::string text;
    for (const BoardMst* board : list) {
        if (!text.empty()) text += "_";
        text += std::to_string(board->id);
    }
    return text;
}

}  // namespace

// LevelUiSet must run before BoardSelectNodeIns, because a new list is drawn from the boards whose
// level equals nowLevel.
void BattleBoardSelectManager::Start() {
    boardUseDiamoneMinute = ServerSave::BoardUseDiamoneMinute();
    if (platform::GameObject* debug = debugParent.Get()) debug->SetActive(GameController::IsDebug);
    LevelUiSet();
    BoardSelectNodeIns(false);
    if (RacketSet* panel = racketSet.Get()) panel->ShowEquipped();
}

void BattleBoardSelectManager::LevelUiSet() {
    const std::vector<int>& need = MstData::BattleBoardNeedExp();
    const int top = static_cast<int>(need.size());
    // The inner max keeps the upper bound at 1 or more, since clamp needs its bounds in order even
    // when the table is empty.
    nowLevel = std::clamp(SaveData::BattleBoardPlayerLevel(), 1, std::max(top, 1));
    if (auto* label = playerLevelText.Get()) label->SetText(std::to_string(nowLevel));
    auto* gauge = playerExpImage.Get();
    if (!gauge || top == 0) return;
    // The top level has no following entry to measure towards; reading need[nowLevel] here would
    // run past the end.
    if (nowLevel >= top) {
        gauge->SetFillAmount(1.0f);
        return;
    }
    const float current = static_cast<float>(need[static_cast<std::size_t>(nowLevel - 1)]);
    const float next = static_cast<float>(need[static_cast<std::size_t>(nowLevel)]);
    const float exp = static_cast<float>(SaveData::BattleBoardPlayerExp());
    // Shows progress between two thresholds. With needs of 0, 100 and 250, level 2 and 160
    // experience give (160 - 100) / (250 - 100) = 0.4. Thresholds that do not rise would divide by
    // zero or a negative number, so they show a full gauge.
    gauge->SetFillAmount(next > current ? std::clamp((exp - current) / (next - current), 0.0f, 1.0f) : 1.0f);
}

void BattleBoardSelectManager::BoardSelectNodeIns(bool forceChange) {
    for (const auto& row : battleBoardSelectNodeList) {
        if (BattleBoardSelectNode* node = row.Get()) platform::Object::Destroy(&node->GetGameObject());
    }
    battleBoardSelectNodeList.clear();
    // Until the new list is in place no board is chosen, so BattleStart refuses, and the countdown
    // stands still.
    selectBoardMst = nullptr;
    timeCount = false;
    // A task still waiting is stopped first; otherwise both would add their rows to the same list.
    if (listTask_) StopCoroutine(listTask_);
    listTask_ = StartCoroutine(BoardInsAction(forceChange));
}

// The loading display is up during the short wait and the list work.
platform::Coroutine BattleBoardSelectManager::BoardInsAction(bool forceChange) {
    MainManager::Loading(true, LoadingTimeOut);
    co_await platform::WaitForSeconds{0.1f};
    BoardPlayListSet(NowForList(), forceChange);
    MainManager::Loading(false, LoadingTimeOut);
    // Forgets the finished task so that the next BoardSelectNodeIns does not try to stop it. The
    // wait above ensures that the handle has been stored before it is cleared here.
    listTask_ = {};
}

// Without a MainManager or a successful server time the device clock is returned as it is, not cut
// to whole seconds.
platform::DateTime BattleBoardSelectManager::NowForList() {
    if (const MainManager* root = MainManager::Instance()) {
        bool success = false;
        const platform::DateTime now = root->GetNowDateTime(success);
        if (success) {
            // Through the stored text form and back: whole seconds, as the stored list time.
            if (auto whole = platform::DateTime::Parse(now.ToText())) return *whole;
            return now;
        }
    }
    return platform::Services::Clock().Now();
}

int BattleBoardSelectManager::ChangeTime() {
    const int seconds = ServerSave::BoardChangeTime();
    return seconds > 0 ? seconds : DefaultChangeTime;
}

// Adding 1 before cutting off the fraction charges the minute in progress. At 10 per minute, 900
// seconds cost 160, 899 cost 150 and 59 cost 10. The product is formed as a double and capped at
// the largest int, because converting a larger value would be undefined.
int BattleBoardSelectManager::RedrawPrice(float restSeconds, int perMinute) {
    if (perMinute <= 0 || !std::isfinite(restSeconds)) return 0;
    const double minutes = std::trunc(static_cast<double>(restSeconds) / 60.0 + 1.0);
    if (minutes <= 0.0) return 0;
    const double price = minutes * static_cast<double>(perMinute);
    return price >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                          : static_cast<int>(price);
}

// One bad piece discards the whole list, which makes BoardPlayListSet draw a new one.
std::optional<std::vector<const BoardMst*>> BattleBoardSelectManager::StoredList() {
    const std::string text = SaveData::BoardPlayList();
    if (text.empty()) return std::nullopt;
    std::vector<const BoardMst*> list;
    std::size_t start = 0;
    // The test includes start == size so that a trailing separator is seen as an empty last piece
    // and rejected: "4_" fails, while "4_17" ends with start at 5, past its size of 4.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('_', start), text.size());
        int id = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        const auto [ptr, ec] = std::from_chars(first, last, id);
        // The number must fill the whole piece, so "17x" is refused even though 17 could be read
        // from it.
        const BoardMst* board = (ec == std::errc() && ptr == last && first != last) ? BoardById(id) : nullptr;
        if (!board) {
            platform::Log::Error("BattleBoardSelectManager: the stored board list \"" + text + "\" cannot be read");
            return std::nullopt;
        }
        list.push_back(board);
        start = end + 1;
    }
    return list;
}

// Decides between the stored list and a new one, creates the rows and starts the countdown.
void BattleBoardSelectManager::BoardPlayListSet(platform::DateTime now, bool forceChange) {
    const int changeTime = ChangeTime();
    const std::string timeText = SaveData::BoardUpdateTime();
    std::optional<platform::DateTime> listTime;
    if (!timeText.empty()) {
        listTime = platform::DateTime::Parse(timeText);
        if (!listTime) platform::Log::Error("BattleBoardSelectManager: the stored list time \"" + timeText + "\" cannot be read");
    }
    std::optional<std::vector<const BoardMst*>> stored = StoredList();
    // With a period of 900 seconds, a list from 12:00:00 is due at exactly 12:15:00. A missing or
    // unreadable time or list also counts as due, which is what makes the dereferences in the
    // other branch valid.
    const bool due = forceChange || !listTime || !stored || listTime->AddSeconds(changeTime) <= now;
    std::vector<const BoardMst*> list;
    if (due) {
        list = InsBoardPlayList(now);
        restUpdateTime = static_cast<float>(changeTime);
    } else {
        list = *stored;
        // A list time from a clock that ran ahead never holds a list longer than one period.
        const double rest = listTime->AddSeconds(changeTime).SecondsSince(now);
        // A list drawn 5 minutes ago has 600 of 900 seconds left; one stamped 10 minutes ahead
        // would give 1500 and is cut to 900.
        restUpdateTime = static_cast<float>(std::min(rest, static_cast<double>(changeTime)));
    }

    BattleBoardSelectNode* original = selectNodeOriginal.Get();
    if (original) {
        platform::GameObject& templateObject = original->GetGameObject();
        platform::Transform* parent = templateObject.GetTransform().Parent();
        // Active only while rows are being copied from it, then switched off again so that it is
        // not shown as a row itself.
        templateObject.SetActive(true);
        for (std::size_t i = 0; i < list.size(); ++i) {
            platform::GameObject* copy = selectNodePrefab ? selectNodePrefab->Instantiate(parent)
                                                          : platform::Object::Instantiate(&templateObject, parent);
            if (!copy) continue;
            copy->SetName("BoardNode" + std::to_string(i));
            copy->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
            copy->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
            auto* node = copy->GetComponent<BattleBoardSelectNode>();
            if (!node) continue;
            node->battleBoardSelectManager = this;
            // The index is the board's position in the list, even if an earlier copy failed. The
            // first row is marked as chosen, to match selectBoardMst below.
            node->Initialize(*list[i], static_cast<int>(i), i == 0);
            battleBoardSelectNodeList.emplace_back(node);
        }
        templateObject.SetActive(false);
    }
    selectBoardMst = list.empty() ? nullptr : list.front();
    ShowRestTime();
    // Set last, once restUpdateTime holds a real value, because Update ignores the countdown until
    // then.
    timeCount = true;
}

// Draws boards of the current level that were not in the previous list. The old list has to be
// read first, since the end of this method overwrites it. With 7 boards of the level and 3 of them
// just shown, 3 are picked at random from the remaining 4; if no more than boardMaxList remain,
// they are all taken in table order.
std::vector<const BoardMst*> BattleBoardSelectManager::InsBoardPlayList(platform::DateTime now) {
    const std::vector<const BoardMst*> previous = StoredList().value_or(std::vector<const BoardMst*>{});
    std::vector<const BoardMst*> candidates;
    for (const BoardMst& row : MstData::BoardMsts()) {
        if (row.boardLevel != nowLevel) continue;
        if (std::find(previous.begin(), previous.end(), &row) != previous.end()) continue;
        candidates.push_back(&row);
    }
    std::vector<const BoardMst*> list;
    if (static_cast<int>(candidates.size()) > boardMaxList) {
        // An index out of range uses up a pick without adding a board, so MaxPicks is what
        // guarantees that the loop ends.
        for (int pick = 0; pick < MaxPicks && static_cast<int>(list.size()) < boardMaxList && !candidates.empty(); ++pick) {
            const int index = platform::Services::Random().Range(0, static_cast<int>(candidates.size()));
            if (index < 0 || index >= static_cast<int>(candidates.size())) continue;
            list.push_back(candidates[static_cast<std::size_t>(index)]);
            // Removing the pick keeps a board from being drawn twice.
            candidates.erase(candidates.begin() + index);
        }
    } else {
        list = candidates;
    }
    // List and time are stored together, because the time tells BoardPlayListSet how old this list
    // is.
    SaveData::SetBoardPlayList(JoinIds(list));
    SaveData::SetBoardUpdateTime(now.ToText());
    return list;
}

// Visits all rows without stopping at the match, so that the row chosen before loses its mark.
void BattleBoardSelectManager::BoardSelect(int nodeNum) {
    for (const auto& row : battleBoardSelectNodeList) {
        BattleBoardSelectNode* node = row.Get();
        if (!node) continue;
        const bool chosen = node->nodeNum == nodeNum;
        node->SetSelected(chosen);
        if (chosen) selectBoardMst = node->GetBoardMst();
    }
}

void BattleBoardSelectManager::ShowRestTime() {
    if (auto* label = restUpdateTimeText.Get()) label->SetText(TimeCheck::MinutesTimeStringCheck(restUpdateTime));
}

void BattleBoardSelectManager::Update() {
    if (!timeCount) return;
    // Uses unscaled time, so a changed game speed does not stretch or stop the countdown.
    restUpdateTime -= platform::Time::UnscaledDeltaTime();
    ShowRestTime();
    if (restUpdateTime <= 0.0f) {
        timeCount = false;
        // Withdraws any open offer first, so that the player cannot pay for a redraw that now
        // happens for free.
        CloseBoardUpdate();
        BoardSelectNodeIns(true);
        return;
    }
    if (redrawOffered_) {
        // The price falls while the dialog is open: at 10 per minute it is 30 with 121 seconds
        // left and 20 with 119.
        useDiamond = RedrawPrice(restUpdateTime, boardUseDiamoneMinute);
        if (auto* label = useDiamondText.Get()) label->SetText(std::to_string(useDiamond));
    }
}

void BattleBoardSelectManager::OpenDialog(platform::GameObject* dialog) {
    if (!dialog) return;
    if (auto* motion = dialog->GetComponent<DialogOpenClose>()) {
        motion->Open();
    } else {
        dialog->SetActive(true);
    }
}

// Setting redrawOffered_ is what lets BoardUpdateUseDia go through and makes Update keep the price
// label current.
void BattleBoardSelectManager::ForceUpdateDialogOn() {
    useDiamond = RedrawPrice(restUpdateTime, ServerSave::BoardUseDiamoneMinute());
    if (auto* label = useDiamondText.Get()) label->SetText(std::to_string(useDiamond));
    redrawOffered_ = true;
    OpenDialog(boardUpdateDialog.Get());
}

// Clears the offer before closing, so a later press on the confirm button is refused. Update also
// calls this when the countdown ends, whether or not the dialog is open.
void BattleBoardSelectManager::CloseBoardUpdate() {
    redrawOffered_ = false;
    MenuScreenKit::CloseDialog(boardUpdateDialog.Get());
}

// With 600 seconds left at 10 per minute the price is 110: a balance of 110 pays and leaves 0,
// while 100 opens the message instead. In that case the offer stays, so the player can try again
// as the price drops.
void BattleBoardSelectManager::BoardUpdateUseDia() {
    if (!redrawOffered_) {
        platform::Log::Error("BattleBoardSelectManager: no redraw is offered");
        return;
    }
    // The price as it stands and the balance as it is at this moment.
    const int price = RedrawPrice(restUpdateTime, boardUseDiamoneMinute);
    const int diamonds = SaveData::Diamond();
    if (diamonds < price) {
        if (auto* label = notEnoughDesText.Get())
            label->SetText(TextFormat::Format(Localization::GetText("52"), {Localization::GetText("122")}));
        OpenDialog(notEnoughDialog.Get());
        return;
    }
    SaveData::SetDiamond(diamonds - price);
    stored_value::Raise(SaveData::DailyUseDiamond, SaveData::SetDailyUseDiamond, price);
    // The payment is durable before the new list is drawn.
    platform::Services::Store().Save();
    // This only starts the list task; the new boards appear after its short wait. Closing the
    // offer right after it keeps a second press from paying again.
    BoardSelectNodeIns(true);
    CloseBoardUpdate();
    // The balance is read again here, so the history records what is left after the payment.
    QM::GameHistory::InsertDiamondUse(RedrawHistoryTitle, RedrawHistoryKind, price, SaveData::Diamond(), 0, "");
}

void BattleBoardSelectManager::NotEnoughDiaMove() { SceneChange::FadeInOut(SceneName::Shop); }

// No board is chosen while a new list is being prepared, so a press during that time is refused.
void BattleBoardSelectManager::BattleStart() {
    if (!selectBoardMst) {
        platform::Log::Error("BattleBoardSelectManager: no board is chosen");
        return;
    }
    // Battle type and board id are static values and must be set before the scene change, as this
    // object is not handed on to the game scene. The counters go up at the start of a battle,
    // whatever its result.
    GameController::BattleTypeSet = GameController::BattleType::Board;
    BoardManager::BoardId = selectBoardMst->id;
    stored_value::Raise(SaveData::BattleAllCount, SaveData::SetBattleAllCount);
    stored_value::Raise(SaveData::DailyBattleBoardCount, SaveData::SetDailyBattleBoardCount);
    SceneChange::FadeInOut(SceneName::Game);
}

void BattleBoardSelectManager::TitleMove() { SceneChange::FadeInOut(SceneName::Title); }

// Records this screen as the one to return to before leaving it. Without a MainManager the move
// still happens, but no return scene is noted.
void BattleBoardSelectManager::RacketSelectMove() {
    if (MainManager* root = MainManager::Instance()) root->backSceneName = SceneName::BattleBoard;
    SceneChange::FadeInOut(SceneName::RacketSelect);
}

void BattleBoardSelectManager::AchievementMove() {
    if (MainManager* root = MainManager::Instance()) root->backSceneName = SceneName::BattleBoard;
    SceneChange::FadeInOut(SceneName::Achievement);
}
