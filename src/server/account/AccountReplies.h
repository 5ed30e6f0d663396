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

}  // namespace QM::account_replies
