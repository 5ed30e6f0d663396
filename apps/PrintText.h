#pragma once

#include <cstdio>
#include <string_view>

// Writes a text the game showed as it is, except that each NUL byte is written as the two
// characters "\0": a text from stored or received data may hold one, and printing it through
// a C string would cut off everything after it.
void PrintText(std::FILE* out, std::string_view text);
