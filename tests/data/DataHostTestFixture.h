#pragma once

#include "platform/Host.h"
#include "support/HostTestFixture.h"

// A host test whose host can be swapped for one without an asset folder, so every asset reads
// as missing; single assets can still be given with Resources::RegisterText.
class DataHostTestFixture : public HostTestFixture {
protected:
    void UseHostWithoutAssets() {
        platform::HostSettings settings = host->Settings();
        settings.assetFolder.clear();
        host.reset();
        host = std::make_unique<platform::Host>(settings);
    }
};
