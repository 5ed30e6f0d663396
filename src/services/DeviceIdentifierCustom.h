#pragma once

#include <string>

// The device identifier the analytics reports carry, kept in the store once made.
class DeviceIdentifierCustom {
public:
    static constexpr const char* Key = "AnalyticsDeviceIdentifierSave";

    static std::string AnalyticsDeviceIdentifier();
    // Not flushed: the next save takes it along.
    static void SetAnalyticsDeviceIdentifier(const std::string& value);
    // Made from the device's unique identifier (and flushed) when none is stored.
    static std::string DeviceIdentifier();
};
