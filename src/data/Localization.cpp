#include "data/Localization.h"

#include <set>

#include "platform/Log.h"
#include "platform/StaticState.h"

namespace {

std::unique_ptr<Localization>& Shared() {
    static std::unique_ptr<Localization> instance;
    return instance;
}

const bool g_registered = platform::StaticState::Register([] { Localization::ResetStatics(); });

}  // namespace

Localization Localization::FromRows(const std::vector<TsvAsset::Row>& rows) {
    Localization table;
    if (rows.empty()) return table;
    table.languages.assign(rows.front().begin() + 1, rows.front().end());

    std::set<std::string, std::less<>> seen;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const TsvAsset::Row& row = rows[r];
        KeyValue entry{row.front(), {row.begin() + 1, row.end()}};
        if (!seen.insert(entry.key).second)
            platform::Log::Error("Localization: key \"" + entry.key + "\" appears again; the first row is used");
        table.keys.push_back(entry.key);
        table.data.push_back(std::move(entry));
    }
    return table;
}

Localization& Localization::Instance() {
    std::unique_ptr<Localization>& shared = Shared();
    if (!shared) {
        auto rows = TsvAsset::Load(LocalizationPath);
        shared = std::make_unique<Localization>(rows ? FromRows(*rows) : Localization());
        if (!rows) platform::Log::Error("Localization: no text table; every text is empty");
    }
    return *shared;
}

void Localization::Initialize(std::string_view language) { Instance().InitializeColumn(language); }

void Localization::Initialize() { InitializeColumn(mainLanguage); }

void Localization::InitializeColumn(std::string_view language) { mainLanguage = std::string(language); }

std::string Localization::GetText(std::string_view key) { return Instance().Text(key); }

std::string Localization::TextIn(std::string_view key, int column) const {
    for (const KeyValue& row : data) {
        if (row.key != key) continue;
        if (column < 0 || static_cast<std::size_t>(column) >= row.values.size()) return {};
        return row.values[static_cast<std::size_t>(column)];
    }
    return {};
}

int Localization::GetLanguageIndex(std::string_view language) { return Instance().ColumnOf(language); }

int Localization::ColumnOf(std::string_view language) const {
    for (std::size_t i = 0; i < languages.size(); ++i)
        if (languages[i] == language) return static_cast<int>(i);
    return 0;
}

const std::vector<Localization::KeyValue>& Localization::Data() { return Instance().data; }
const std::string& Localization::CurrentLanguage() { return Instance().mainLanguage; }
const std::vector<std::string>& Localization::Languages() { return Instance().languages; }
const std::vector<std::string>& Localization::Keys() { return Instance().keys; }

void Localization::ResetStatics() { Shared().reset(); }
