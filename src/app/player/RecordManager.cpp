/*
 * Fills the player's record screen, taking the offline figures from the save data and the online
 * ones from a server record. Start draws the local part and then calls OnlineDataSet, which tries
 * OnlineManager's user data, then the cached record, and only then sends a request. Online figures
 * are written by OnlineTextSet, or replaced with dashes by OnlineTextFailure when the request
 * brings no record. The cached record is static, so it outlives the screen and stays until one of
 * the two reset methods empties it.
 */
#include "app/player/RecordManager.h"

#include <cstdlib>
#include <string>

#include "app/MainManager.h"
#include "app/menus/MenuScreenKit.h"
#include "app/player/UserIconManager.h"
#include "data/Language.h"
#include "data/Localization.h"
#include "data/ModelInfomation.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/SceneChange.h"
#include "data/SceneName.h"
#include "data/TextFormat.h"
#include "data/TimeCheck.h"
#include "online/OnlineManager.h"
#include "online/lobby/GradeManager.h"
#include "online/lobby/LeagueManager.h"
#include "online/lobby/NameDialog.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/StaticState.h"
#include "server/RedezorivUser.h"

namespace {

// The constant exists for its initializer, which registers the reset as the program loads, so the
// cached record is cleared along with other static state.
const bool g_registered = platform::StaticState::Register([] { RecordManager::ResetStatics(); });

void Put(const platform::Handle<platform::ui::Label>& label, std::string text) {
    if (auto* l = label.Get()) l->SetText(std::move(text));
}

void Show(const platform::Handle<platform::ui::Picture>& picture, const std::string& sprite) {
    if (auto* p = picture.Get()) p->SetSprite(sprite);
}

// Floor division that stays right for a negative part (a damaged stored counter).
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // C++ division cuts toward zero, so a negative result with a remainder is one too high: -7 / 2
    // gives -3, and the step below makes it -4.
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// The loading overlay's time-out for the online record read, in seconds.
constexpr float LoadingTimeOut = 30.0f;

}  // namespace

std::string RecordManager::GetCountSt() {
    switch (Language::NowLanguage) {
        case Language::LANGUAGE::Japanese: return "回";
        // A word after a number takes a space in English ("3 count", not "3count").
        case Language::LANGUAGE::English: return " count";
        case Language::LANGUAGE::Chinese: return "次";
    }
    // Reached for a language value outside the three above; the number then stands without a unit.
    return "";
}

// Writes a count of hundredths as a decimal without trailing zeros: 6600 becomes "66", 6650 "66.5"
// and 6605 "66.05".
std::string RecordManager::Hundredths(std::int64_t hundredths) {
    std::string text = hundredths < 0 ? "-" : "";
    // Negated as an unsigned value, because the lowest 64-bit number has no positive signed
    // counterpart and negating it directly would overflow.
    const std::uint64_t magnitude = hundredths < 0 ? 0 - static_cast<std::uint64_t>(hundredths) : static_cast<std::uint64_t>(hundredths);
    text += std::to_string(magnitude / 100);
    const std::uint64_t fraction = magnitude % 100;
    if (fraction != 0) {
        text += '.';
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

// The share is cut to two decimals, not rounded: 2 of 3 gives 20000 / 3 = 6666, shown as "66.66%".
// The 64-bit parameters matter, since a large 32-bit counter times 10000 would no longer fit in 32
// bits.
std::string RecordManager::GetPercent(std::int64_t part, std::int64_t whole) {
    // Also keeps a player without any games from causing a division by zero.
    if (part == 0 || whole == 0) return "0%";
    // In integers, so the cut is the same on every compiler (a float 2/3*10000 may land below
    // 6666).
    return Hundredths(FloorDiv(part * 10000, whole)) + "%";
}

std::string RecordManager::GetAverage(std::int64_t total, std::int64_t count) {
    if (total == 0 || count == 0) return "0" + GetCountSt();
    // A total of 10 over 4 gives 1000 / 4 = 250, shown as "2.5" and the unit.
    return Hundredths(FloorDiv(total * 100, count)) + GetCountSt();
}

std::string RecordManager::RangeText(std::int32_t minNum, std::int32_t maxNum, bool top) {
    // The top step has no upper end, so maxNum is ignored: 50 reads "50～". Otherwise 5 and 5 read
    // "5", and 5 and 9 read "5～9".
    if (top) return TextFormat::Format("{0}～", minNum);
    if (minNum == maxNum) return std::to_string(minNum);
    return TextFormat::Format("{0}～{1}", minNum, maxNum);
}

void RecordManager::Start() {
    TextSet();
    if (UserIconManager* icons = userIconManager.Get()) icons->Initialize();
    Put(userNameText, SaveData::UserName());
    // Comes last because it is the one step that may have to wait for the server; the rest is
    // already drawn by then.
    OnlineDataSet();
}

void RecordManager::Update() {
    const MainManager* root = MainManager::Instance();
    // Written again on every update so the time keeps running on screen; without an application
    // root it counts as 0.
    Put(playTimeText, TimeCheck::TimeStringCheck(static_cast<float>(root ? root->playTime : 0.0), false));
}

void RecordManager::TextSet() {
    const MainManager* root = MainManager::Instance();
    Put(playTimeText, TimeCheck::TimeStringCheck(static_cast<float>(root ? root->playTime : 0.0), false));
    Put(battleCountText, std::to_string(SaveData::PlayDataBattleCount()));
    Put(winCountText, std::to_string(SaveData::PlayDataWinCount()));
    Put(winPercentText, GetPercent(SaveData::PlayDataWinCount(), SaveData::PlayDataBattleCount()));
    int owned = 0;
    // Level 0 counts as not owned.
    for (const RacketMst& racket : MstData::RacketMsts())
        if (SaveData::GetRacketLevel(racket.id) != 0) ++owned;
    Put(racketCountText, std::to_string(owned) + "/" + std::to_string(MstData::RacketMsts().size()));
    // Three medals for each entry in CpuMsts, so 20 entries make the total 60.
    Put(medalCountText, std::to_string(SaveData::AllMedalCount()) + "/" + std::to_string(MstData::CpuMsts().size() * 3));
    Put(rallyAverageText, GetAverage(SaveData::PlayDataRallyAverageCount(), SaveData::PlayDataRallyCheckCount()));
    // Out, cross and smash are shares of all hits, while the service figure below is a share of
    // serves.
    Put(outPercentText, GetPercent(SaveData::PlayDataOutCount(), SaveData::PlayDataHitCount()));
    Put(crossPercentText, GetPercent(SaveData::PlayDataCrossCount(), SaveData::PlayDataHitCount()));
    Put(smashPercentText, GetPercent(SaveData::PlaydataSmashCount(), SaveData::PlayDataHitCount()));
    Put(serviceGetPointPercentText, GetPercent(SaveData::PlayDataGetPointCoutIsServe(), SaveData::PlayDataServeCout()));
}

void RecordManager::OnlineDataSet() {
    // Asked first, so the user data OnlineManager holds wins over a cached record when both exist.
    if (const auto& own = OnlineManager::OnlineUserData) {
        OnlineTextSet(own->count_all, own->count_win, own->rate);
        return;
    }
    if (recordOnlineDataDto) {
        OnlineTextSet(recordOnlineDataDto->count_all, recordOnlineDataDto->count_win, recordOnlineDataDto->rate);
        return;
    }
    // The overlay stays until a callback ends it, so each path through the two callbacks below has
    // to call Loading(false).
    MainManager::Loading(true, LoadingTimeOut);
    // The answer may arrive after the screen has closed; the callbacks look the screen up again
    // instead of keeping this.
    platform::Handle<RecordManager> self(this);
    QM::RedezorivUser::GetRecordOnlineData(
        [self](std::shared_ptr<QM::RecordOnlineDataJson> reply) {
            RecordManager* screen = self.Get();
            // An answer without a record is treated as a failure and is not cached, so the next
            // visit asks the server again.
            if (!reply || !reply->recordDataDto) {
                platform::Log::Error("RecordManager: the online record reply holds no record");
                if (screen) screen->OnlineTextFailure();
                MainManager::Loading(false, 0.0f);
                return;
            }
            // Cached before looking at the screen, so an answer that arrives after closing still
            // spares the next visit a request.
            recordOnlineDataDto = *reply->recordDataDto;
            if (screen) screen->OnlineTextSet(reply->recordDataDto->count_all, reply->recordDataDto->count_win,
                                              reply->recordDataDto->rate);
            MainManager::Loading(false, 0.0f);
        },
        [self] {
            if (RecordManager* screen = self.Get()) screen->OnlineTextFailure();
            MainManager::Loading(false, 0.0f);
        });
}

// Mixes two sources: the three arguments are the player's online record, while the best rate and
// the serve, receive and smash figures come from the local save data.
void RecordManager::OnlineTextSet(std::int32_t countAll, std::int32_t countWin, std::int32_t rate) {
    Put(onlineBattleCountText, std::to_string(countAll) + GetCountSt());
    Put(onlineWinCountText, std::to_string(countWin) + GetCountSt());
    Put(onlineWinPercentText, GetPercent(countWin, countAll));
    Put(nowOnlineRateText, std::to_string(rate));
    Put(maxOnlineRateText, std::to_string(SaveData::OnlineMaxRate()));
    // The rate's own text of the player's language ("Rate {0}" in English).
    Put(rateText, TextFormat::Format(Localization::GetText("263"), rate));
    Put(onlineServiceGetPointPercentText,
        GetPercent(SaveData::OnlinePlayDataGetPointCountIsServe(), SaveData::OnlinePlayDataServeCount()));
    Put(onlineReceiveGetPointPercentText,
        GetPercent(SaveData::OnlinePlayDataGetPointCountIsReceive(), SaveData::OnlinePlayDataReceiveCount()));
    Put(onlineSmashPercentText, GetPercent(SaveData::OnlinePlaydataSmashCount(), SaveData::OnlinePlayDataHitCount()));

    const ModelInfomation* catalogue = ModelInfomation::Instance();
    const LeagueManager::League league = LeagueManager::GetFromRate(rate);
    // League ids start at 1 but the icon and range lookups count from 0, so league 1 asks for
    // entry 0.
    const std::string leagueSprite = catalogue ? catalogue->GetLeagueIcon(league.id - 1) : std::string();
    Show(leagueIcon, leagueSprite);
    Show(helpLeagueIcon, leagueSprite);
    // With 0 or less still needed, the fixed text "244" is shown instead of a number; the grade
    // below does the same with "245".
    const std::int32_t needRate = LeagueManager::GetNextNeedRate(rate);
    Put(nextLeagueText, needRate <= 0 ? Localization::GetText("244") : TextFormat::Format(Localization::GetText("223"), needRate));
    std::int32_t low = 0, high = 0;
    bool top = false;
    LeagueManager::GetLeagueRange(league.id - 1, low, high, top);
    Put(helpRateRange, RangeText(low, high, top));

    const GradeManager::Grade grade = GradeManager::GetGradeFromCountWin(countWin);
    // Unlike the league's id, the grade's id is passed on without subtracting 1, here and to
    // GetGradeRange.
    const std::string gradeSprite = catalogue ? catalogue->GetGradeIcon(grade.id) : std::string();
    Show(rankIcon, gradeSprite);
    Show(helpRankIcon, gradeSprite);
    const std::int32_t needWins = GradeManager::GetNextNeedCount(countWin);
    Put(nextRankText, needWins <= 0 ? Localization::GetText("245") : TextFormat::Format(Localization::GetText("222"), needWins));
    // The variables are shared with the league range above and cleared so that none of its values
    // can carry over.
    low = high = 0;
    top = false;
    GradeManager::GetGradeRange(grade.id, low, high, top);
    Put(helpWinCountRange, RangeText(low, high, top));
}

void RecordManager::OnlineTextFailure() {
    // Lists addresses so the handles are not copied. The icons and the help dialog's two ranges
    // are not in the list and keep what they showed.
    for (auto* label : {&onlineBattleCountText, &onlineWinCountText, &onlineWinPercentText, &nowOnlineRateText,
                        &maxOnlineRateText, &onlineServiceGetPointPercentText, &onlineReceiveGetPointPercentText,
                        &onlineSmashPercentText, &nextLeagueText, &nextRankText, &rateText})
        Put(*label, "---");
}

// Clears the offline counters alone; the online counters, best rate, rackets, medals and play time
// are left as they are.
void RecordManager::PlayDataReset() {
    SaveData::SetPlayDataBattleCount(0);
    SaveData::SetPlayDataWinCount(0);
    SaveData::SetPlayDataRallyAverageCount(0);
    SaveData::SetPlayDataRallyCheckCount(0);
    SaveData::SetPlayDataHitCount(0);
    SaveData::SetPlayDataOutCount(0);
    SaveData::SetPlayDataCrossCount(0);
    SaveData::SetPlaydataSmashCount(0);
    SaveData::SetPlayDataServeCout(0);
    SaveData::SetPlayDataGetPointCoutIsServe(0);
    platform::Services::Store().Save();
    // Redraws from the cleared counters, so the percentages fall back to "0%" at once.
    TextSet();
    ResetDialogClose();
}

void RecordManager::NameChangeActive() {
    NameDialog* dialog = nameDialog.Get();
    if (!dialog) return;
    platform::Handle<RecordManager> self(this);
    // Runs after the dialog has done its work, possibly without this screen, and reads the name
    // back from the save data.
    dialog->NameDialogActive({}, [self] {
        if (RecordManager* screen = self.Get()) Put(screen->userNameText, SaveData::UserName());
    });
}

void RecordManager::TitleMove() {
    // Set before the scene change starts; a missing root skips this step but not the move.
    if (MainManager* root = MainManager::Instance()) root->backSceneName = SceneName::Title;
    SceneChange::FadeInOut(SceneName::Title);
}

void RecordManager::ResetDialogOpen() {
    if (auto* dialog = resetDialog.Get()) dialog->SetActive(true);
}

void RecordManager::ResetDialogClose() { MenuScreenKit::CloseDialog(resetDialog.Get()); }

void RecordManager::HelpOpen() {
    if (auto* dialog = helpDialog.Get()) dialog->SetActive(true);
}

void RecordManager::HelpClose() { MenuScreenKit::CloseDialog(helpDialog.Get()); }

// Called by RateRewardDialog when the season changes, so the next OnlineDataSet cannot fall back
// on the old season's record.
void RecordManager::ResetOnlineDataDto() { recordOnlineDataDto.reset(); }

void RecordManager::ResetStatics() { recordOnlineDataDto.reset(); }
