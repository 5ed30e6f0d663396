#pragma once

#include <functional>
#include <memory>
#include <string>

#include "server/MessagePackObjectBase.h"
#include "server/RankingJson2.h"
#include "server/RateRankingJson.h"
#include "server/RateRankingRewardJson.h"

// The calls of the server's Ranking controller: posting ranking points (0 points registers the
// current name and ranking password), the point rankings among all players or among those who
// share the password, the season reward of the rate ranking, and the rate ranking itself.
// Without a stored generated id nothing is sent and neither callback runs.
class RankingCommunication {
public:
    template <typename T>
    using Success = std::function<void(std::shared_ptr<T>)>;
    using Failure = std::function<void()>;

    // secret: among the players who share the stored ranking password, else among all.
    static void RackingCheck(bool secret, Success<RankingJson2> success = {}, Failure failure = {});
    // Points above 0 are not posted while the debug switch is on; 0 points always are.
    static void RankingPointAd(int get_point, Success<QM3::Mvc::Core::MessagePackObjectBase> success = {},
                               Failure failure = {});
    static void RateRewardCheck(Success<RateRankingRewardJson> success = {}, Failure failure = {});
    // seaonSt: the season text, sent as it is; getType: the kind of rate ranking.
    static void GetRateRanking(const std::string& seaonSt, int getType, Success<RateRankingJson> success = {},
                               Failure failure = {});
};
