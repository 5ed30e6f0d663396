#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/HttpClient.h"
#include "server/MvcUserMpo.h"

namespace QM3::Mvc::User {

// The framework's older registration client (the game uses QM::User instead). Its form fields
// are spelled in snake case ("app_ver", "generate_id"); its id lives under the key it is given.
class User {
public:
    using Success = std::function<void(std::shared_ptr<UserMpo>)>;
    using Failure = std::function<void(const platform::HttpResponse*)>;

    User(const std::string& url, std::string generateIdKey);
    virtual ~User() = default;

    // The given url followed by "/User".
    virtual std::string Url() const { return url_; }
    virtual std::string GenerateIdKey() const { return generateIdKey_; }
    virtual std::string GenerateId() const;
    // An empty id deletes the key; any other is stored and flushed at once.
    virtual void SetGenerateId(const std::string& id);
    // Posts "language", "app_ver", "model"; stores the reply's id when it has one.
    virtual void Register(Success success = {}, Failure failure = {}, int timeout = 0);
    // Posts "generate_id", "app_ver", "model".
    virtual void Login(Success success = {}, Failure failure = {}, int timeout = 0);
    // Posts "generate_id" and "referrer", no callbacks.
    virtual void UpdateUserReferrer(const std::string& referrer);

private:
    std::string url_;
    std::string generateIdKey_;
};

}  // namespace QM3::Mvc::User
