/*
 * Splits a url-encoded body into name and value pairs and looks single fields up in them.
 * ParseFormBody cuts at the separators first and calls FormDecode on each piece afterwards, so an
 * escaped %26 or %3D stays inside its value.
 */
#include "FormBody.h"

#include <stdexcept>

namespace testserver {

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string FormDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A; a trailing "%4" fails the length test
            // above and is copied unchanged.
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

Fields ParseFormBody(std::string_view body) {
    Fields fields;
    while (!body.empty()) {
        const std::size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
        if (pair.empty()) continue;
        // Only the first "=" splits: "a=1&&k=x=y&b" gives (a, "1"), (k, "x=y") and (b, "").
        const std::size_t eq = pair.find('=');
        if (eq == std::string_view::npos)
            fields.emplace_back(FormDecode(pair), "");
        else
            fields.emplace_back(FormDecode(pair.substr(0, eq)), FormDecode(pair.substr(eq + 1)));
    }
    return fields;
}

std::string FieldValue(const Fields& fields, const std::string& name) {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return {};
}

std::optional<std::int64_t> IntegerValue(const std::string& text) {
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    // A lone "-" is refused here like an empty text. The longest 64-bit value,
    // -9223372036854775808, has 20 characters, so longer zero-padded numbers are refused too.
    if (i == text.size() || text.size() > 20) return std::nullopt;
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    try {
        return std::stoll(text);
    } catch (const std::out_of_range&) {
        // 9223372036854775808 passes the digit check but is one above the range, so stoll throws.
        return std::nullopt;
    }
}

}  // namespace testserver
