/*
 * Turns a list of command-line arguments into the options of a scripted match. Parse walks the
 * list once, takes each known option together with the argument after it, checks the value and
 * stores it, and hands unknown arguments back to the caller. The limits for CPUs, match lengths
 * and board stages come from the MstData tables, so they follow the data. The small getters turn
 * the stored ids, which start at 1, into what the match setup uses.
 */
#include "match/controller/MatchRunOptions.h"

#include <charconv>

#include "data/MstData.h"

namespace {

// The whole text must be a number: "12x" stops at the x, so ptr differs from end and the result is
// false. out may already hold 12 by then, so use it only after true.
template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

bool InRange(long long value, long long lo, long long hi) { return value >= lo && value <= hi; }

}  // namespace

int MatchRunOptions::CpuNumber() const { return MstData::CpuMstNumberFromId(cpu); }

// The option counts rows from 1 and the index from 0, so length 1 gives row index 0.
int MatchRunOptions::LengthNumber() const { return length - 1; }

int MatchRunOptions::Player1CpuId() const { return p1Cpu > 0 ? p1Cpu : cpu; }

// Accepted values go into out at once, so after a failure the options before the bad one are
// already changed. A repeated option keeps its last value, and rest is added to without being
// cleared.
bool MatchRunOptions::Parse(const std::vector<std::string_view>& args, MatchRunOptions& out,
                            std::vector<std::string_view>& rest, std::string& error) {
    const long long cpuCount = static_cast<long long>(MstData::CpuMsts().size());
    const long long lengthCount = static_cast<long long>(MstData::FreeBattleMsts().size());
    const long long boardCount = static_cast<long long>(MstData::BoardMsts().size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Tested before a value is asked for, so an unknown argument may stand last. A new option
        // needs its name here as well as a branch below.
        const bool known = arg == "--mode" || arg == "--cpu" || arg == "--length" || arg == "--seed" ||
                           arg == "--p1" || arg == "--rallies" || arg == "--frames" || arg == "--stage" ||
                           arg == "--step" || arg == "--p1-cpu" || arg == "--p1-skill";
        if (!known) {
            rest.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = std::string(arg) + " needs a value";
            return false;
        }
        // Advancing i keeps the value out of rest. The next argument is taken whatever it looks
        // like: in "--cpu --seed", "--seed" is the value and fails as a number.
        const std::string_view value = args[++i];
        long long number = 0;
        if (arg == "--mode") {
            if (value != "free" && value != "board" && value != "tutorial" && value != "bonus") {
                error = "--mode is free, board, tutorial or bonus, not " + std::string(value);
                return false;
            }
            out.mode = value;
        } else if (arg == "--p1") {
            if (value == "bot") {
                out.p1 = Player1::Bot;
            } else if (value == "cpu") {
                out.p1 = Player1::Cpu;
            } else {
                error = "--p1 is bot or cpu, not " + std::string(value);
                return false;
            }
        } else if (arg == "--seed") {
            // Parsed straight into the unsigned 64-bit field, because seeds above the long long
            // range would not fit in number.
            if (!ParseNumber(value, out.seed)) {
                error = "--seed needs a whole number, not " + std::string(value);
                return false;
            }
        } else if (!ParseNumber(value, number)) {
            // This condition does the parsing for the numeric options below; they are reached only
            // when number holds a valid value.
            error = std::string(arg) + " needs a whole number, not " + std::string(value);
            return false;
        } else if (arg == "--cpu" || arg == "--p1-cpu") {
            if (!InRange(number, 1, cpuCount)) {
                error = std::string(arg) + " is a CPU id from 1 to " + std::to_string(cpuCount);
                return false;
            }
            (arg == "--cpu" ? out.cpu : out.p1Cpu) = static_cast<int>(number);
        } else if (arg == "--p1-skill") {
            if (!InRange(number, 0, 10)) {
                error = "--p1-skill is from 0 to 10";
                return false;
            }
            out.p1Skill = static_cast<int>(number);
        } else if (arg == "--length") {
            if (!InRange(number, 1, lengthCount)) {
                error = "--length is a match-length row from 1 to " + std::to_string(lengthCount);
                return false;
            }
            out.length = static_cast<int>(number);
        } else if (arg == "--stage") {
            if (!InRange(number, 1, boardCount)) {
                error = "--stage is a battle board stage from 1 to " + std::to_string(boardCount);
                return false;
            }
            out.stage = static_cast<int>(number);
        } else if (arg == "--step") {
            if (!InRange(number, 1, 5)) {
                error = "--step is a tutorial step from 1 to 5";
                return false;
            }
            out.step = static_cast<int>(number);
        } else if (arg == "--rallies") {
            // 0 is refused here, so running without a rally limit is asked for by leaving the
            // option out.
            if (!InRange(number, 1, 100000)) {
                error = "--rallies is from 1 to 100000";
                return false;
            }
            out.rallies = static_cast<int>(number);
        } else {
            // Only --frames is left at this point. Its field is a long long, so no upper limit is
            // needed before storing.
            if (number < 1) {
                error = "--frames needs at least 1";
                return false;
            }
            out.frames = number;
        }
    }
    return true;
}
