#pragma once

#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "server/MessagePackObjectBase.h"
#include "server/NewsDto.h"

namespace QM {

// Reply of the news fetch: position 1 is the list of items (absent when nil).
class NewsJson : public QM3::Mvc::Core::MessagePackObjectBase {
public:
    using NewsList = std::optional<std::vector<std::shared_ptr<NewsDto>>>;

    NewsJson() = default;
    explicit NewsJson(NewsList newsDtoList) : newsDtoList(std::move(newsDtoList)) {}

    NewsList newsDtoList;

    static constexpr auto MessagePackKeys() { return std::make_tuple(&NewsJson::error, &NewsJson::newsDtoList); }
};

}  // namespace QM
