#pragma once

#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "server/AdDto.h"
#include "server/MessagePackObjectBase.h"

namespace QM::Ad {

// The ad server's list reply: position 1 is the list of entries (nil allowed).
class AdJson : public QM3::Mvc::Core::MessagePackObjectBase {
public:
    using AdList = std::optional<std::vector<std::shared_ptr<AdDto>>>;

    AdJson() = default;
    // The list alone; the error text stays unset.
    explicit AdJson(AdList list) : adList(std::move(list)) {}

    AdList adList;

    static constexpr auto MessagePackKeys() { return std::make_tuple(&AdJson::error, &AdJson::adList); }
};

}  // namespace QM::Ad
