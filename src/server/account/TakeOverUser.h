#pragma once

#include <functional>
#include <memory>

#include "server/MessagePackObjectBase.h"

namespace QM {

// The report of a completed account move to the server's TakeOverUser controller.
class TakeOverUser {
public:
    using Success = std::function<void(std::shared_ptr<QM3::Mvc::Core::MessagePackObjectBase>)>;
    using Failure = std::function<void()>;

    // Posts "generate_id" (the id now stored, the received account's), "language", "appVer"
    // and "model".
    static void InsertTakeOverUser(Success success = {}, Failure failure = {});
};

}  // namespace QM
