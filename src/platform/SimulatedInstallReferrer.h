#pragma once

#include <string>
#include <vector>

#include "platform/InstallReferrerService.h"

namespace platform {

// The install-referrer plug-in as a simulation: by default a device without the plug-in
// (every call throws); scripted, it answers with a text after a delay, or stays silent.
// Every call is journaled.
class SimulatedInstallReferrer : public InstallReferrerService {
public:
    struct Call {
        std::string operation;  // "getReferrer"
        std::string objectName;
        std::string methodName;
    };

    static constexpr const char* NoPluginMessage = "no install-referrer plug-in on this device";

    // Answers the next calls with `text`, `realSeconds` after the call (0: on the next frame).
    void Answer(std::string text, double realSeconds = 0.0);
    void NoPlugin();
    // Takes the call and never answers.
    void Silence();
    void Reset();

    void GetReferrer(const std::string& objectName, const std::string& methodName) override;
    const std::vector<Call>& Journal() const { return journal_; }

private:
    enum class Mode { NoPlugin, Answer, Silence };
    Mode mode_ = Mode::NoPlugin;
    std::string text_;
    double delay_ = 0.0;
    std::vector<Call> journal_;
};

}  // namespace platform
