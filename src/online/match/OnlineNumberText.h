#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Numbers in the texts two devices exchange: plain decimal integers, reals in the general
// decimal form, always "." as the decimal point and no group separator, whatever the locale.
namespace OnlineNumberText {

// A decimal integer with an optional sign and blanks (tab to carriage return, space) around
// it. False for anything else, and for a number outside the signed 32-bit range.
bool TryParseInt32(std::string_view text, std::int32_t& value);

enum class RealFault { None, NotANumber, NotFinite };
// A decimal real with optional sign, fraction and exponent, and blanks around it. A text that
// reads as NaN or infinity, or lies beyond a 64-bit real's range, is NotFinite.
RealFault TryParseDouble(std::string_view text, double& value);

// A 64-bit real with up to 15 significant digits, no trailing zeros; 0 (also -0) is "0".
std::string DoubleText(double value);

// Every field of a text split at each separator (an empty text gives one empty field).
std::vector<std::string> SplitFields(std::string_view text, char separator);

}  // namespace OnlineNumberText
