/*
 * Asks the plug-in for the install referrer, stores the answer under the player's own keys and
 * posts it to the server. Initialize starts the chain; StoreAnswer hands the parsed values to a
 * callback, which posts them through a temporary client. The getters read the same prefixed keys
 * back from the store.
 */
#include "server/MvcInstallReferrer.h"

#include "platform/Services.h"
#include "server/InstallReferrer.h"
#include "server/WebRequestExtensions.h"

namespace QM3::Mvc::InstallReferrer {

namespace {
using Keys = QM::InstallReferrer;
}

InstallReferrer::InstallReferrer(const std::string& url, std::string generateId)
    : url_(url + "/InstallReferrer"), generateId_(std::move(generateId)) {}

std::string InstallReferrer::Referrer() const {
    return platform::Services::Store().GetString(KeyPrefix() + Keys::ReferrerKey);
}

std::int64_t InstallReferrer::Click() const {
    // A stored text that ParseInt64 cannot read counts as 0.
    return Keys::ParseInt64(platform::Services::Store().GetString(KeyPrefix() + Keys::ClickKey)).value_or(0);
}

std::int64_t InstallReferrer::Begin() const {
    return Keys::ParseInt64(platform::Services::Store().GetString(KeyPrefix() + Keys::BeginKey)).value_or(0);
}

void InstallReferrer::Initialize() {
    // The post goes to this object's address; the copies keep the answer independent of it.
    const std::string url = Url();
    const std::string id = GenerateId();
    Keys::Ask([url, id, prefix = KeyPrefix()](const std::string& answer) {
        // This callback borrows url and id by reference, so it must run before the enclosing one
        // ends.
        Keys::StoreAnswer(answer, prefix, [&](const std::string& referrer, std::int64_t click, std::int64_t begin) {
            // The constructor appends the suffix again, so it is cut off first:
            // "host/InstallReferrer" becomes "host" and is then rebuilt. An override of Url must
            // therefore keep that ending.
            InstallReferrer(url.substr(0, url.size() - std::string("/InstallReferrer").size()), id)
                .InsertInstallReferrer(referrer, click, begin);
        });
    });
}

void InstallReferrer::InsertInstallReferrer(const std::string& referrer, std::int64_t click, std::int64_t begin) {
    Core::WebRequestExtensions::SendWebRequest<Core::MessagePackObjectBase>(
        Url() + "/InsertInstallReferrer",
        platform::FormFields{{"generate_id", generateId_},
                             {"referrer", referrer},
                             {"click", std::to_string(click)},
                             {"begin", std::to_string(begin)}});
}

}  // namespace QM3::Mvc::InstallReferrer
