#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace QM {

// One news item: its rising number, then title, text and picture address in Japanese,
// English and Chinese (suffix 1, 2, 3); any text may be nil.
class NewsDto {
public:
    std::int32_t news_number = 0;
    std::optional<std::string> title1;
    std::optional<std::string> title2;
    std::optional<std::string> title3;
    std::optional<std::string> des1;
    std::optional<std::string> des2;
    std::optional<std::string> des3;
    std::optional<std::string> image_url1;
    std::optional<std::string> image_url2;
    std::optional<std::string> image_url3;

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&NewsDto::news_number, &NewsDto::title1, &NewsDto::title2, &NewsDto::title3,
                               &NewsDto::des1, &NewsDto::des2, &NewsDto::des3, &NewsDto::image_url1,
                               &NewsDto::image_url2, &NewsDto::image_url3);
    }
};

}  // namespace QM
