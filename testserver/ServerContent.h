#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Reply.h"

namespace testserver {

// What the stand-in server answers for the settings rows (General/GetGeneralList) and the
// promotions (Incentive/GetIncentiveList). It starts with the shipped content: settings rows
// 1 to 12 holding the game's own built-in values, the app-update prompt off, no promotions.
// A content file's "general" rows replace the rows of their ids (new ids are added); its
// "incentive" section replaces the promotions. Not thread-safe:
// the API server calls it under its lock.
class ServerContent {
public:
    struct GeneralRow {
        std::int32_t id = 0;
        std::array<std::int32_t, 5> ints{};
        std::array<std::optional<std::string>, 5> texts{};
    };
    struct IncentiveRow {
        std::int32_t id = 0;
        std::int32_t spot = 0;
        bool active = false;
        std::string language;
        std::int32_t firstView = 0;
        bool last = false;
        std::int32_t interval = 0;
        std::int32_t incentiveType = 0;
        std::int32_t incentiveVolume = 0;
        std::string title, message, textOk, textNg, imageName, url, appVer;
        // Unix seconds (the period's first and last moment).
        std::int64_t start = 0;
        std::int64_t end = 0;
    };

    ServerContent();

    static std::vector<GeneralRow> ShippedGeneralRows();

    void SetGeneralRows(std::vector<GeneralRow> rows) { general_ = std::move(rows); }
    void SetIncentiveRows(std::vector<IncentiveRow> rows) { incentive_ = std::move(rows); }
    const std::vector<GeneralRow>& GeneralRows() const { return general_; }
    const std::vector<IncentiveRow>& IncentiveRows() const { return incentive_; }

    // Reads a content file's JSON text; false (with the reason in error, nothing changed) when
    // it is malformed. Sections other than "general" and "incentive" are left to their owners.
    bool LoadJson(const std::string& text, std::string& error);
    bool LoadFile(const std::string& path, std::string& error);

    // True when the route is one of the two content actions; the reply is then in `reply`.
    // Each settings row carries the server's time (a Time element the writer fills).
    bool Answer(const std::string& route, Reply& reply) const;

    // "yyyy/MM/dd HH:mm:ss" (or "yyyy-MM-ddTHH:mm:ss", or a date alone) as Unix seconds, UTC.
    static std::optional<std::int64_t> ParseTime(const std::string& text);

private:
    std::vector<GeneralRow> general_;
    std::vector<IncentiveRow> incentive_;
};

}  // namespace testserver
