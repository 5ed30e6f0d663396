#pragma once

// What the local room service decided at the end of each match of a room, read from its log,
// and the "key=value" fields of a headless device's transcript lines, for the two-device tests.
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "room/RoomService.h"

struct ServiceResult {
    int senteRate = 0;
    int goteRate = 0;
    int winner = -1;
    // Each seat's points per game, as the devices print them.
    std::string sente, gote;

    int RateOf(int seat) const { return seat == 0 ? senteRate : goteRate; }
    // The lists as a device's final line gives them.
    std::string Lists() const { return "sente=" + sente + " gote=" + gote; }
};

// Every "match over" of the room, oldest first; the service's result text is
// senteRate_goteRate_winner_over_sentePoints_gotePoints_type_change.
inline std::vector<ServiceResult> ServiceResults(const testserver::room::RoomService& rooms, const std::string& room) {
    static const std::regex result(R"(: match over, seat \d+ wins: (-?\d+)_(-?\d+)_(\d+)_\d+_([\d,]*)_([\d,]*)_\d+_\d+$)");
    std::vector<ServiceResult> results;
    const std::string prefix = "room " + room + ": match over";
    for (const std::string& line : rooms.LogLines()) {
        if (line.find(prefix) == std::string::npos) continue;
        std::smatch m;
        if (!std::regex_search(line, m, result)) continue;
        results.push_back({std::atoi(m[1].str().c_str()), std::atoi(m[2].str().c_str()), std::atoi(m[3].str().c_str()),
                           m[4].str(), m[5].str()});
    }
    return results;
}

// The whole number after " key=" (or at the start) in a transcript line; INT_MIN when absent.
inline int IntField(const std::string& line, const std::string& key) {
    const std::string spaced = " " + line;
    const std::size_t at = spaced.find(" " + key + "=");
    if (at == std::string::npos) return -2147483647 - 1;
    return std::atoi(spaced.c_str() + at + key.size() + 2);
}
