#pragma once

#include <cstdint>
#include <string>

namespace QM3::Mvc::InstallReferrer {

// The framework's older install-referrer client (the game uses QM::InstallReferrer instead):
// made for one player, it keeps no asked flag, stores the answer under keys that start with
// the player's id and "_", and posts "InsertInstallReferrer" without callbacks.
class InstallReferrer {
public:
    InstallReferrer(const std::string& url, std::string generateId);
    virtual ~InstallReferrer() = default;

    // The given url followed by "/InstallReferrer".
    virtual std::string Url() const { return url_; }
    virtual std::string GenerateId() const { return generateId_; }
    // The stored values under the prefixed keys.
    virtual std::string Referrer() const;
    virtual std::int64_t Click() const;
    virtual std::int64_t Begin() const;
    // Asks the plug-in; once the answer is stored, posts it.
    virtual void Initialize();
    virtual void InsertInstallReferrer(const std::string& referrer, std::int64_t click, std::int64_t begin);

private:
    std::string KeyPrefix() const { return generateId_ + "_"; }
    std::string url_;
    std::string generateId_;
};

}  // namespace QM3::Mvc::InstallReferrer
