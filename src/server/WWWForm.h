#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/HttpClient.h"

namespace QM3::Mvc::Core {

// An HTML form of text fields, kept in the order added; sent URL-encoded in UTF-8 with the
// form content type as its only header.
class WWWForm {
public:
    void AddField(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }
    const platform::FormFields& Fields() const { return fields_; }
    std::vector<std::pair<std::string, std::string>> Headers() const {
        return {{"Content-Type", platform::HttpClient::FormContentType}};
    }

private:
    platform::FormFields fields_;
};

}  // namespace QM3::Mvc::Core
