/*
 * Keeps one identifier under a single store key: a read through DeviceIdentifier that finds it
 * empty copies in the device's identifier and flushes it, and later reads return the stored text.
 */
#include "services/DeviceIdentifierCustom.h"

#include "platform/Services.h"

std::string DeviceIdentifierCustom::AnalyticsDeviceIdentifier() { return platform::Services::Store().GetString(Key); }

void DeviceIdentifierCustom::SetAnalyticsDeviceIdentifier(const std::string& value) {
    platform::Services::Store().SetString(Key, value);
}

std::string DeviceIdentifierCustom::DeviceIdentifier() {
    if (AnalyticsDeviceIdentifier().empty()) {
        SetAnalyticsDeviceIdentifier(platform::Services::DeviceUniqueIdentifier());
        platform::Services::Store().Save();
    }
    return AnalyticsDeviceIdentifier();
}
