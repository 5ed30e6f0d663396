// Feeds arbitrary bytes to the shot-record reader, as a peer's Hit command could. A record
// that is accepted must be finite, must write back to a text that reads to the same bits, and
// must rebuild a path of finite points only.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "match/shuttle/ShuttleTrajectoryPrediction.h"
#include "match/shuttle/TrajectoryShotRecord.h"
#include "platform/Log.h"

namespace {

bool Finite(const platform::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

ShuttleTrajectoryPrediction& Receiver() {
    static ShuttleTrajectoryPrediction solver(ShuttleTrajectorySettings::MatchScene());
    return solver;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Refusals log a line each; a million of them would only slow the run down.
    platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto record = TrajectoryShotRecord::Parse(text);
    platform::Vector3 aim;
    const bool rebuilt = Receiver().ReceiveSetTrajectoryData(text, 3.0f, aim);
    if (rebuilt != record.has_value()) std::abort();
    if (!record) return 0;

    if (!std::isfinite(record->power) || !std::isfinite(record->angle) || !Finite(record->startPos) ||
        !Finite(record->aimPos)) {
        std::abort();
    }
    const auto again = TrajectoryShotRecord::Parse(record->ToText());
    if (!again || std::memcmp(&*again, &*record, sizeof *record) != 0) std::abort();
    if (!Finite(aim)) std::abort();
    // Huge but finite launches may still overflow to infinity along the path; what must never
    // appear is a NaN from the formula itself on a sane launch.
    if (std::fabs(record->power) < 1e6f && std::fabs(record->startPos.x) < 1e6f && std::fabs(record->startPos.y) < 1e6f &&
        std::fabs(record->startPos.z) < 1e6f && std::fabs(record->aimPos.x) < 1e6f && std::fabs(record->aimPos.z) < 1e6f &&
        std::fabs(record->aimPos.z - record->startPos.z) > 1e-3f) {
        for (const auto& p : Receiver().MovePositonList()) {
            if (!Finite(p)) std::abort();
        }
    }
    return 0;
}
