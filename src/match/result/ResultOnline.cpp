// The online half of the result dialog: the rate count-up, the grade change and the league
// change, played one after the other before the buttons appear.
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "data/ModelInfomation.h"
#include "data/SoundManager.h"
#include "data/WaitForAnimation.h"
#include "match/result/Result.h"
#include "platform/Log.h"

namespace {

// The fixed figures of the debug effect test.
constexpr int kTestOldRate = 480;
constexpr int kTestNewRate = 530;
constexpr int kTestOldCountWin = 1200;
constexpr int kTestNewCountWin = 1800;
constexpr int kTestOldGrade = 3;
constexpr int kTestNewGrade = 4;

// Rethrowing is the only standard way to reach the object behind an exception_ptr. Anything not
// derived from std::exception gets the fixed text.
std::string ErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

std::string GradeIcon(int grade) {
    const ModelInfomation* catalogue = ModelInfomation::Instance();
    return catalogue ? catalogue->GetGradeIcon(grade) : std::string();
}

// League ids start at 1 but the catalogue is indexed from 0, so league 1 reads icon 0. Without a
// catalogue the name is empty.
std::string LeagueIcon(int leagueId) {
    const ModelInfomation* catalogue = ModelInfomation::Instance();
    return catalogue ? catalogue->GetLeagueIcon(leagueId - 1) : std::string();
}

}  // namespace

// Switches the dialog to its online layout and starts the sequence. The handler here covers only a
// failed setup or start; errors later in the sequence are caught by OnlineResultEffectRoutine.
// Both paths bring the buttons back.
void Result::OnlineUiSet() {
    SetShown(onlineParent, true);
    SetShown(getCoinParent, false);
    SetShown(pointParent, false);
    for (const auto& footer : offlineFooters) SetShown(footer, false);
    try {
        // The dialog opens here, ahead of ResultSet, with its buttons hidden until the sequence is
        // over.
        SetShown(resultDialog, true);
        SetShown(buttonParent, false);
        InitializeOnlineResultEffect();
        if (!StartCoroutine(OnlineResultEffectRoutine())) throw std::runtime_error("the online result could not start");
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("Result Error: ") + e.what());
        SetShown(buttonParent, true);
    }
}

void Result::InitializeOnlineResultEffect() {
    SetShown(rateUpAnimator, false);
    SetShown(rateDownAnimator, false);
    SetShown(gradeChangeAnimator, false);
    SetShown(leagueUpAnimator, false);
    SetShown(leagueDownAnimator, false);
    SetShown(ratePerfectBonus, false);
}

platform::Coroutine Result::OnlineResultEffectRoutine() {
    // Whatever goes wrong on the way, the player must be able to leave the dialog.
    std::exception_ptr error;
    try {
        co_await OnlineResultEffectSteps();
    } catch (...) {
        error = std::current_exception();
    }
    if (error) platform::Log::Error("Result Error: " + ErrorText(error));
    // Reached after success and failure alike, because the handler above keeps the exception from
    // leaving the coroutine.
    SetShown(buttonParent, true);
}

platform::Coroutine Result::OnlineResultEffectSteps() {
    // The copy lives in the coroutine's frame, so the references taken from it below stay valid
    // across every wait.
    std::optional<ResultOnlineData> data = Match().OnlineData();
    if (!data) throw std::runtime_error("no online records of the match");
    // The debug figures overwrite this sequence's copies only; the online records the rest
    // of the game reads stay as the server left them.
    if (isEffectTest) {
        data->old.rate = kTestOldRate;
        data->now.rate = kTestNewRate;
        data->old.count_win = kTestOldCountWin;
        data->now.count_win = kTestNewCountWin;
        data->old.grade = kTestOldGrade;
        data->now.grade = kTestNewGrade;
    }
    const ResultOnlineRecord& now = data->now;
    const ResultOnlineRecord& old = data->old;
    if (old.rate != now.rate) co_await RateChange(old.rate, now.rate);
    if (old.grade != now.grade) co_await GradeChange(old.grade, now.grade);
    // Called even when the rate is unchanged, since LeagueChange itself returns at once if both
    // rates fall in one league.
    co_await LeagueChange(old.rate, now.rate);
}

// Shows the old rate with its difference, lets the animation play, then counts to the new rate.
// Unlike the grade and league animations, the rate display stays visible afterwards.
platform::Coroutine Result::RateChange(int oldRate, int newRate) {
    co_await platform::WaitForSeconds{kRateChangeDelay};
    const bool rise = oldRate < newRate;
    const auto& animator = rise ? rateUpAnimator : rateDownAnimator;
    const auto& rateText = rise ? rateUpText : rateDownText;
    const auto& plusText = rise ? rateUpPlusText : rateDownPlusText;
    const int difference = newRate - oldRate;
    SetText(rateText, std::to_string(oldRate));
    // The bonus mark stands for 100 of the rise and the label carries the rest: 480 to 630 shows
    // the mark and "+50". A rise from 480 to 530 also reads "+50", but without the mark. A fall is
    // negative and never gets here.
    if (difference >= kRatePerfectBonus) {
        SetText(plusText, "+" + std::to_string(difference - kRatePerfectBonus));
        SetShown(ratePerfectBonus, true);
    } else {
        // The sign is written by hand, so the number must be absolute: 500 to 480 gives "-20".
        SetText(plusText, (rise ? "+" : "-") + std::to_string(std::abs(difference)));
    }
    SetShown(animator, true);
    if (animator) co_await WaitForAnimation(animator.Get(), 0);

    co_await platform::WaitForSeconds{kRateCountPause};
    const int step = rise ? 1 : -1;
    // Moves one point per frame, so 480 to 530 takes 50 frames. The step's sign must match the
    // direction, or the loop would run away from newRate; equal rates end it at once.
    for (int rate = oldRate; rate != newRate;) {
        rate += step;
        co_await platform::NextFrame{};
        SetText(rateText, std::to_string(rate));
    }
    co_await platform::WaitForSeconds{kRateCountPause};
}

platform::Coroutine Result::GradeChange(int oldGrade, int newGrade) {
    // Both icons are set before the animation is shown, so it never appears with the pictures of
    // an earlier change.
    SetSprite(gradeChangeBeforeImage, GradeIcon(oldGrade));
    SetSprite(gradeChangeAfterImage, GradeIcon(newGrade));
    SetShown(gradeChangeAnimator, true);
    SoundManager::PlaySe(SoundName::Se::SE_Rank_Up);
    if (gradeChangeAnimator) co_await WaitForAnimation(gradeChangeAnimator.Get(), 0);
    SetShown(gradeChangeAnimator, false);
}

platform::Coroutine Result::LeagueChange(int oldRate, int newRate) {
    const int oldLeague = Match().LeagueIdFromRate(oldRate);
    const int newLeague = Match().LeagueIdFromRate(newRate);
    if (oldLeague == newLeague) co_return;
    // Relies on a higher league id meaning a higher league.
    const bool up = newLeague > oldLeague;
    const auto& animator = up ? leagueUpAnimator : leagueDownAnimator;
    SetSprite(up ? leagueUpBeforeImage : leagueDownBeforeImage, LeagueIcon(oldLeague));
    SetSprite(up ? leagueUpAfterImage : leagueDownAfterImage, LeagueIcon(newLeague));
    SetShown(animator, true);
    SoundManager::PlaySe(up ? SoundName::Se::SE_League_Up : SoundName::Se::SE_League_Down);
    // With no animator in the scene there is nothing to wait for, and the sequence moves on.
    if (animator) co_await WaitForAnimation(animator.Get(), 0);
    SetShown(animator, false);
}
