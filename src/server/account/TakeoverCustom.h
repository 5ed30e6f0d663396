#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "server/MessagePackObjectBase.h"
#include "server/account/TakeoverCustomJson.h"

namespace QM {

// The account-move client: every call of the server's Takeover controller. The account's uid
// and ID live in the store; the client holds only the handler it calls when the server says
// the stored uid is unknown. Every failure callback takes no argument and runs on a transport
// or HTTP failure, an undecodable reply, a non-empty error text, or a reply that lacks the
// account record where one is needed. Any callback may be empty.
class TakeoverCustom {
public:
    static constexpr const char* UidKey = "QM.Takeover.Uid";
    static constexpr const char* NameKey = "QM.Takeover.Name";

    using Reply = std::shared_ptr<TakeoverCustomJson>;
    using ReplyAction = std::function<void(Reply)>;
    using BoolAction = std::function<void(bool)>;
    using BaseAction = std::function<void(std::shared_ptr<QM3::Mvc::Core::MessagePackObjectBase>)>;
    using Action = std::function<void()>;

    // With a uid stored, asks the server about it ("LoadFromUid"): a known uid is stored again
    // from the reply and handed to matchUid. With none, calls noUid before returning.
    TakeoverCustom(Action noUid, ReplyAction matchUid, ReplyAction mismatchUid, Action failure);

    // The stored account uid and ID, none when absent. Setting none or the empty text deletes
    // the key without a flush; any other value is written and flushed at once.
    static std::optional<std::string> Uid();
    static void SetUid(std::optional<std::string_view> uid);
    static std::optional<std::string> Name();
    static void SetName(std::optional<std::string_view> name);

    void InsertData(std::string_view generateId, std::string_view name, std::string_view password, std::string_view data,
                    ReplyAction success = {}, Action failure = {}, ReplyAction exists = {});
    void LoadData(ReplyAction success = {}, Action failure = {});
    void TransferData(std::string_view generateId, std::string_view name, std::string_view password,
                      ReplyAction success = {}, Action failure = {});
    void CheckName(std::string_view name, BoolAction success = {}, Action failure = {});
    void CheckPassword(std::string_view password, BoolAction success = {}, Action failure = {});
    void UpdateData(std::string_view data, ReplyAction success = {}, Action failure = {});
    void UpdateName(std::string_view password, std::string_view newName, ReplyAction success = {}, Action failure = {});
    void UpdatePassword(std::string_view password, std::string_view newPassword, ReplyAction success = {},
                        Action failure = {});
    // Uploads this device's own save text under its generated id, before a received account
    // replaces it.
    void SaveBeforeTakeOver(BaseAction success = {}, Action failure = {});

    // True (after calling the handler) when the reply says the stored uid is unknown: the
    // server sent position 3 and it is false, and there is a handler.
    bool MismatchUid(const Reply& reply) const;

private:
    std::shared_ptr<ReplyAction> mismatchUid_;
};

}  // namespace QM
