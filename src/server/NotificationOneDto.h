#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace QM {

// The one-off notification: its number and its text in Japanese, English and Chinese.
class NotificationOneDto {
public:
    std::int32_t news_number = 0;
    std::optional<std::string> des1;
    std::optional<std::string> des2;
    std::optional<std::string> des3;

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&NotificationOneDto::news_number, &NotificationOneDto::des1, &NotificationOneDto::des2,
                               &NotificationOneDto::des3);
    }
};

}  // namespace QM
