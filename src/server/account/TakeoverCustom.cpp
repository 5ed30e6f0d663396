/*
 * Sends the account requests and owns the two store keys that hold the account's uid and ID. Each
 * request method fills a form, posts it and handles the reply in a callback. Where a uid mismatch
 * is tested, that comes before anything is stored or reported; requests that create or fetch an
 * account by ID write the returned pair to the store before success runs. The static accessors
 * need no instance, so the dialogs and the older client share the same keys.
 */
#include "server/account/TakeoverCustom.h"

#include "data/SaveData.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "server/Url.h"
#include "server/User.h"
#include "server/WebRequestExtensions.h"
#include "server/account/AccountReplies.h"
#include "server/account/UserSaveData.h"

namespace QM {

namespace {

using QM3::Mvc::Core::MessagePackObjectBase;
using Reply = TakeoverCustom::Reply;

std::string Version() { return std::to_string(SaveData::SaveDataVer); }

bool Mismatch(const Reply& reply, const std::shared_ptr<TakeoverCustom::ReplyAction>& handler) {
    return account_replies::Mismatch(reply, handler);
}

void Post(std::string_view action, const platform::FormFields& form, TakeoverCustom::ReplyAction onReply,
          TakeoverCustom::Action failure) {
    account_replies::Post<TakeoverCustomJson>(Url::Takeover(action), form, std::move(onReply), std::move(failure));
}

bool StoreAccount(const Reply& reply, std::string_view action) {
    return account_replies::StoreAccount(reply, "TakeoverCustom." + std::string(action), TakeoverCustom::SetUid,
                                         TakeoverCustom::SetName);
}

// Tests the key first, so an absent value comes back as none and is not confused with an empty
// text.
std::optional<std::string> ReadKey(const char* key) {
    auto& store = platform::Services::Store();
    if (!store.HasKey(key)) return std::nullopt;
    return store.GetString(key);
}

void WriteKey(const char* key, std::optional<std::string_view> value) {
    auto& store = platform::Services::Store();
    // None and empty are treated alike, so an empty text is not stored. After SetUid("42") and
    // then SetUid(""), Uid() gives none, and a new client would call noUid rather than ask the
    // server.
    if (!value || value->empty()) {
        store.DeleteKey(key);
        return;
    }
    store.SetString(key, *value);
    // The flush is per key: SetUid followed by SetName saves twice. Code that has to replace
    // several keys in one save writes to the store itself, as SaveDataReception::Complete does.
    store.Save();
}

}  // namespace

std::optional<std::string> TakeoverCustom::Uid() { return ReadKey(UidKey); }
void TakeoverCustom::SetUid(std::optional<std::string_view> uid) { WriteKey(UidKey, uid); }
std::optional<std::string> TakeoverCustom::Name() { return ReadKey(NameKey); }
void TakeoverCustom::SetName(std::optional<std::string_view> name) { WriteKey(NameKey, name); }

bool TakeoverCustom::MismatchUid(const Reply& reply) const { return Mismatch(reply, mismatchUid_); }

TakeoverCustom::TakeoverCustom(Action noUid, ReplyAction matchUid, ReplyAction mismatchUid, Action failure)
    : mismatchUid_(std::make_shared<ReplyAction>(std::move(mismatchUid))) {
    const auto uid = Uid();
    if (!uid) {
        if (noUid) noUid();
        return;
    }
    auto handler = mismatchUid_;
    Post("LoadFromUid", {{"uid", *uid}},
         [handler, matchUid = std::move(matchUid), failure](const Reply& reply) {
             // The mismatch test comes first: a rejected uid reaches its handler with the keys
             // untouched, and neither failure nor matchUid is called.
             if (Mismatch(reply, handler)) return;
             if (!StoreAccount(reply, "LoadFromUid")) {
                 if (failure) failure();
                 return;
             }
             if (matchUid) matchUid(reply);
         },
         failure);
}

void TakeoverCustom::InsertData(std::string_view generateId, std::string_view name, std::string_view password,
                                std::string_view data, ReplyAction success, Action failure, ReplyAction exists) {
    const platform::FormFields form = {{"generateId", std::string(generateId)}, {"name", std::string(name)},
                                       {"password", std::string(password)}, {"data", std::string(data)},
                                       {"savedata_ver", Version()}};
    Post("InsertData", form,
         [success = std::move(success), failure, exists = std::move(exists)](const Reply& reply) {
             // A taken ID is an answered request but still counts as a failure: exists runs, then
             // failure, each in its own guarded call, and the stored uid and ID are not touched.
             if (reply->exists) {
                 platform::Log::Error("InsertData : 同じ名前のデータが既に存在します");
                 account_replies::Guarded([&] {
                     if (exists) exists(reply);
                 });
                 account_replies::Guarded([&] {
                     if (failure) failure();
                 });
                 return;
             }
             if (!StoreAccount(reply, "InsertData")) {
                 if (failure) failure();
                 return;
             }
             if (success) success(reply);
         },
         failure);
}

void TakeoverCustom::LoadData(ReplyAction success, Action failure) {
    auto handler = mismatchUid_;
    // Without a stored uid this sends an empty one rather than skipping the request as the
    // constructor does. The reply is passed on without storing its account again.
    Post("LoadFromUid", {{"uid", Uid().value_or("")}},
         [handler, success = std::move(success)](const Reply& reply) {
             if (Mismatch(reply, handler)) return;
             if (success) success(reply);
         },
         std::move(failure));
}

void TakeoverCustom::TransferData(std::string_view generateId, std::string_view name, std::string_view password,
                                  ReplyAction success, Action failure) {
    const platform::FormFields form = {{"generateId", std::string(generateId)}, {"name", std::string(name)},
                                       {"password", std::string(password)}, {"savedata_ver", Version()}};
    Post("LoadFromNameAndPassword", form,
         [success = std::move(success), failure](const Reply& reply) {
             // The store takes over the received account before success runs. A caller that may
             // still turn the save down has to keep the old uid and ID from before this call and
             // put them back.
             if (!StoreAccount(reply, "LoadFromNameAndPassword")) {
                 if (failure) failure();
                 return;
             }
             if (success) success(reply);
         },
         failure);
}

void TakeoverCustom::CheckName(std::string_view name, BoolAction success, Action failure) {
    Post("CheckName", {{"name", std::string(name)}},
         [success = std::move(success)](const Reply& reply) {
             // exists is passed on unjudged: true suits a transfer, which needs a registered ID,
             // but would rule that ID out for a new registration.
             if (success) success(reply->exists);
         },
         std::move(failure));
}

void TakeoverCustom::CheckPassword(std::string_view password, BoolAction success, Action failure) {
    Post("CheckPassword", {{"uid", Uid().value_or("")}, {"password", std::string(password)}},
         [success = std::move(success)](const Reply& reply) {
             if (success) success(reply->isPassword);
         },
         std::move(failure));
}

void TakeoverCustom::UpdateData(std::string_view data, ReplyAction success, Action failure) {
    // The ID goes out as "name" here but as "Name" in UpdateName and UpdatePassword.
    const platform::FormFields form = {{"uid", Uid().value_or("")}, {"name", Name().value_or("")},
                                       {"data", std::string(data)}, {"savedata_ver", Version()}};
    auto handler = mismatchUid_;
    Post("UpdateData", form,
         [handler, success = std::move(success)](const Reply& reply) {
             // After a mismatch neither success nor failure runs; the handler's call is the only
             // sign the caller gets.
             if (Mismatch(reply, handler)) return;
             if (success) success(reply);
         },
         std::move(failure));
}

void TakeoverCustom::UpdateName(std::string_view password, std::string_view newName, ReplyAction success,
                                Action failure) {
    const platform::FormFields form = {{"uid", Uid().value_or("")}, {"Name", Name().value_or("")},
                                       {"password", std::string(password)}, {"newName", std::string(newName)}};
    auto handler = mismatchUid_;
    Post("UpdateName", form,
         [handler, success = std::move(success), failure](const Reply& reply) {
             if (Mismatch(reply, handler)) return;
             // The new ID is taken from the record, not from newName, so without a record there is
             // nothing to store and the old ID stays.
             if (!reply->takeover) {
                 platform::Log::Error("TakeoverCustom.UpdateName: the reply has no account record");
                 if (failure) failure();
                 return;
             }
             SetName(reply->takeover->name.value_or(""));
             if (success) success(reply);
         },
         failure);
}

void TakeoverCustom::UpdatePassword(std::string_view password, std::string_view newPassword, ReplyAction success,
                                    Action failure) {
    const platform::FormFields form = {{"uid", Uid().value_or("")}, {"Name", Name().value_or("")},
                                       {"password", std::string(password)}, {"newPassword", std::string(newPassword)}};
    auto handler = mismatchUid_;
    // Nothing is stored on success: only the uid and ID are kept on the device, and a new password
    // changes neither.
    Post("UpdatePassword", form,
         [handler, success = std::move(success)](const Reply& reply) {
             if (Mismatch(reply, handler)) return;
             if (success) success(reply);
         },
         std::move(failure));
}

void TakeoverCustom::SaveBeforeTakeOver(BaseAction success, Action failure) {
    // Has to run while userSaveData is still this device's own; Complete later points it at the
    // received save.
    auto& saved = *UsedUserSaveData::Instance().userSaveData;
    saved.Save();
    // The generated id as the application root's user object reads it (from the store).
    const platform::FormFields form = {{"generate_id", User().GenerateId()}, {"data", saved.ToJSON()},
                                       {"savedata_ver", Version()}};
    // The reply goes to success as it is: there is no mismatch test, and the stored uid and ID
    // stay as they were.
    account_replies::Post<MessagePackObjectBase>(Url::Takeover("SaveBeforeTakeOver"), form, std::move(success),
                                                 std::move(failure));
}

}  // namespace QM
