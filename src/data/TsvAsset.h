#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The game's plain data assets (text table, sound pool, UI timings) are tab-separated text
// assets of the running host ("<name>.tsv" in the asset folder): one row a line, cells split at tabs. A cell may hold "\n", "\t"
// and "\\" for a line break, a tab and a backslash. Blank lines are skipped, a UTF-8 byte
// order mark and Windows line ends are tolerated.
class TsvAsset {
public:
    using Row = std::vector<std::string>;

    // The whole text of the named asset ("Localization" reads Localization.tsv), or nothing
    // (with an error line) when it is missing, unreadable or no host runs.
    static std::optional<std::string> ReadText(std::string_view name);

    static std::vector<Row> Parse(std::string_view text);
    static std::optional<std::vector<Row>> Load(std::string_view name);

    // A cell holding a duration: a finite number of seconds, not negative.
    static std::optional<float> ReadSeconds(const std::string& cell);
};
