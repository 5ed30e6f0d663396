#pragma once

#include <memory>

#include "platform/Component.h"
#include "server/User.h"

// Sample screen of registration and login: when it starts it makes its own user object,
// registers when no id is stored and logs in otherwise, and keeps the reply's user record.
class UserSample : public platform::Component {
public:
    static constexpr const char* SceneName = "UserSample";

    std::shared_ptr<QM::UserDto> userDto;

    // A scene with nothing but this sample.
    static void RegisterScene(int buildIndex);

protected:
    void Start() override;

private:
    QM::User user_;
};
