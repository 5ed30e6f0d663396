#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "server/account/TakeoverJson.h"

namespace QM {

// The older account-move client, kept beside the current one and used only by its sample
// screen: the same actions and stored uid and ID, without the save version and the backup.
class Takeover {
public:
    using Reply = std::shared_ptr<TakeoverJson>;
    using ReplyAction = std::function<void(Reply)>;
    using BoolAction = std::function<void(bool)>;
    using Action = std::function<void()>;

    Takeover(Action noUid, ReplyAction matchUid, ReplyAction mismatchUid, Action failure);

    void InsertData(std::string_view generateId, std::string_view name, std::string_view password, std::string_view data,
                    ReplyAction success = {}, Action failure = {}, ReplyAction exists = {});
    void LoadData(ReplyAction success = {}, Action failure = {});
    void TransferData(std::string_view generateId, std::string_view name, std::string_view password,
                      ReplyAction success = {}, Action failure = {});
    void CheckName(std::string_view name, BoolAction success = {}, Action failure = {});
    void CheckPassword(std::string_view password, BoolAction success = {}, Action failure = {});
    void UpdateData(std::string_view data, ReplyAction success = {}, Action failure = {});
    // Sends the current ID as "name" (the current client sends "Name").
    void UpdateName(std::string_view password, std::string_view newName, ReplyAction success = {}, Action failure = {});
    void UpdatePassword(std::string_view password, std::string_view newPassword, ReplyAction success = {},
                        Action failure = {});

private:
    std::shared_ptr<ReplyAction> mismatchUid_;
};

}  // namespace QM
