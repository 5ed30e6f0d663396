/*
 * Registers a player, logs in and reports a referrer, keeping the generated id in the local store
 * between calls. Register writes the id from the reply, and Login and UpdateUserReferrer read it
 * back when they build their forms, so registration has to come first. Callbacks are optional, and
 * the reply handlers own what they need instead of pointing back to the client.
 */
#include "server/MvcUser.h"

#include "platform/Log.h"
#include "platform/Services.h"
#include "server/WebRequestExtensions.h"

namespace QM3::Mvc::User {

namespace {

using Core::WebRequestExtensions;

void StoreId(const std::string& key, const std::string& id) {
    auto& store = platform::Services::Store();
    if (id.empty()) {
        store.DeleteKey(key);
    } else {
        store.SetString(key, id);
    }
    // Saving after both branches makes a deletion as lasting as a new id.
    store.Save();
}

// A failure the caller did not ask to hear about ends here.
WebRequestExtensions::Failure PassOn(User::Failure failure) {
    // The wrapper can always be called, whereas calling an empty std::function throws.
    return [failure = std::move(failure)](const platform::HttpResponse* request) {
        if (failure) failure(request);
    };
}

}  // namespace

User::User(const std::string& url, std::string generateIdKey) : url_(url + "/User"), generateIdKey_(std::move(generateIdKey)) {}

std::string User::GenerateId() const { return platform::Services::Store().GetString(GenerateIdKey()); }

void User::SetGenerateId(const std::string& id) { StoreId(GenerateIdKey(), id); }

void User::Register(Success success, Failure failure, int timeout) {
    const auto& device = platform::Services::Device();
    const platform::FormFields form = {
        {"language", device.systemLanguage}, {"app_ver", device.appVersion}, {"model", device.deviceModel}};
    // The reply may outlive this object: it keeps the key, not the object.
    auto onReply = [key = GenerateIdKey(), success = std::move(success)](std::shared_ptr<UserMpo> reply) {
        // A reply without a user or an id ends in a log line: the stored id stays untouched and
        // neither callback runs.
        if (!reply->User) {
            platform::Log::Error("ユーザーデータが取得できませんでした");
            return;
        }
        // A nil id and an empty one are treated alike; passing either to StoreId would delete the
        // key.
        const std::string id = reply->User->generateId.value_or("");
        if (id.empty()) {
            platform::Log::Error("generate_idが取得できませんでした");
            return;
        }
        // Storing comes before the callback, so a success handler can call Login at once and send
        // the new id.
        StoreId(key, id);
        if (success) success(reply);
    };
    WebRequestExtensions::SendWebRequest<UserMpo>(Url() + "/Register", form, onReply, PassOn(std::move(failure)), timeout);
}

void User::Login(Success success, Failure failure, int timeout) {
    const auto& device = platform::Services::Device();
    // The id is read when the form is built, so a later SetGenerateId does not change a request
    // already made.
    const platform::FormFields form = {
        {"generate_id", GenerateId()}, {"app_ver", device.appVersion}, {"model", device.deviceModel}};
    auto onReply = [success = std::move(success)](std::shared_ptr<UserMpo> reply) {
        if (success) success(reply);
    };
    WebRequestExtensions::SendWebRequest<UserMpo>(Url() + "/Login", form, onReply, PassOn(std::move(failure)), timeout);
}

void User::UpdateUserReferrer(const std::string& referrer) {
    WebRequestExtensions::SendWebRequest<Core::MessagePackObjectBase>(
        Url() + "/UpdateUserReferrer", platform::FormFields{{"generate_id", GenerateId()}, {"referrer", referrer}});
}

}  // namespace QM3::Mvc::User
