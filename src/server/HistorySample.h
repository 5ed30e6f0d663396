#pragma once

#include "platform/Component.h"

// Sample screen of the error report: when it starts it posts "test" as an error of spot 1
// with the stored generated id, without callbacks.
class HistorySample : public platform::Component {
public:
    static constexpr const char* SceneName = "HistorySample";

    static void RegisterScene(int buildIndex);

protected:
    void Start() override;
};
