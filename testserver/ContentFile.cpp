/*
 * Turns a JSON content text into a map from section name to that section's JSON text, and refuses
 * badly shaped input with a ContentError that names the source. ReadContentFile loads the bytes
 * and hands them to ParseContent, which parses, checks the three known sections and only then
 * fills the map, so a caller gets either a full result or an exception.
 */
#include "ContentFile.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace testserver {

namespace {

using nlohmann::json;

// "line:column" of a byte offset, both from 1.
std::string Position(const std::string& text, std::size_t offset) {
    // Columns count bytes, not characters: in "{\n  x" offset 4 gives "2:3". An offset past the
    // end stops at the end of the text.
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

// news_number may be left out but not null, while a listed text may be missing or null. Each
// contains() test comes first because [] on a const json must not be given an absent key.
void CheckRecord(const json& record, const std::string& where, std::initializer_list<const char*> texts,
                 const std::string& name) {
    if (!record.is_object()) throw ContentError(name + ": " + where + " is not an object");
    if (record.contains("news_number") && !record["news_number"].is_number_integer())
        throw ContentError(name + ": " + where + ".news_number is not a whole number");
    for (const char* field : texts)
        if (record.contains(field) && !record[field].is_string() && !record[field].is_null())
            throw ContentError(name + ": " + where + "." + field + " is not a text");
}

}  // namespace

std::map<std::string, std::string> ParseContent(const std::string& text, const std::string& name) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        // The parser's offset is one past the byte it stopped at.
        const std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
        throw ContentError(name + ":" + Position(text, at) + ": " + e.what());
    }
    if (!root.is_object()) throw ContentError(name + ":1:1: the content is not a JSON object");
    if (root.contains("news")) {
        const json& news = root["news"];
        if (!news.is_array()) throw ContentError(name + ": news is not a list");
        for (std::size_t i = 0; i < news.size(); ++i)
            CheckRecord(news[i], "news[" + std::to_string(i) + "]",
                        {"title1", "title2", "title3", "des1", "des2", "des3", "image_url1", "image_url2", "image_url3"},
                        name);
    }
    if (root.contains("notification") && !root["notification"].is_null())
        CheckRecord(root["notification"], "notification", {"des1", "des2", "des3"}, name);
    if (root.contains("present")) {
        const json& presents = root["present"];
        if (!presents.is_array()) throw ContentError(name + ": present is not a list");
        for (std::size_t i = 0; i < presents.size(); ++i) {
            const json& p = presents[i];
            const std::string where = name + ": present[" + std::to_string(i) + "]";
            if (!p.is_object()) throw ContentError(where + " is not an object");
            for (const char* field : {"id", "itemId", "count"})
                if (!p.contains(field) || !p[field].is_number_integer())
                    throw ContentError(where + "." + field + " is not a whole number");
            // Unlike the texts of a news item, these may be left out but not null.
            for (const char* field : {"description", "start", "end"})
                if (p.contains(field) && !p[field].is_string()) throw ContentError(where + "." + field + " is not a text");
        }
    }
    std::map<std::string, std::string> sections;
    // dump() writes JSON, not bare values: a text keeps its quotes and a null notification is
    // stored as the word null, so readers must parse each section again.
    for (const auto& [section, body] : root.items()) sections[section] = body.dump();
    return sections;
}

std::map<std::string, std::string> ReadContentFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file + ": cannot be read");
    // An empty file leaves this text empty, which ParseContent then refuses as a parse error.
    std::ostringstream text;
    text << in.rdbuf();
    return ParseContent(text.str(), file);
}

}  // namespace testserver
