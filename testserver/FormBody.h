#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testserver {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Reads an application/x-www-form-urlencoded body keeping the fields in the order sent
// ("+" is a space, %XX a byte). A malformed escape is kept as it stands.
Fields ParseFormBody(std::string_view body);
std::string FormDecode(std::string_view text);
// The value of the first field of that name, empty when there is none.
std::string FieldValue(const Fields& fields, const std::string& name);
// A whole decimal integer that fits 64 bits ("-" allowed), or nothing.
std::optional<std::int64_t> IntegerValue(const std::string& text);

}  // namespace testserver
