/*
 * Sends the player's online life requests to the server. The three public calls each name an
 * action and add the player's generate_id, and Send does the rest: it builds the address and posts
 * the form, or hands both to a transport set through SetTransport. An empty transport means the
 * real server call.
 */
#include "online/lobby/OnlineUser.h"

#include <utility>

#include "data/SaveData.h"
#include "platform/StaticState.h"
#include "server/ServerCall.h"
#include "server/Url.h"

namespace {

OnlineUser::Transport& CurrentTransport() {
    static OnlineUser::Transport transport;
    return transport;
}

const bool g_registered = platform::StaticState::Register([] { CurrentTransport() = nullptr; });

}  // namespace

void OnlineUser::SetTransport(Transport transport) { CurrentTransport() = std::move(transport); }

void OnlineUser::Send(const char* action, platform::FormFields form, Success success, Failure failure) {
    // While this check holds, nothing is sent and neither callback runs, so a caller must not wait
    // for an answer.
    if (SaveData::SendHistoryCheck()) return;
    const std::string url = QM::Url::OnlineUser(action);
    if (const Transport& transport = CurrentTransport()) {
        transport(url, form, std::move(success), std::move(failure));
        return;
    }
    ServerCall::Post<OnlineUserJson>(url, form, std::move(success), std::move(failure));
}

void OnlineUser::GetOnlineUserData(Success success, Failure failure) {
    Send("GetOnlineUserData", {{"generate_id", SaveData::GenerateId()}}, std::move(success), std::move(failure));
}

void OnlineUser::MaxRecoveryLife(Success success, Failure failure) {
    Send("MaxRecoveryLife", {{"generate_id", SaveData::GenerateId()}}, std::move(success), std::move(failure));
}

void OnlineUser::AddRecoveryLife(int recoveryValue, Success success, Failure failure) {
    Send("AddRecoveryLife",
         {{"generate_id", SaveData::GenerateId()}, {"recoveryValue", ServerCall::Decimal(recoveryValue)}},
         std::move(success), std::move(failure));
}
