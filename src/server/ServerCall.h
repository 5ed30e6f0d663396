#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "server/WebRequestExtensions.h"

// The game's own server calls take a success callback with the decoded reply and a failure
// callback without arguments (the failed request is of no use to their callers).
namespace ServerCall {

template <typename T>
using Success = std::function<void(std::shared_ptr<T>)>;
using Failure = std::function<void()>;

// Posts the form with no time-out; either callback may be empty.
template <typename T>
void Post(std::string url, const platform::FormFields& form, Success<T> success, Failure failure) {
    QM3::Mvc::Core::WebRequestExtensions::SendWebRequest<T>(
        std::move(url), form,
        [success = std::move(success)](std::shared_ptr<T> reply) {
            if (success) success(std::move(reply));
        },
        [failure = std::move(failure)](const platform::HttpResponse*) {
            if (failure) failure();
        },
        0);
}

inline std::string Decimal(long long value) { return std::to_string(value); }
inline std::string Flag(bool value) { return value ? "1" : "0"; }

}  // namespace ServerCall
