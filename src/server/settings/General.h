#pragma once

#include <functional>
#include <memory>

#include "server/settings/GeneralJson.h"

namespace QM {

// The call of the server's General controller: the list of settings rows.
class General {
public:
    using SuccessAction = std::function<void(std::shared_ptr<GeneralJson>)>;
    using FailureAction = std::function<void()>;

    // Posts an empty form to General/GetGeneralList; either callback may be empty.
    void GetGeneralList(SuccessAction success = {}, FailureAction failure = {});
};

}  // namespace QM
