#include "SdkJournals.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/SaveData.h"
#include "platform/OutsideServices.h"
#include "platform/SimulatedAdMediation.h"
#include "platform/SimulatedAppAnalytics.h"
#include "platform/SimulatedAttribution.h"
#include "server/User.h"
#include "server/WebRequestExtensions.h"

namespace {

// The generated id is the one credential of every call: none this process has seen is ever
// whole in what the run prints (after a wipe or a move the earlier one may be another device's).
std::string Masked(std::string line, const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        const std::string masked = QM3::Mvc::Core::WebRequestExtensions::Masked(id);
        for (std::size_t at = line.find(id); at != std::string::npos; at = line.find(id, at + masked.size()))
            line.replace(at, id.size(), masked);
    }
    return line;
}

void Print(std::FILE* out, const char* service, const std::string& entry, const std::vector<std::string>& ids) {
    std::fprintf(out, "sdk %s: %s\n", service, Masked(entry, ids).c_str());
}

}  // namespace

void PrintSdkJournals(std::FILE* out) {
    QM::User::NoteSeenGenerateId(SaveData::GenerateId());
    std::vector<std::string> ids = QM::User::SeenGenerateIds();
    // Longer ids first, so one that holds another is masked whole.
    std::sort(ids.begin(), ids.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    using platform::OutsideServices;
    if (&OutsideServices::Ads() == &OutsideServices::DefaultAds()) {
        for (const platform::AdCall& call : OutsideServices::DefaultAds().Calls()) {
            std::string entry = platform::ToString(call.kind);
            if (call.kind != platform::AdCallKind::Initialize) entry += std::string(" ") + platform::ToString(call.format);
            entry += " at frame " + std::to_string(call.frame) + (call.refused ? " (refused)" : "");
            Print(out, "ads", entry, ids);
        }
    }
    if (&OutsideServices::Analytics() == &OutsideServices::DefaultAnalytics()) {
        for (const std::string& entry : OutsideServices::DefaultAnalytics().Journal()) Print(out, "analytics", entry, ids);
    }
    if (&OutsideServices::Attribution() == &OutsideServices::DefaultAttribution()) {
        for (const std::string& entry : OutsideServices::DefaultAttribution().Journal())
            Print(out, "attribution", entry, ids);
    }
}
