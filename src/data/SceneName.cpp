/*
 * Turns a scene value into the name it is loaded by, through a table indexed by the enum's number.
 */
#include "data/SceneName.h"

#include <array>
#include <string_view>

namespace {

// The order must follow the enum: entry 2 is "Game" because SceneName::Game is 2.
constexpr std::array<std::string_view, 14> Names = {
    "Main",   "Title",   "Game",        "FreeBattle", "RacketSelect", "Shop",          "Setting",
    "Achievement", "BattleBoard", "Record", "Ranking", "OnlineSetUp", "OnlineRanking", "ATT",
};

}  // namespace

std::string ToString(SceneName value) {
    const int index = static_cast<int>(value);
    if (index < 0 || index >= static_cast<int>(Names.size())) return std::to_string(index);
    return std::string(Names[static_cast<std::size_t>(index)]);
}
