/*
 * Sends account requests to the server and keeps the stored uid and ID in step with the replies.
 * Each method builds a form and hands it to Post together with a reply handler. Checked and Stored
 * wrap such handlers: the first diverts replies that reject the stored uid, the second writes the
 * reply's account before success runs. The uid and ID are reached through TakeoverCustom's
 * accessors, so both clients see the same account.
 */
#include "server/account/Takeover.h"

#include "platform/Log.h"
#include "server/Url.h"
#include "server/account/AccountReplies.h"
#include "server/account/TakeoverCustom.h"

namespace QM {

namespace {

using Reply = Takeover::Reply;
using Handler = std::shared_ptr<Takeover::ReplyAction>;

// A missing uid becomes an empty text, so LoadData or UpdateData still sends its request when no
// account is stored.
std::string StoredUid() { return TakeoverCustom::Uid().value_or(""); }
std::string StoredName() { return TakeoverCustom::Name().value_or(""); }

void Post(std::string_view action, const platform::FormFields& form, Takeover::ReplyAction onReply, Takeover::Action failure) {
    account_replies::Post<TakeoverJson>(Url::Takeover(action), form, std::move(onReply), std::move(failure));
}

bool Store(const Reply& reply, std::string_view action) {
    return account_replies::StoreAccount(reply, "Takeover." + std::string(action), TakeoverCustom::SetUid,
                                         TakeoverCustom::SetName);
}

// Success after the mismatch test.
Takeover::ReplyAction Checked(const Handler& handler, Takeover::ReplyAction success) {
    // The handler is held by shared pointer, so a reply can still call it after the client is
    // gone.
    return [handler, success = std::move(success)](const Reply& reply) {
        if (account_replies::Mismatch(reply, handler)) return;
        if (success) success(reply);
    };
}

// Success after storing the reply's account.
Takeover::ReplyAction Stored(std::string_view action, Takeover::ReplyAction success, Takeover::Action failure) {
    // The action name is copied into a string because the view may no longer be valid when the
    // reply arrives. When Store returns false, failure runs in place of success.
    return [where = std::string(action), success = std::move(success), failure = std::move(failure)](const Reply& reply) {
        if (!Store(reply, where)) {
            if (failure) failure();
            return;
        }
        if (success) success(reply);
    };
}

}  // namespace

Takeover::Takeover(Action noUid, ReplyAction matchUid, ReplyAction mismatchUid, Action failure)
    : mismatchUid_(std::make_shared<ReplyAction>(std::move(mismatchUid))) {
    // With no uid stored nothing is sent, and noUid runs inside the constructor, before the caller
    // has the finished object.
    if (!TakeoverCustom::Uid()) {
        if (noUid) noUid();
        return;
    }
    // Checked is the outer wrapper, so a reply diverted by the uid test does not reach Store and
    // the keys stay as they were.
    Post("LoadFromUid", {{"uid", StoredUid()}}, Checked(mismatchUid_, Stored("LoadFromUid", std::move(matchUid), failure)),
         failure);
}

void Takeover::InsertData(std::string_view generateId, std::string_view name, std::string_view password,
                          std::string_view data, ReplyAction success, Action failure, ReplyAction exists) {
    const platform::FormFields form = {{"generateId", std::string(generateId)}, {"name", std::string(name)},
                                       {"password", std::string(password)}, {"data", std::string(data)}};
    // InsertData and TransferData send no uid, so their replies skip the mismatch test.
    auto stored = Stored("InsertData", std::move(success), failure);
    Post("InsertData", form,
         [stored, failure, exists = std::move(exists)](const Reply& reply) {
             // A taken ID leaves the stored account alone and calls exists and then failure; a
             // caller that passes both gets both calls.
             if (!reply->exists) {
                 stored(reply);
                 return;
             }
             platform::Log::Error("InsertData : 同じ名前のデータが既に存在します");
             account_replies::Guarded([&] {
                 if (exists) exists(reply);
             });
             account_replies::Guarded([&] {
                 if (failure) failure();
             });
         },
         failure);
}

void Takeover::LoadData(ReplyAction success, Action failure) {
    // Same action as in the constructor, but the reply's account is not stored again.
    Post("LoadFromUid", {{"uid", StoredUid()}}, Checked(mismatchUid_, std::move(success)), std::move(failure));
}

void Takeover::TransferData(std::string_view generateId, std::string_view name, std::string_view password,
                            ReplyAction success, Action failure) {
    const platform::FormFields form = {{"generateId", std::string(generateId)}, {"name", std::string(name)},
                                       {"password", std::string(password)}};
    // failure is passed twice: once for a reply whose account cannot be stored, once for the
    // request itself.
    Post("LoadFromNameAndPassword", form, Stored("LoadFromNameAndPassword", std::move(success), failure), failure);
}

void Takeover::CheckName(std::string_view name, BoolAction success, Action failure) {
    Post("CheckName", {{"name", std::string(name)}},
         [success = std::move(success)](const Reply& reply) {
             if (success) success(reply->exists);
         },
         std::move(failure));
}

void Takeover::CheckPassword(std::string_view password, BoolAction success, Action failure) {
    Post("CheckPassword", {{"uid", StoredUid()}, {"password", std::string(password)}},
         [success = std::move(success)](const Reply& reply) {
             if (success) success(reply->isPassword);
         },
         std::move(failure));
}

void Takeover::UpdateData(std::string_view data, ReplyAction success, Action failure) {
    Post("UpdateData", {{"uid", StoredUid()}, {"name", StoredName()}, {"data", std::string(data)}},
         Checked(mismatchUid_, std::move(success)), std::move(failure));
}

void Takeover::UpdateName(std::string_view password, std::string_view newName, ReplyAction success, Action failure) {
    const platform::FormFields form = {{"uid", StoredUid()}, {"name", StoredName()}, {"password", std::string(password)},
                                       {"newName", std::string(newName)}};
    auto storeName = [success = std::move(success), failure](const Reply& reply) {
        if (!reply->takeover) {
            platform::Log::Error("Takeover.UpdateName: the reply has no account record");
            if (failure) failure();
            return;
        }
        // A record without a name gives the empty text, and SetName then deletes the key instead
        // of storing it.
        TakeoverCustom::SetName(reply->takeover->name.value_or(""));
        if (success) success(reply);
    };
    Post("UpdateName", form, Checked(mismatchUid_, std::move(storeName)), failure);
}

void Takeover::UpdatePassword(std::string_view password, std::string_view newPassword, ReplyAction success,
                              Action failure) {
    // This form spells the ID field "Name", whereas UpdateData and UpdateName above send "name".
    const platform::FormFields form = {{"uid", StoredUid()}, {"Name", StoredName()}, {"password", std::string(password)},
                                       {"newPassword", std::string(newPassword)}};
    Post("UpdatePassword", form, Checked(mismatchUid_, std::move(success)), std::move(failure));
}

}  // namespace QM
