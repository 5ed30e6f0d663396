#pragma once

#include <string>
#include <vector>

#include "server/MessagePackObjectBase.h"
#include "server/ServerCall.h"
#include "server/content/PresentJson.h"

namespace QM {

// The calls of the server's Present controller: the presents still to take, the ones taken,
// and the claim. Sent with whatever generated id is given, even an empty one, and with no
// time-out; either callback may be empty.
class Present {
public:
    using Base = QM3::Mvc::Core::MessagePackObjectBase;

    void LoadPresentList(const std::string& generateId, ServerCall::Success<PresentJson> success = {},
                         ServerCall::Failure failure = {});
    void LoadPresentHistoryList(const std::string& generateId, ServerCall::Success<PresentJson> success = {},
                                ServerCall::Failure failure = {});
    // "presentId": the ids in decimal joined by ",".
    void GetPresent(const std::string& generateId, const std::vector<int>& presentIds,
                    ServerCall::Success<Base> success = {}, ServerCall::Failure failure = {});
    void GetPresent(const std::string& generateId, int presentId, ServerCall::Success<Base> success = {},
                    ServerCall::Failure failure = {});
    // The claim of one present with the server's refusal told apart: `refused` runs when the
    // server answered with an error text (it keeps no claim of that present for this player),
    // `failure` on any other failure, after which the claim may or may not have been kept.
    void GetPresent(const std::string& generateId, int presentId, ServerCall::Success<Base> success,
                    ServerCall::Failure failure, ServerCall::Failure refused);

    static std::string JoinIds(const std::vector<int>& presentIds);
};

}  // namespace QM
