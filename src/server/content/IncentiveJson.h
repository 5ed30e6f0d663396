#pragma once

#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "server/MessagePackObjectBase.h"
#include "server/content/IncentiveDto.h"

namespace QM {

// The promotions reply: position 1 is the list (nil allowed).
class IncentiveJson : public QM3::Mvc::Core::MessagePackObjectBase {
public:
    using IncentiveList = std::optional<std::vector<std::shared_ptr<IncentiveDto>>>;

    IncentiveList incentiveList;

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&IncentiveJson::error, &IncentiveJson::incentiveList);
    }
};

}  // namespace QM
