#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "server/User.h"
#include "server/account/Takeover.h"

// The older account-move client's sample screen: one button per call, with preset values,
// each logging what came back.
class TakeoverSample : public platform::Component {
public:
    static constexpr const char* SceneName = "TakeoverSample";
    // Registers the sample scene (reachable with --scene TakeoverSample).
    static void RegisterScene(int buildIndex);

    std::string id = "sample1";
    std::string password = "pass1234";
    std::string saveText = "{}";
    std::string newId = "sample2";
    std::string newPassword = "pass5678";

    void CheckName();
    void InsertData();
    void LoadData();
    void TransferData();
    void CheckPassword();
    void UpdateData();
    void UpdateName();
    void UpdatePassword();
    // Logs whether an account uid is stored.
    void UidCheck();

protected:
    void Start() override;

private:
    QM::User user;
    std::unique_ptr<QM::Takeover> takeover;
};
