#pragma once

#include <map>
#include <stdexcept>
#include <string>

namespace testserver {

// A content file that cannot be read or does not parse; the text names the file and the
// position ("content.json:3:14: ...").
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the server's content file: one JSON object whose members are content sections,
// returned by name as JSON texts. The sections the server answers with are checked here:
//   "news": a list of items {"news_number": int, "title1".."title3", "des1".."des3",
//           "image_url1".."image_url3": texts, each may be left out},
//   "notification": null or {"news_number": int, "des1".."des3": texts},
//   "present": a list of presents for every player {"id", "itemId", "count": ints,
//           "description", "start", "end": texts, times "yyyy/MM/dd HH:mm:ss" UTC, may be left out}.
// Other sections are kept as they are for the routes that read them.
std::map<std::string, std::string> ReadContentFile(const std::string& file);
// The same for a text already in hand; `name` is used in error lines.
std::map<std::string, std::string> ParseContent(const std::string& text, const std::string& name);

}  // namespace testserver
