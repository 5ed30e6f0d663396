/*
 * Holds the text table and renews the texts of bound labels when the language changes. Instance
 * loads the shared table on first use; rows are found by key and columns by language name. Bind
 * records a label with its key and sets its text at once; InitializeColumn later walks the same
 * records to set texts and fonts, then tells the registered images to change. Labels and images
 * are held through handles, and entries whose object is gone are dropped along the way.
 */
#include "data/Localization.h"

#include <algorithm>
#include <set>

#include "data/FontManager.h"
#include "data/LocalizationImage.h"

#include "platform/Log.h"
#include "platform/StaticState.h"

namespace {

std::unique_ptr<Localization>& Shared() {
    static std::unique_ptr<Localization> instance;
    return instance;
}

const bool g_registered = platform::StaticState::Register([] { Localization::ResetStatics(); });

// The first row with the key decides the result, even when it is too short: column 2 of a row with
// two values gives the empty text, as an unknown key does, and no later duplicate is tried.
std::string RowText(const std::vector<Localization::KeyValue>& rows, std::string_view key, int column) {
    for (const Localization::KeyValue& row : rows) {
        if (row.key != key) continue;
        if (column < 0 || static_cast<std::size_t>(column) >= row.values.size()) return {};
        return row.values[static_cast<std::size_t>(column)];
    }
    return {};
}

}  // namespace

Localization Localization::FromRows(const std::vector<TsvAsset::Row>& rows) {
    Localization table;
    if (rows.empty()) return table;
    // A first row of "key", "Japanese", "English" makes Japanese column 0 and English column 1.
    // The key cell is cut from the text rows below in the same way, so one index fits both. Each
    // row must have at least one cell.
    table.languages.assign(rows.front().begin() + 1, rows.front().end());

    std::set<std::string, std::less<>> seen;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const TsvAsset::Row& row = rows[r];
        KeyValue entry{row.front(), {row.begin() + 1, row.end()}};
        // A repeated key is only reported; its row still goes into keys and data, where lookups
        // stop at the earlier one.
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
        // A failed load still installs an empty table, so neither the load nor the error is
        // repeated on each text request.
        shared = std::make_unique<Localization>(rows ? FromRows(*rows) : Localization());
        if (!rows) platform::Log::Error("Localization: no text table; every text is empty");
    }
    return *shared;
}

void Localization::Initialize(std::string_view language) { Instance().InitializeColumn(language); }

void Localization::Initialize() { InitializeColumn(mainLanguage); }

void Localization::InitializeColumn(std::string_view language) {
    // The view may point into mainLanguage itself, as it does from Initialize(); building a
    // separate string first keeps the characters intact during the assignment.
    mainLanguage = std::string(language);
    std::erase_if(keyAndUiTextList, [](const KeyAndUiText& entry) { return !entry.text; });
    const int column = GetLanguageIndex();
    for (KeyAndUiText& entry : keyAndUiTextList) {
        // Without columns the labels keep the text they have, but their fonts are still brought in
        // line.
        if (!languages.empty()) entry.Set(data, column);
        FontManager::ChinieseSet(entry.text.Get());
    }
    std::erase_if(lcalizationImageList, [](const platform::Handle<LocalizationImage>& image) { return !image; });
    // A picture's change cannot bind anything, but walk a copy all the same.
    std::vector<platform::Handle<LocalizationImage>> images = lcalizationImageList;
    for (auto& image : images)
        if (image) image->ChangeImage();
}

void Localization::KeyAndUiText::Set(const std::vector<KeyValue>& rows, int column, std::string_view newKey) {
    key = std::string(newKey);
    Set(rows, column);
}

void Localization::KeyAndUiText::Set(const std::vector<KeyValue>& rows, int column) {
    if (platform::ui::Label* label = text.Get()) label->SetText(RowText(rows, key, column));
}

void Localization::SetLocalizationText(std::string_view key, platform::ui::Label* label) {
    Localization& instance = Instance();
    instance.Bind(key, label, instance.mainLanguage);
}

void Localization::SetLocalizationText(std::string_view key, platform::ui::Label* label, Localization& instance) {
    instance.Bind(key, label, instance.mainLanguage);
}

void Localization::SetLocalizationText(std::string_view key, platform::ui::Label* label, std::string_view language) {
    Instance().Bind(key, label, language);
}

void Localization::Bind(std::string_view key, platform::ui::Label* label, std::string_view language) {
    if (!label || !label->IsAlive() || key.empty()) return;
    KeyAndUiText* bound = nullptr;
    // Walking backwards by index lets a dead entry be erased without shifting those still to be
    // visited. The walk ends at the label's own entry, so dead ones before it stay until a later
    // pass.
    for (std::size_t i = keyAndUiTextList.size(); i-- > 0;) {
        KeyAndUiText& entry = keyAndUiTextList[i];
        if (!entry.text) {
            keyAndUiTextList.erase(keyAndUiTextList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (entry.text.Get() == label) {
            bound = &entry;
            break;
        }
    }
    if (!bound) bound = &keyAndUiTextList.emplace_back(KeyAndUiText{std::string(key), label});
    // A label has one entry: binding it to "60" and then to "61" leaves only "61", and the next
    // language change uses that key.
    bound->key = std::string(key);
    // The language picks the column for this one text and is not stored in the entry, so the next
    // InitializeColumn puts the label in the main language.
    if (!languages.empty()) bound->Set(data, ColumnOf(language));
}

void Localization::SetLocalizationImage(LocalizationImage* image) {
    if (!image || !image->IsAlive()) return;
    auto& list = Instance().lcalizationImageList;
    std::erase_if(list, [](const platform::Handle<LocalizationImage>& entry) { return !entry; });
    // Registering the same image again adds nothing, so it is told to change once per language
    // change.
    if (std::find(list.begin(), list.end(), platform::Handle<LocalizationImage>(image)) == list.end())
        list.emplace_back(image);
}

std::string Localization::GetText(std::string_view key) { return Instance().Text(key); }

std::string Localization::TextIn(std::string_view key, int column) const { return RowText(data, key, column); }

int Localization::GetLanguageIndex(std::string_view language) { return Instance().ColumnOf(language); }

int Localization::ColumnOf(std::string_view language) const {
    for (std::size_t i = 0; i < languages.size(); ++i)
        if (languages[i] == language) return static_cast<int>(i);
    // An unknown name gives the first column. An empty table gives 0 too, which does no harm
    // because RowText then finds no row.
    return 0;
}

const std::vector<Localization::KeyValue>& Localization::Data() { return Instance().data; }
const std::string& Localization::CurrentLanguage() { return Instance().mainLanguage; }
const std::vector<std::string>& Localization::Languages() { return Instance().languages; }
const std::vector<std::string>& Localization::Keys() { return Instance().keys; }

// The next use loads the table anew, with no labels or images bound. References obtained from
// Data, Keys, Languages or CurrentLanguage end with the old instance and must not be kept across
// this call.
void Localization::ResetStatics() { Shared().reset(); }
