#include "server/content/Present.h"

#include "server/Url.h"

namespace QM {

void Present::LoadPresentList(const std::string& generateId, ServerCall::Success<PresentJson> success,
                              ServerCall::Failure failure) {
    ServerCall::Post<PresentJson>(Url::Present("LoadPresentList"), {{"generateId", generateId}}, std::move(success),
                                  std::move(failure));
}

void Present::LoadPresentHistoryList(const std::string& generateId, ServerCall::Success<PresentJson> success,
                                     ServerCall::Failure failure) {
    ServerCall::Post<PresentJson>(Url::Present("LoadPresentHistoryList"), {{"generateId", generateId}},
                                  std::move(success), std::move(failure));
}

std::string Present::JoinIds(const std::vector<int>& presentIds) {
    std::string text;
    for (std::size_t i = 0; i < presentIds.size(); ++i) {
        if (i > 0) text += ",";
        text += ServerCall::Decimal(presentIds[i]);
    }
    return text;
}

void Present::GetPresent(const std::string& generateId, const std::vector<int>& presentIds,
                         ServerCall::Success<Base> success, ServerCall::Failure failure) {
    ServerCall::Post<Base>(Url::Present("GetPresent"), {{"generateId", generateId}, {"presentId", JoinIds(presentIds)}},
                           std::move(success), std::move(failure));
}

void Present::GetPresent(const std::string& generateId, int presentId, ServerCall::Success<Base> success,
                         ServerCall::Failure failure) {
    GetPresent(generateId, std::vector<int>{presentId}, std::move(success), std::move(failure));
}

}  // namespace QM
