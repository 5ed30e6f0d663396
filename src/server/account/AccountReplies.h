#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "server/WebRequestExtensions.h"

// The account-move calls' shared way of posting: no time-out, the reply decoded as T, and a
// failure callback without arguments.
namespace QM::account_replies {

template <typename T>
void Post(std::string url, const platform::FormFields& form, std::function<void(std::shared_ptr<T>)> onReply,
          std::function<void()> failure) {
    QM3::Mvc::Core::WebRequestExtensions::Failure onFailure;
    if (failure)
        onFailure = [failure = std::move(failure)](const platform::HttpResponse*) { failure(); };
    QM3::Mvc::Core::WebRequestExtensions::SendWebRequest<T>(std::move(url), form, std::move(onReply),
                                                            std::move(onFailure), 0);
}

// Runs a callback, catching and logging whatever it throws.
template <typename F>
void Guarded(F&& callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        platform::Log::Error(e.what());
    } catch (...) {
        platform::Log::Error("a callback failed");
    }
}

// The mismatch test of both account-move clients: only a reply in which the server said the
// uid is unknown (position 3 sent and false) counts, and only when there is a handler. A
// handler that throws leaves the reply to be handled as for a known uid.
template <typename Reply>
bool Mismatch(const std::shared_ptr<Reply>& reply,
              const std::shared_ptr<std::function<void(std::shared_ptr<Reply>)>>& handler) {
    if (!reply || !reply->isUid.has_value() || *reply->isUid || !handler || !*handler) return false;
    platform::Log::Info("サーバーにUidが存在しませんでした");
    try {
        (*handler)(reply);
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("the mismatch handler failed: ") + e.what());
        return false;
    }
    return true;
}

// Stores the reply's account uid and ID (the store keys both clients share); false, with an
// error line naming `where`, when the reply has no account record.
template <typename Reply, typename SetUid, typename SetName>
bool StoreAccount(const std::shared_ptr<Reply>& reply, const std::string& where, SetUid setUid, SetName setName) {
    if (!reply->takeover) {
        platform::Log::Error(where + ": the reply has no account record");
        return false;
    }
    setUid(reply->takeover->uid.value_or(""));
    setName(reply->takeover->name.value_or(""));
    return true;
}

}  // namespace QM::account_replies
