#pragma once

#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "server/MessagePackObjectBase.h"
#include "server/content/PresentDto.h"

namespace QM {

// Reply of both present lists: position 1 is the list (absent when nil).
class PresentJson : public QM3::Mvc::Core::MessagePackObjectBase {
public:
    using PresentList = std::optional<std::vector<std::shared_ptr<PresentDto>>>;

    PresentJson() = default;
    explicit PresentJson(PresentList list) : presentList(std::move(list)) {}

    PresentList presentList;

    static constexpr auto MessagePackKeys() { return std::make_tuple(&PresentJson::error, &PresentJson::presentList); }
};

}  // namespace QM
