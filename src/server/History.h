#pragma once

#include <functional>
#include <memory>
#include <string>

#include "server/MessagePackObjectBase.h"

namespace QM {

// The error-report call of the server's History controller (no screen of the game uses it).
class History {
public:
    using SuccessAction = std::function<void(std::shared_ptr<QM3::Mvc::Core::MessagePackObjectBase>)>;
    using FailureAction = std::function<void()>;

    void InsertError(int spot, const std::string& userId, const std::string& error, SuccessAction success = {},
                     FailureAction failure = {});
};

}  // namespace QM
