#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vector.h"

// The texts the two devices of an online match exchange about a rally: the shot record of a
// hit, the landing record of a fall (as sent, and as relayed with the room's scores), the
// restore record of an interrupted match and the per-game point lists inside them. Every
// position is written in the sender's court frame; MirrorFrame turns it into the reader's.
namespace OnlineRallyText {

// (x, y, z) of the other device is (-x, y, -z) here.
platform::Vector3 MirrorFrame(platform::Vector3 p);

// A 32-bit real in the general decimal form with at most 7 significant digits.
std::string FloatText(float value);
// "x,y,z" of FloatText numbers.
std::string VectorText(platform::Vector3 p);

// Per-game points joined by ",".
std::string GameListText(const std::vector<int>& points);
// Reads a per-game list for a match of `games` games: a list longer than the match, a
// negative or unreadable entry refuses it whole (error line); a shorter one is padded with 0.
// An empty text is a list of zeros.
std::optional<std::vector<int>> ParseGameList(std::string_view text, int games);

// One hit: power "_" trajectory text "_" passing-point height "_" stamina. Readers take two,
// three or four fields.
struct ShotRecord {
    float power = 0.0f;
    std::string trajectory;
    // Present with three or more fields; a height that is not a number reads as 0.
    std::optional<float> passingY;
    // Present with four or more fields.
    std::optional<float> stamina;
};
std::string ShotRecordText(float power, const std::string& trajectory, float passingY, float stamina);
// Nothing (error line) for fewer than two fields or a power that is not a number.
std::optional<ShotRecord> ParseShotRecord(std::string_view text);

// One landing as sent: the three flags inverted, then the stop position.
std::string LandingText(bool pointToSenderOpponent, bool fellIn, bool notInNet, platform::Vector3 position);

// A landing as the room relays it, with the match-over flag and both movers' lists added.
struct RelayedLanding {
    bool senderOpponentPoint = false;  // field 0 non-zero
    bool out = false;                  // field 1 zero
    bool net = false;                  // field 2 zero
    platform::Vector3 position;        // as written by the sender
    bool matchOver = false;            // field 4 a non-zero integer
    std::string senteText;             // field 5 as relayed
    std::string goteText;              // field 6 as relayed
    std::vector<int> sente;
    std::vector<int> gote;
};
// Nothing (error line) unless all seven fields are there and fields 0 to 3, 5 and 6 read; a
// match-over field that is not an integer counts as not over.
std::optional<RelayedLanding> ParseRelayedLanding(std::string_view text, int games);

// The state of an interrupted match that the room keeps for a comeback.
struct RestoreRecord {
    int serverIndex = 0;  // player index of the side that serves next
    int nowGame = 0;
    std::vector<int> sente;
    std::vector<int> gote;
    int hitTurn = 0;
    int scoreTurn = 0;
};
// Nothing (error line) for a record that is not seven readable fields, a game outside the
// match, a list longer than the match or a negative counter.
std::optional<RestoreRecord> ParseRestoreRecord(std::string_view text, int games);

// Texts from outside are logged only this far.
std::string Shortened(std::string_view text);

}  // namespace OnlineRallyText
