/*
 * Keeps the player's id in the device store and a memory copy, and posts the registration and
 * login forms. The id goes from the store through GenerateId into the login form, and from the
 * registration reply through StoreGenerateId back into the store. Both directions also add it to a
 * process-wide list under a mutex.
 */
#include "server/User.h"

#include <algorithm>
#include <mutex>

#include "platform/Log.h"
#include "platform/Services.h"
#include "server/Url.h"
#include "server/WebRequestExtensions.h"

namespace QM {

namespace {

using QM3::Mvc::Core::WebRequestExtensions;

std::mutex g_seenMutex;
std::vector<std::string> g_seen;

// An empty id is kept as an absent key. The memory copy is assigned last from a fresh string, so
// id may be a view of that very copy.
void StoreGenerateId(std::string& memoryCopy, std::string_view id) {
    User::NoteSeenGenerateId(id);
    auto& store = platform::Services::Store();
    if (id.empty()) {
        store.DeleteKey(User::GenerateIdKey);
    } else {
        store.SetString(User::GenerateIdKey, id);
    }
    store.Save();
    memoryCopy = std::string(id);
}

// The wrapper itself is never empty, so the sender's own check passes; the caller's function must
// be tested here, because calling an empty std::function throws.
WebRequestExtensions::Failure Forward(User::FailureAction failure) {
    return [failure = std::move(failure)](const platform::HttpResponse*) {
        if (failure) failure();
    };
}

}  // namespace

User::User() : generateIdSub_(std::make_shared<std::string>()) {}

std::string User::GenerateId() {
    *generateIdSub_ = platform::Services::Store().GetString(GenerateIdKey);
    NoteSeenGenerateId(*generateIdSub_);
    return *generateIdSub_;
}

// The search keeps the list free of duplicates, since each GenerateId() call notes the id again:
// "a", "b", "a" leaves two entries.
void User::NoteSeenGenerateId(std::string_view id) {
    if (id.empty()) return;
    std::lock_guard lock(g_seenMutex);
    if (std::find(g_seen.begin(), g_seen.end(), id) == g_seen.end()) g_seen.emplace_back(id);
}

// Returns a copy made under the lock, so the caller can walk it without holding the mutex.
std::vector<std::string> User::SeenGenerateIds() {
    std::lock_guard lock(g_seenMutex);
    return g_seen;
}

void User::SetGenerateId(std::string_view id) { StoreGenerateId(*generateIdSub_, id); }

void User::Register(SuccessAction success, FailureAction failure) {
    const auto& device = platform::Services::Device();
    const platform::FormFields form = {
        {"language", device.systemLanguage},
        {"appVer", device.appVersion},
        {"model", device.deviceModel},
    };
    // The handler captures this pointer instead of the User, so the string stays alive until the
    // reply has been handled.
    auto memoryCopy = generateIdSub_;
    auto onReply = [memoryCopy, success, failure](std::shared_ptr<UserJson> reply) {
        // Without a user record there is no id to keep. Reported as a failure, so the caller
        // that waits for an answer (start-up moves on to the title) is never left waiting.
        if (!reply->user) {
            platform::Log::Error("QM.User.Register: the reply has no user record");
            if (failure) failure();
            return;
        }
        // Stored before success runs, so the callback already reads the new id. A record without
        // an id counts as empty and deletes the key.
        StoreGenerateId(*memoryCopy, reply->user->generateId.value_or(""));
        if (success) success(reply);
    };
    WebRequestExtensions::SendWebRequest<UserJson>(Url::User("Register"), form, onReply, Forward(failure), 0);
}

// The id is read from the store again for each login, which also refreshes the memory copy. Unlike
// Register, the reply is passed on without a check for a user record, so the callback must test
// it.
void User::Login(SuccessAction success, FailureAction failure) {
    const auto& device = platform::Services::Device();
    const platform::FormFields form = {
        {"generateId", GenerateId()},
        {"appVer", device.appVersion},
        {"model", device.deviceModel},
    };
    auto onReply = [success](std::shared_ptr<UserJson> reply) {
        if (success) success(reply);
    };
    WebRequestExtensions::SendWebRequest<UserJson>(Url::User("Login"), form, onReply, Forward(failure), 0);
}

}  // namespace QM
