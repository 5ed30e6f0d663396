/*
 * Builds the timing values from asset rows and keeps them in one shared object. Instance makes
 * that object on first use, and after a failed load the defaults stay until ResetStatics drops it.
 * A reference taken from Instance must not be used after that reset.
 */
#include "data/UIParameter.h"

#include <memory>
#include <optional>
#include <string>

#include "platform/Log.h"
#include "platform/StaticState.h"

namespace {

std::unique_ptr<UIParameter>& Shared() {
    static std::unique_ptr<UIParameter> instance;
    return instance;
}

const bool g_registered = platform::StaticState::Register([] { UIParameter::ResetStatics(); });

}  // namespace

UIParameter UIParameter::FromRows(const std::vector<TsvAsset::Row>& rows) {
    UIParameter parameter;
    for (const TsvAsset::Row& row : rows) {
        // Reading row[0] needs a row with at least one cell, which TsvAsset::Parse guarantees.
        // When a field is listed twice, the last readable row wins.
        float* field = row[0] == "userInfoWaitTime"   ? &parameter.userInfoWaitTime
                       : row[0] == "coinTossWaitTime" ? &parameter.coinTossWaitTime
                                                      : nullptr;
        if (!field) {
            platform::Log::Error("UIParameter: unknown field \"" + row[0] + "\"");
            continue;
        }
        // A stray tab after the value makes a third cell, so that row is refused too.
        std::optional<float> value = row.size() == 2 ? TsvAsset::ReadSeconds(row[1]) : std::nullopt;
        if (!value) {
            platform::Log::Error("UIParameter: unreadable value of " + row[0] + "; the default is kept");
            continue;
        }
        *field = *value;
    }
    return parameter;
}

const UIParameter& UIParameter::Instance() {
    std::unique_ptr<UIParameter>& shared = Shared();
    if (!shared) {
        auto rows = TsvAsset::Load(AssetName);
        shared = std::make_unique<UIParameter>(rows ? FromRows(*rows) : UIParameter());
    }
    return *shared;
}

void UIParameter::ResetStatics() { Shared().reset(); }
