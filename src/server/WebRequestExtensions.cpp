/*
 * Collects a request's form fields and turns its outcome into log text. The constructors bring
 * each kind of field input into one WWWForm. ToString joins whatever has been set so far and
 * appends the reply through JsonLine, which converts the MessagePack body to JSON and masks the
 * value the reply type's path leads to. The text is frozen once Error or EndTime is set, so the
 * other fields must be filled before it is first logged after that.
 */
#include "server/WebRequestExtensions.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "server/SecretText.h"

namespace QM3::Mvc::Core {

namespace {

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

void HeaderLines(std::string& text, const WWWForm& form) {
    for (const auto& [name, value] : form.Headers()) text += "\n" + name + ":" + value;
}

}  // namespace

// "abcdef" becomes "abcd***", but a secret of four bytes or fewer becomes just "***", since its
// prefix would be the whole secret.
std::string WebRequestExtensions::Masked(const std::string& secret) {
    constexpr std::size_t Shown = 4;
    return (secret.size() > Shown ? secret.substr(0, Shown) : std::string()) + "***";
}

WebRequestExtensions::WebRequestExtensions(std::string url) : Url(std::move(url)) {}

WebRequestExtensions::WebRequestExtensions(std::string url, WWWForm form) : Url(std::move(url)), Form(std::move(form)) {}

WebRequestExtensions::WebRequestExtensions(std::string url, const std::vector<std::string>& namesAndValues)
    : Url(std::move(url)) {
    // Checked before the loop, which reads entries in pairs: with three entries the second round
    // would read index 3, past the end.
    if (namesAndValues.size() % 2 != 0) throw std::invalid_argument(OddFieldListError);
    for (std::size_t i = 0; i < namesAndValues.size(); i += 2) Form.AddField(namesAndValues[i], namesAndValues[i + 1]);
}

WebRequestExtensions::WebRequestExtensions(std::string url, const platform::FormFields& table) : Url(std::move(url)) {
    for (const auto& [name, value] : table) Form.AddField(name, value);
}

double WebRequestExtensions::CommunicationTime() const {
    if (!StartTime || !EndTime) return 0.0;
    return EndTime->SecondsSince(*StartTime);
}

// Returns an empty text when there is nothing to show. A body that cannot be converted is logged
// on its own and also gives an empty text, so ToString still delivers the other lines.
std::string WebRequestExtensions::JsonLine() const {
    if (!showJson_ || !request || request->body.empty()) return {};
    try {
        const std::string json = MessagePack::MessagePackSerializer::ConvertToJson(request->body);
        if (secretPath_.empty()) return "\nJson:" + json;
        nlohmann::json tree = nlohmann::json::parse(json);
        nlohmann::json* node = &tree;
        // A path of {1, 0} leads to tree[1][0]. The walk gives up at a node that is no array or is
        // too short, such as a nil at position 1.
        for (const int index : secretPath_) {
            if (!node->is_array() || index >= static_cast<int>(node->size())) {
                node = nullptr;
                break;
            }
            node = &(*node)[static_cast<std::size_t>(index)];
        }
        if (node && node->is_string()) *node = MaskedSecret(node->get<std::string>());
        // The replace handler substitutes invalid UTF-8; the default one would throw and lose the
        // whole JSON line.
        return "\nJson:" + tree.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception& e) {
        platform::Log::Error(e.what());
        return {};
    }
}

std::string WebRequestExtensions::ToString() const {
    if (logText_) return *logText_;
    std::string text = Url;
    text += "\nResponseCode:";
    if (request) text += std::to_string(request->responseCode);
    HeaderLines(text, Form);
    if (!Error.empty()) text += "\nError:" + Error;
    if (const double seconds = CommunicationTime(); seconds != 0.0) text += "\nTime:" + Seconds(seconds);
    if (StartTime) text += "\nStart:" + StartTime->ToText();
    if (EndTime) text += "\nEnd:" + EndTime->ToText();
    text += JsonLine();
    // Once the inner sender has ended nothing here changes any more.
    if (!Error.empty() || EndTime) logText_ = text;
    return text;
}

// Same line order as ToString without the reply, but the time line is written even when it is
// zero.
std::string WebRequestExtensions::ToLogWebRequest(const std::string& url, const WWWForm& form, long responseCode,
                                                  platform::DateTime start, platform::DateTime end,
                                                  const std::string& error) {
    std::string text = url + "\nResponseCode:" + std::to_string(responseCode);
    HeaderLines(text, form);
    if (!error.empty()) text += "\nError:" + error;
    text += "\nTime:" + Seconds(end.SecondsSince(start));
    text += "\nStart:" + start.ToText();
    text += "\nEnd:" + end.ToText();
    return text;
}

}  // namespace QM3::Mvc::Core
