#include "SdkJournals.h"

#include <string>

#include "data/SaveData.h"
#include "platform/OutsideServices.h"
#include "platform/SimulatedAdMediation.h"
#include "platform/SimulatedAppAnalytics.h"
#include "platform/SimulatedAttribution.h"
#include "server/WebRequestExtensions.h"

namespace {

// The id is the one credential of every call: never whole in what the run prints.
std::string Masked(std::string line, const std::string& id) {
    if (id.empty()) return line;
    const std::string masked = QM3::Mvc::Core::WebRequestExtensions::Masked(id);
    for (std::size_t at = line.find(id); at != std::string::npos; at = line.find(id, at + masked.size()))
        line.replace(at, id.size(), masked);
    return line;
}

void Print(std::FILE* out, const char* service, const std::string& entry, const std::string& id) {
    std::fprintf(out, "sdk %s: %s\n", service, Masked(entry, id).c_str());
}

}  // namespace

void PrintSdkJournals(std::FILE* out) {
    const std::string id = SaveData::GenerateId();
    using platform::OutsideServices;
    if (&OutsideServices::Ads() == &OutsideServices::DefaultAds()) {
        for (const platform::AdCall& call : OutsideServices::DefaultAds().Calls()) {
            std::string entry = platform::ToString(call.kind);
            if (call.kind != platform::AdCallKind::Initialize) entry += std::string(" ") + platform::ToString(call.format);
            entry += " at frame " + std::to_string(call.frame) + (call.refused ? " (refused)" : "");
            Print(out, "ads", entry, id);
        }
    }
    if (&OutsideServices::Analytics() == &OutsideServices::DefaultAnalytics()) {
        for (const std::string& entry : OutsideServices::DefaultAnalytics().Journal()) Print(out, "analytics", entry, id);
    }
    if (&OutsideServices::Attribution() == &OutsideServices::DefaultAttribution()) {
        for (const std::string& entry : OutsideServices::DefaultAttribution().Journal())
            Print(out, "attribution", entry, id);
    }
}
