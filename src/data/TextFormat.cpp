/*
 * Copies the format text character by character and puts arguments in place of numbered
 * placeholders; the int overloads turn their numbers into text and call the general form. Argument
 * text is appended without being scanned, so braces in it stay as they are.
 */
#include "data/TextFormat.h"

#include <vector>

std::string TextFormat::Format(std::string_view format, std::initializer_list<std::string_view> args) {
    std::vector<std::string_view> values(args);
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" gives "{0}" and not the
        // argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t close = format.find('}', i + 1);
            std::string_view inside =
                close == std::string_view::npos ? std::string_view{} : format.substr(i + 1, close - i - 1);
            // The limit of three digits keeps std::stoul from throwing on an overlong number.
            bool digits = !inside.empty() && inside.size() <= 3 &&
                          inside.find_first_not_of("0123456789") == std::string_view::npos;
            if (digits) {
                std::size_t index = std::stoul(std::string(inside));
                if (index < values.size()) {
                    out += values[index];
                    // Lands on the closing brace; the loop's own increment then steps past it.
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

std::string TextFormat::Format(std::string_view format, int arg0) {
    std::string a = std::to_string(arg0);
    return Format(format, {a});
}

std::string TextFormat::Format(std::string_view format, int arg0, int arg1) {
    std::string a = std::to_string(arg0);
    std::string b = std::to_string(arg1);
    return Format(format, {a, b});
}
