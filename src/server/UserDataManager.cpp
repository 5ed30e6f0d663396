/*
 * Posts the two login-bonus requests with the same form, built from the save data at each call, so
 * it carries the id and diamond count of that moment.
 */
#include "server/UserDataManager.h"

#include "data/SaveData.h"
#include "server/Url.h"

namespace QM {

namespace {

// The key is "generate_id" here, while User::Login posts "generateId".
platform::FormFields PlayerForm() {
    return {{"generate_id", SaveData::GenerateId()}, {"diamond", ServerCall::Decimal(SaveData::Diamond())}};
}

}  // namespace

void UserDataManager::Login(ServerCall::Success<UserJson> success, ServerCall::Failure failure) {
    ServerCall::Post<UserJson>(Url::UserData("Login"), PlayerForm(), std::move(success), std::move(failure));
}

void UserDataManager::LoginGetSend(ServerCall::Success<UserJson> success, ServerCall::Failure failure) {
    ServerCall::Post<UserJson>(Url::UserData("LoginGetSend"), PlayerForm(), std::move(success), std::move(failure));
}

}  // namespace QM
