/*
 * Turns the raw arguments into a list of options, guided by a rule table that the calling app
 * supplies. ReadCommandLine checks spelling and missing values, MatchArguments picks out what the
 * match parser should see, and CheckOptionsApply tests each option against the run chosen by
 * --mode. Values are not interpreted here, apart from the mode's name. Errors come back as text,
 * which RefuseCommandLine prints.
 */
#include "CommandLine.h"

#include <cstdio>

namespace {

const OptionRule* FindRule(std::span<const OptionRule> rules, std::string_view name) {
    for (const OptionRule& rule : rules)
        if (rule.name == name) return &rule;
    return nullptr;
}

}  // namespace

bool CommandLine::Has(std::string_view name) const {
    for (const Option& o : options)
        if (o.name == name) return true;
    return false;
}

std::string_view CommandLine::Value(std::string_view name) const {
    std::string_view value;
    // There is no early exit, so a later option overrides an earlier one: "--cpu 3 --cpu 7" gives
    // 7.
    for (const Option& o : options)
        if (o.name == name) value = o.value;
    return value;
}

std::vector<std::string_view> CommandLine::MatchArguments(std::span<const OptionRule> rules) const {
    std::vector<std::string_view> args;
    for (const Option& o : options) {
        const OptionRule* rule = FindRule(rules, o.name);
        if (!rule || !rule->matchOption) continue;
        args.push_back(o.name);
        // An option without a value adds only its name, so the list is not strictly made of pairs.
        if (rule->takesValue) args.push_back(o.value);
    }
    return args;
}

unsigned CommandLine::Mode() const {
    if (!Has("--mode")) return SceneRun;
    const std::string_view mode = Value("--mode");
    if (mode == "free") return FreeRun;
    if (mode == "board") return BoardRun;
    if (mode == "tutorial") return TutorialRun;
    if (mode == "bonus") return BonusRun;
    // No rule's bits match 0, so CheckOptionsApply would refuse even --mode itself; callers run
    // the match parser first to get the better message.
    return 0;
}

bool ReadCommandLine(int argc, char** argv, std::span<const OptionRule> rules, CommandLine& out, std::string& error) {
    // A pass of its own, so that --help wins even after an argument that would be refused.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--help") {
            out.help = true;
            return true;
        }
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const OptionRule* rule = FindRule(rules, arg);
        if (!rule) {
            error = arg.starts_with("-") ? "unknown option " + std::string(arg)
                                         : "unexpected argument " + std::string(arg) + " (options start with --)";
            return false;
        }
        // The name views the rule table and the value views argv, so both must outlive the
        // CommandLine.
        CommandLine::Option option{rule->name, {}};
        if (rule->takesValue) {
            // An option name where the value is due means the value was left out.
            if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--")) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            option.value = argv[++i];
        }
        out.options.push_back(option);
    }
    return true;
}

bool CheckOptionsApply(const CommandLine& line, std::span<const OptionRule> rules, std::string& error) {
    const unsigned mode = line.Mode();
    for (const CommandLine::Option& o : line.options) {
        const OptionRule* rule = FindRule(rules, o.name);
        if (!rule) continue;
        const std::string name(o.name);
        if (rule->modes == 0) {
            error = name + " applies only to " + std::string(rule->appliesTo);
            return false;
        }
        // For "--mode free --stage 3" the rule has BoardRun (4) and the mode is FreeRun (2); 4 & 2
        // is 0, so --stage is refused.
        if ((rule->modes & mode) == 0) {
            error = name + " applies only to " + std::string(rule->appliesTo) + ", not to " +
                    std::string(RunModeName(mode));
            return false;
        }
        if (!rule->needs.empty() && !line.Has(rule->needs)) {
            error = name + " applies only with " + std::string(rule->needs);
            return false;
        }
    }
    return true;
}

std::string_view RunModeName(unsigned mode) {
    switch (mode) {
        case SceneRun: return "a scene run (without --mode)";
        case FreeRun: return "a free battle (--mode free)";
        case BoardRun: return "a board stage (--mode board)";
        case TutorialRun: return "the tutorial (--mode tutorial)";
        case BonusRun: return "the bonus stage (--mode bonus)";
        default: return "this run";
    }
}

int RefuseCommandLine(std::string_view program, const std::string& error) {
    const std::string name(program);
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
    std::fprintf(stderr, "%s --help lists the options\n", name.c_str());
    return 2;
}
