#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Fills the numbered placeholders of a text from the table ("{0}点 {1}ゲーム"): "{n}" takes
// argument n, "{{" and "}}" are literal braces. The texts are data, so a placeholder without
// an argument or a stray brace is kept as written instead of failing the screen.
class TextFormat {
public:
    static std::string Format(std::string_view format, std::initializer_list<std::string_view> args);
    static std::string Format(std::string_view format, int arg0);
    static std::string Format(std::string_view format, int arg0, int arg1);
};
