/*
 * Posts the present list queries and the claims as forms that carry the caller's generated id, and
 * hands the decoded reply to the caller's callbacks. The plain calls go through ServerCall::Post.
 * The claim that tells a refusal apart calls SendWebRequest itself, because it has to look into
 * the response, which the argument-free failure callback does not pass on. Every claim builds its
 * id field with JoinIds, and no state is kept between calls.
 */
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

// Commas go only between ids: {3, 7, 12} gives "3,7,12", a single id gives its digits alone, and
// an empty list gives an empty text.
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
    // Naming the vector type selects the list overload, so one id is sent in the same form as
    // several.
    GetPresent(generateId, std::vector<int>{presentId}, std::move(success), std::move(failure));
}

void Present::GetPresent(const std::string& generateId, int presentId, ServerCall::Success<Base> success,
                         ServerCall::Failure failure, ServerCall::Failure refused) {
    QM3::Mvc::Core::WebRequestExtensions::SendWebRequest<Base>(
        Url::Present("GetPresent"), {{"generateId", generateId}, {"presentId", JoinIds({presentId})}},
        [success = std::move(success)](std::shared_ptr<Base> reply) {
            if (success) success(std::move(reply));
        },
        [failure = std::move(failure), refused = std::move(refused)](const platform::HttpResponse* response) {
            // A reply that decodes with an error text is the server's own answer; anything
            // else (no reply, an HTTP error, bytes that are no reply) leaves it open.
            bool answered = false;
            if (response && !response->Failed()) {
                try {
                    const auto reply = MessagePack::MessagePackSerializer::Deserialize<std::shared_ptr<Base>>(response->body);
                    // A body that decodes as a success does not count as a refusal, so it ends in
                    // `failure` like an unreadable one.
                    answered = reply && !reply->IsSuccess();
                } catch (const std::exception&) {
                }
            }
            // At most one callback runs. A refusal with an empty `refused` stays silent instead of
            // falling back to `failure`, which would tell the caller that the outcome is open.
            if (answered && refused) refused();
            else if (!answered && failure) failure();
        },
        0);
}

}  // namespace QM
