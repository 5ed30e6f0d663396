#pragma once

#include <functional>
#include <memory>
#include <string>

#include "server/MessagePackObjectBase.h"

namespace QM::FeedBack {

// The player's written feedback to the game's server (the review prompt's comment). A plain
// form post whose reply carries only the error text.
class FeedBackManager {
public:
    using SuccessAction = std::function<void(std::shared_ptr<QM3::Mvc::Core::MessagePackObjectBase>)>;
    using FailureAction = std::function<void()>;

    // Posts "generate_id", "type", "comment" and "app_ver" to FeedBack/Send; either callback
    // may be empty. Any failure (transport, status, error text, undecodable reply) runs failure.
    static void Send(const std::string& generate_id, int type, const std::string& comment, const std::string& app_ver,
                     SuccessAction success = {}, FailureAction failure = {});
};

}  // namespace QM::FeedBack
