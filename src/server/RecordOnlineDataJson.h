#pragma once

#include <memory>
#include <tuple>
#include <utility>

#include "server/MessagePackObjectBase.h"
#include "server/RecordOnlineDataDto.h"

namespace QM {

// Reply of the online record fetch: position 1 is the record (absent when nil).
class RecordOnlineDataJson : public QM3::Mvc::Core::MessagePackObjectBase {
public:
    RecordOnlineDataJson() = default;
    explicit RecordOnlineDataJson(std::shared_ptr<RecordOnlineDataDto> recordDataDto)
        : recordDataDto(std::move(recordDataDto)) {}

    std::shared_ptr<RecordOnlineDataDto> recordDataDto;

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&RecordOnlineDataJson::error, &RecordOnlineDataJson::recordDataDto);
    }
};

}  // namespace QM
