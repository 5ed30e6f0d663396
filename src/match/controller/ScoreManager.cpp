/*
 * Keeps the points of a match and decides when a game and the match are won. A point passes
 * through PlayerPointAdd into the shown score and the running game's list entry, then
 * ScorePanelStep updates the labels and restarts the timed panel. GameGetCheck is a separate call
 * made after the points: it reads the shown scores, records the winner in GameGetIsPlayer1 and
 * loads the next game's starting points. Game counts and the match result are derived from that
 * winner list. The lists need an entry for nowGame_ before points are added, which Initialize
 * provides.
 */
#include "match/controller/ScoreManager.h"

#include <numeric>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace {

void SetLabel(const platform::Handle<platform::ui::Label>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void CopyLabel(const platform::Handle<platform::ui::Label>& from, const platform::Handle<platform::ui::Label>& to) {
    if (from && to) to->SetText(from->Text());
}

void SetAnimatorEnabled(const platform::Handle<platform::Animator>& animator, bool enabled) {
    if (animator) animator->SetEnabled(enabled);
}

// The running game's entry of a list, or null (logged) when the game index lies outside it:
// only a restore from a damaged record can get there, and the shown score still counts.
int* GameEntry(std::vector<int>& scores, int game) {
    // With three entries, games 0 to 2 pass, while -1 and 3 are logged and give null. The pointer
    // leads into the vector itself, so it must not be kept across a change of the list's size.
    if (game >= 0 && game < static_cast<int>(scores.size())) return &scores[static_cast<std::size_t>(game)];
    platform::Log::Error("ScoreManager: game " + std::to_string(game) + " has no score entry (" +
                         std::to_string(scores.size()) + " games)");
    return nullptr;
}

}  // namespace

// The panel starts hidden and first appears when a point is added.
void ScoreManager::OnEnable() { ShowScorePanel(false); }

void ScoreManager::Initialize(int gamePointValue, int maxGameValue) {
    gamePoint = gamePointValue;
    maxGame = maxGameValue;
    for (int i = 0; i < maxGame; ++i) {
        player1GameScores_.push_back(0);
        player2GameScores_.push_back(0);
    }
    nowGame_ = 0;
    // With no games the lists can be empty, and front() on an empty vector is undefined, so the
    // score falls back to 0.
    player1Score_ = player1GameScores_.empty() ? 0 : player1GameScores_.front();
    player2Score_ = player2GameScores_.empty() ? 0 : player2GameScores_.front();
    SetChangeAnimationsEnabled(false);
    ScoreTextSet();
    SetLabel(player1GameText, "0");
    SetLabel(player2GameText, "0");
    // The current labels are already filled, so copying them here makes the old and new labels
    // agree at the start.
    AllCountCheck();
}

void ScoreManager::AddScoreCheck(bool pointIsPlayer1, int addPoint) {
    if (addPoint == 0) return;
    PlayerPointAdd(pointIsPlayer1, addPoint);
    ScorePanelStep();
}

void ScoreManager::AddScoreCheck(int player1AddPoint, int player2AddPoint) {
    if (player1AddPoint <= 0 && player2AddPoint <= 0) return;
    // Both sides are added before the single panel step, so the panel restarts once and shows both
    // changes together.
    if (player1AddPoint > 0) PlayerPointAdd(true, player1AddPoint);
    if (player2AddPoint > 0) PlayerPointAdd(false, player2AddPoint);
    ScorePanelStep();
}

void ScoreManager::PlayerPointAdd(bool isPlayer1, int addPoint) {
    int& shown = isPlayer1 ? player1Score_ : player2Score_;
    shown += addPoint;
    // The entry is stored before the shown score is cut: 98 plus 3 stores 101 and shows 99. The
    // cut value still reaches the gimmick cap of 99, so it cannot hide a win.
    if (int* entry = GameEntry(isPlayer1 ? player1GameScores_ : player2GameScores_, nowGame_)) *entry = shown;
    SetAnimatorEnabled(isPlayer1 ? leftScoreAnimator : rightScoreAnimator, true);
    if (shown >= kShownScoreMax + 1) shown = kShownScoreMax;
}

void ScoreManager::ScorePanelStep() {
    // A stopped task never reaches its own hiding step, so the panel is hidden here before the new
    // task shows it for a full period.
    if (scoreActiveControl.IsRunning()) {
        StopCoroutine(scoreActiveControl);
        ShowScorePanel(false);
    }
    scoreActiveControl = {};
    ScoreCountCheck();
    scoreActiveControl = StartCoroutine(ScoreActive());
}

platform::Coroutine ScoreManager::ScoreActive() {
    ShowScorePanel(true);
    co_await platform::WaitForSeconds{kScorePanelSeconds};
    ShowScorePanel(false);
    // Switches off the change animators that PlayerPointAdd and GameGetCheck switched on.
    SetChangeAnimationsEnabled(false);
    scoreActiveControl = {};
}

bool ScoreManager::GameGetCheck(bool gimmick) {
    const int cap = gimmick ? kGimmickPointCap : kPointCap;
    const int p1 = player1Score_;
    const int p2 = player2Score_;
    bool player1Won;
    // With a game point of 21 and a cap of 30, 21-20 plays on, 22-20 wins by the lead, and 30-29
    // wins by the cap.
    if (p1 >= cap || (p1 >= gamePoint && p1 - p2 >= 2))
        player1Won = true;
    else if (p2 >= cap || (p2 >= gamePoint && p2 - p1 >= 2))
        player1Won = false;
    else
        return false;

    GameGetIsPlayer1.push_back(player1Won);
    SetAnimatorEnabled(player1Won ? leftGameAnimator : rightGameAnimator, true);
    // In a match of three games the index stops at 2. The last game's scores stay as they are, so
    // a further call would record the same win again; call this once per point.
    if (nowGame_ < maxGame - 1) {
        ++nowGame_;
        if (const int* entry = GameEntry(player1GameScores_, nowGame_)) player1Score_ = *entry;
        if (const int* entry = GameEntry(player2GameScores_, nowGame_)) player2Score_ = *entry;
    }
    AllCountCheck();
    return true;
}

// Applies the rule of GameGetCheck to the given numbers without recording anything. score_1 is
// tested first, so it wins if both have reached maxPoint.
int ScoreManager::GameGetPlayerCheck(int score_1, int score_2, int gamePointValue, int maxPoint) {
    if ((score_1 - score_2 >= 2 && score_1 >= gamePointValue) || score_1 >= maxPoint) return 0;
    if ((score_2 >= gamePointValue && score_2 - score_1 >= 2) || score_2 >= maxPoint) return 1;
    return 2;
}

int ScoreManager::GameEndNumber() const {
    // Integer division makes this a strict majority: three games give 1, so two wins decide. With
    // two games, 1-1 stays undecided.
    const int half = maxGame / 2;
    if (GetPlayerGameCount(true) > half) return 0;
    if (GetPlayerGameCount(false) > half) return 1;
    return 2;
}

int ScoreManager::GetPlayerGameCount(bool player1) const {
    int count = 0;
    for (bool won : GameGetIsPlayer1)
        if (won == player1) ++count;
    return count;
}

int ScoreManager::Player1AllPoint() const {
    // Unplayed games count with their starting points: a handicap of 5 over three games already
    // sums to 15 before the first rally.
    return std::accumulate(player1GameScores_.begin(), player1GameScores_.end(), 0);
}

int ScoreManager::Player2AllPoint() const {
    return std::accumulate(player2GameScores_.begin(), player2GameScores_.end(), 0);
}

void ScoreManager::ScoreHandicapSet(bool player1Handicap, int pointHandicap) {
    std::vector<int>& scores = player1Handicap ? player2GameScores_ : player1GameScores_;
    // Only existing entries are filled, and points already made are overwritten, so this belongs
    // after Initialize and before the first point.
    for (int& entry : scores) entry = pointHandicap;
    (player1Handicap ? player2Score_ : player1Score_) = pointHandicap;
    ScoreTextSet();
}

void ScoreManager::ScoreTextSet() {
    SetLabel(player1ScoreText, std::to_string(player1Score_));
    SetLabel(player2ScoreText, std::to_string(player2Score_));
}

void ScoreManager::ScoreCountCheck() {
    // The old labels must be copied before ScoreTextSet overwrites the current ones, or the
    // previous score would be lost.
    CopyLabel(player1ScoreText, player1OldScoreText);
    CopyLabel(player2ScoreText, player2OldScoreText);
    ScoreTextSet();
}

void ScoreManager::GameOldTextSet() {
    CopyLabel(player1GameText, player1OldGameText);
    CopyLabel(player2GameText, player2OldGameText);
}

void ScoreManager::GameTextSet() {
    SetLabel(player1GameText, std::to_string(GetPlayerGameCount(true)));
    SetLabel(player2GameText, std::to_string(GetPlayerGameCount(false)));
}

void ScoreManager::GameCountCheck() {
    GameOldTextSet();
    GameTextSet();
}

void ScoreManager::AllCountCheck() {
    ScoreCountCheck();
    GameOldTextSet();
    GameTextSet();
}

void ScoreManager::ForcedGameEnd(bool win) {
    // Earlier winners are dropped so that the list ends with exactly one entry per game. A forced
    // win at 21 over three games gives three 21-0 entries, and GameEndNumber returns 0. nowGame_
    // is left unchanged.
    GameGetIsPlayer1.clear();
    for (int i = 0; i < maxGame; ++i) {
        const int p1 = win ? gamePoint : 0;
        const int p2 = win ? 0 : gamePoint;
        player1Score_ = p1;
        player2Score_ = p2;
        if (int* entry = GameEntry(player1GameScores_, i)) *entry = p1;
        if (int* entry = GameEntry(player2GameScores_, i)) *entry = p2;
        GameGetIsPlayer1.push_back(win);
    }
    AllCountCheck();
}

void ScoreManager::SetChangeAnimationsEnabled(bool enabled) {
    SetAnimatorEnabled(leftScoreAnimator, enabled);
    SetAnimatorEnabled(rightScoreAnimator, enabled);
    SetAnimatorEnabled(leftGameAnimator, enabled);
    SetAnimatorEnabled(rightGameAnimator, enabled);
}

void ScoreManager::ShowScorePanel(bool shown) {
    // Switches the panel's whole object, not just its animator.
    if (score) score->GetGameObject().SetActive(shown);
}
