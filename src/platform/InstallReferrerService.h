#pragma once

#include <string>

namespace platform {

// The phone's install-referrer plug-in: asked once with the name of an object and of its
// method, it returns at once and later sends that object one text on the main loop:
// referrer, click time and install begin time joined by ",". Throws std::runtime_error when
// the device has no plug-in.
class InstallReferrerService {
public:
    virtual ~InstallReferrerService() = default;
    virtual void GetReferrer(const std::string& objectName, const std::string& methodName) = 0;
};

}  // namespace platform
