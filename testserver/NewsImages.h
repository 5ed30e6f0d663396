#pragma once

#include <cstdint>
#include <string>

namespace testserver {

// The pictures the stand-in server hands out for news items (GET /news-images/<file>): PNG
// files it draws itself, and the broken kinds a picture server can send.
namespace NewsImages {

// A PNG of the given sides, RGBA: a court green with a white band across the middle, so a
// test can tell a drawn picture from a plain panel by its pixels.
std::string CourtPng(int width, int height);
// The colour of pixel (x, y) in CourtPng.
std::uint32_t CourtPixel(int width, int height, int x, int y);
// A PNG whose header declares the sides (far beyond any real picture) over a tiny body.
std::string HeaderOnlyPng(std::uint32_t width, std::uint32_t height);

}  // namespace NewsImages

}  // namespace testserver
