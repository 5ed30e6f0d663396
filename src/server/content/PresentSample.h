#pragma once

#include <memory>

#include "platform/Component.h"

namespace QM {
class Present;
class User;
}  // namespace QM

// A test screen of the present calls: when it starts it asks for the present list and the
// record list with the stored generated id, without callbacks (the request log shows both).
class PresentSample : public platform::Component {
public:
    static constexpr const char* SceneName = "PresentSample";

    // The screen as a scene of its own (reachable with --scene PresentSample).
    static void BuildScene();

protected:
    void Start() override;

private:
    std::shared_ptr<QM::User> user_;
    std::shared_ptr<QM::Present> present_;
};
