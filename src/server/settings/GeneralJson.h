#pragma once

#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "server/MessagePackObjectBase.h"
#include "server/settings/GeneralDto.h"

namespace QM {

// The settings reply: position 1 is the list of rows (nil allowed).
class GeneralJson : public QM3::Mvc::Core::MessagePackObjectBase {
public:
    using GeneralList = std::optional<std::vector<std::shared_ptr<GeneralDto>>>;

    GeneralList generalList;

    static constexpr auto MessagePackKeys() { return std::make_tuple(&GeneralJson::error, &GeneralJson::generalList); }
};

}  // namespace QM
