/*
 * Builds the form for each ranking request from the saved player data and the arguments, then
 * sends it through one shared helper that fixes the reply type and the address. Each public call
 * first checks for a stored player id and returns silently without one, so neither callback runs
 * and a caller must not wait for an answer. The callbacks are moved along to ServerCall, which
 * delivers the result.
 */
#include "server/RankingCommunication.h"

#include "data/SaveData.h"
#include "match/controller/GameController.h"
#include "platform/Services.h"
#include "server/ServerCall.h"
#include "server/Url.h"

namespace {

using ServerCall::Flag;
// Form values travel as text, so numbers are written out in decimal first.
std::string N(int value) { return ServerCall::Decimal(value); }

// Every ranking call names the player: without a stored generated id it is not sent.
bool NoUser() { return SaveData::SendHistoryCheck(); }

// The action becomes part of the address through QM::Url::Ranking, and T is the record the reply
// is decoded as.
template <typename T>
void Post(const char* action, const platform::FormFields& form, RankingCommunication::Success<T> success,
          RankingCommunication::Failure failure) {
    ServerCall::Post<T>(QM::Url::Ranking(action), form, std::move(success), std::move(failure));
}

}  // namespace

void RankingCommunication::RackingCheck(bool secret, Success<RankingJson2> success, Failure failure) {
    if (NoUser()) return;
    // The action text is what the server sees, so it stays as it is even if the method is renamed.
    Post<RankingJson2>("RankingCheck2",
                       {{"generate_id", SaveData::GenerateId()},
                        {"password", SaveData::RankingPassword()},
                        {"secret", Flag(secret)}},
                       std::move(success), std::move(failure));
}

void RankingCommunication::RankingPointAd(int get_point, Success<QM3::Mvc::Core::MessagePackObjectBase> success,
                                          Failure failure) {
    // The player check comes before the debug check, so without an id nothing is sent in either
    // mode.
    if (NoUser()) return;
    // The game's one debug switch (off in the product): a debug run posts no points.
    if (get_point > 0 && GameController::IsDebug) return;
    // In a debug run only 0 or negative points get this far: 50 returns above, while 0 is posted
    // with the debug flag set. In a normal run every amount is posted.
    Post<QM3::Mvc::Core::MessagePackObjectBase>(
        "RankingPointAd",
        {{"generate_id", SaveData::GenerateId()},
         {"user_name", SaveData::UserName()},
         {"get_point", N(get_point)},
         {"password", SaveData::RankingPassword()},
         {"debug", Flag(GameController::IsDebug)},
         {"app_ver", platform::Services::Device().appVersion},
         {"platform", N(SaveData::PlatformID)}},
        std::move(success), std::move(failure));
}

void RankingCommunication::RateRewardCheck(Success<RateRankingRewardJson> success, Failure failure) {
    if (NoUser()) return;
    // The id alone identifies the player here; no password goes with it.
    Post<RateRankingRewardJson>("RateRewardCheck", {{"generate_id", SaveData::GenerateId()}}, std::move(success),
                                std::move(failure));
}

void RankingCommunication::GetRateRanking(const std::string& seaonSt, int getType, Success<RateRankingJson> success,
                                          Failure failure) {
    if (NoUser()) return;
    // The season is passed on as the text given, without a check, while the type is turned into
    // decimal text, so 2 is sent as "2".
    Post<RateRankingJson>("GetRateRanking",
                          {{"generate_id", SaveData::GenerateId()}, {"season", seaonSt}, {"type", N(getType)}},
                          std::move(success), std::move(failure));
}
