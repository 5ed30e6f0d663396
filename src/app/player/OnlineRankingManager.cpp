/*
 * Shows the rate ranking of the current month or of a chosen past month, and builds one button per
 * past month. The ranking and the list of past months are two contents of one screen, and each
 * switch shows one and hides the other. The buttons, fetched lists and player records sit in three
 * parallel vectors, so one slot number serves them all, with slot 0 the most recent past month. A
 * slot is filled by its first successful reply and shown from memory after that.
 */
#include "app/player/OnlineRankingManager.h"

#include <algorithm>
#include <string>

#include "app/MainManager.h"
#include "app/player/TemplateCopy.h"
#include "data/SceneChange.h"
#include "platform/GameObject.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Transform.h"
#include "server/RankingCommunication.h"

namespace {

// The loading overlay's time-out for a ranking call, in seconds.
constexpr float LoadingTimeOut = 30.0f;
// The rate ranking's list kind.
constexpr int RateRankingType = 1;

void SetShown(const platform::Handle<platform::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

// Numbers months in one run, so differences work across a new year: December 2019 is 24239 and
// January 2020 is 24240.
int MonthIndex(platform::DateTime date) { return date.Year() * 12 + (date.Month() - 1); }

}  // namespace

OnlineRankingManager::OnlineRankingManager() : RankingFirstSeason(*platform::DateTime::FromParts(2020, 1, 1)) {}

// The rows are built before the request, since the reply fills them. The past buttons need only
// the device's clock, so they are made without waiting for the reply.
void OnlineRankingManager::Initialize() {
    RankingManagerBase::Initialize();
    MainManager::Loading(true, LoadingTimeOut);
    platform::Handle<OnlineRankingManager> self(this);
    RankingCommunication::GetRateRanking(
        platform::Services::Clock().Now().ToText(), RateRankingType,
        [self](std::shared_ptr<RateRankingJson> reply) {
            if (OnlineRankingManager* m = self.Get(); m && reply) {
                m->nowRateRankingList = reply->rateRankingDtoList;
                m->userDate = reply->userData;
                m->CheckNowSeasonRanking();
            }
            MainManager::Loading(false, 0.0f);
        },
        [self] {
            if (OnlineRankingManager* m = self.Get()) m->ShowCommunicationFailure();
            MainManager::Loading(false, 0.0f);
        });
    PastListIns();
}

// In March 2021 this gives 24254 - 24240 = 14, January 2020 to February 2021, leaving out the
// running month. A clock set before the first season gives 0.
int OnlineRankingManager::PastSeasonCount(platform::DateTime now) const {
    // Stepping back a month at a time from a month before now while the date is on or after
    // the first season's first day counts every whole month between the two: any day of the
    // first season's month is on or after its first day.
    return std::clamp(MonthIndex(now) - MonthIndex(RankingFirstSeason), 0, PastSeasonMax);
}

// Undoes MonthIndex: 14 months on is index 24254, and 24254 / 12 = 2021 with remainder 2, so March
// 2021. A date that cannot be made falls back to the first season.
platform::DateTime OnlineRankingManager::SeasonDate(int months) const {
    const int index = MonthIndex(RankingFirstSeason) + months;
    return platform::DateTime::FromParts(index / 12, index % 12 + 1, 1).value_or(RankingFirstSeason);
}

void OnlineRankingManager::PastListIns() {
    const int count = PastSeasonCount(platform::Services::Clock().Now());
    RankingPastNode* original = rankingPastNodeOriginal.Get();
    if (!original) return;
    platform::GameObject& templateObject = original->GetGameObject();
    templateObject.SetActive(true);
    // Counts down so the newest month comes first. With a count of 14, the first button gets
    // February 2021, number 14 and slot 0, and the last gets January 2020, number 1 and slot 13.
    for (int k = count; k >= 1; --k) {
        platform::GameObject* copy =
            TemplateCopy(templateObject, rankingPastNodePrefab, "RankingPastNode" + std::to_string(count - k));
        auto* node = copy ? copy->GetComponent<RankingPastNode>() : nullptr;
        // Stops before any of the three vectors grows, so they stay equally long.
        if (!node) break;
        node->Initialize(SeasonDate(k - 1), k, count - k, this);
        rankingPastNodeList.emplace_back(node);
        pastRateRankingList.emplace_back();
        pastRankingUserData.emplace_back();
    }
    templateObject.SetActive(false);
}

void OnlineRankingManager::GetCheckPastRanking(platform::DateTime checkDate, int nodeNum) {
    if (nodeNum < 0 || nodeNum >= static_cast<int>(pastRateRankingList.size())) {
        platform::Log::Error("OnlineRankingManager: no past season " + std::to_string(nodeNum));
        return;
    }
    // A slot that holds a list counts as fetched, even if that list has no entries. A failed call
    // leaves the slot unset, so the next press asks the server again.
    if (pastRateRankingList[static_cast<std::size_t>(nodeNum)]) {
        CheckPastSeasonRanking(nodeNum);
        return;
    }
    MainManager::Loading(true, LoadingTimeOut);
    platform::Handle<OnlineRankingManager> self(this);
    RankingCommunication::GetRateRanking(
        checkDate.ToText(), RateRankingType,
        [self, nodeNum](std::shared_ptr<RateRankingJson> reply) {
            if (OnlineRankingManager* m = self.Get(); m && reply) {
                // Slots are only appended here, so the number checked before the call still fits
                // when the reply arrives.
                m->pastRateRankingList[static_cast<std::size_t>(nodeNum)] = reply->rateRankingDtoList;
                m->pastRankingUserData[static_cast<std::size_t>(nodeNum)] = reply->userData;
                m->CheckPastSeasonRanking(nodeNum);
            }
            MainManager::Loading(false, 0.0f);
        },
        [self] {
            if (OnlineRankingManager* m = self.Get()) m->ShowCommunicationFailure();
            MainManager::Loading(false, 0.0f);
        });
}

void OnlineRankingManager::CheckNowSeasonRanking() {
    RankingSet(nowRateRankingList, userDate, 1);
    SetShown(rankingContent, true);
    SetShown(pastContent, false);
}

// Expects a slot that is already filled; GetCheckPastRanking is the way in that fetches first. An
// unset slot would show no ranked rows.
void OnlineRankingManager::CheckPastSeasonRanking(int n) {
    if (n < 0 || n >= static_cast<int>(pastRateRankingList.size())) return;
    RankingSet(pastRateRankingList[static_cast<std::size_t>(n)], pastRankingUserData[static_cast<std::size_t>(n)], 1);
    SetShown(rankingContent, true);
    SetShown(pastContent, false);
}

// Only visibility changes, so the rows keep the ranking they were last filled with.
void OnlineRankingManager::CheckPastSeasonList() {
    SetShown(rankingContent, false);
    SetShown(pastContent, true);
}

void OnlineRankingManager::OfflineRankingMove() {
    if (MainManager* root = MainManager::Instance()) root->backSceneName = SceneName::OnlineRanking;
    SceneChange::FadeInOut(SceneName::Ranking);
}
