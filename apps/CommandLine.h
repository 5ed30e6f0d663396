#pragma once

#include <charconv>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A whole, non-negative number given on the command line.
inline bool ParseCount(std::string_view text, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

// What a run of either app does, one bit each, so an option can name every run it applies to.
enum RunMode : unsigned {
    SceneRun = 1u << 0,  // a scene loaded and run (the title by default in the window)
    FreeRun = 1u << 1,   // --mode free
    BoardRun = 1u << 2,  // --mode board
    TutorialRun = 1u << 3,
    BonusRun = 1u << 4,
    AnyMatch = FreeRun | BoardRun | TutorialRun | BonusRun,
    AnyRun = SceneRun | AnyMatch,
};

// One option an app knows. Adding an option is one entry in the app's table.
struct OptionRule {
    std::string_view name;
    bool takesValue;
    // The runs it applies to; 0 for an option of the other app only.
    unsigned modes;
    // Said when it is given where it does not apply: "a free battle (--mode free)".
    std::string_view appliesTo;
    // Handed to MatchRunOptions::Parse, which checks its value.
    bool matchOption = false;
    // Applies only together with this other option ("--screenshot").
    std::string_view needs = {};
};

struct CommandLine {
    struct Option {
        std::string_view name;
        std::string_view value;
    };
    std::vector<Option> options;
    bool help = false;

    bool Has(std::string_view name) const;
    // The last value given for the option, empty when it is not given.
    std::string_view Value(std::string_view name) const;
    // The match options as name, value pairs, in the order given.
    std::vector<std::string_view> MatchArguments(std::span<const OptionRule> rules) const;
    // The run the options choose: the --mode's run, else a scene run; 0 for an unknown mode
    // (MatchRunOptions::Parse names the fault).
    unsigned Mode() const;
};

// Reads the arguments against the rules. False with an error line for an unknown option, an
// option without its value ("--scene needs a value") or a word that is no option. --help
// anywhere, even where a value was due, asks for the usage and nothing else is checked.
bool ReadCommandLine(int argc, char** argv, std::span<const OptionRule> rules, CommandLine& out, std::string& error);

// False with an error line naming the first option given that does not apply to the run.
bool CheckOptionsApply(const CommandLine& line, std::span<const OptionRule> rules, std::string& error);

// "a free battle (--mode free)", "a scene run": how the errors name a run.
std::string_view RunModeName(unsigned mode);

// Prints the fault and where the options are listed; the exit status of a refused command line.
int RefuseCommandLine(std::string_view program, const std::string& error);
