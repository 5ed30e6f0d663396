#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "server/settings/GeneralJson.h"

class MarketInduction;

// The title screen's settings applier: fetches the server's settings rows on each visit and
// copies each into the place where the game uses it (the server-set value cache, the rating
// dialogs' texts, the app-update prompt). Until a fetch succeeds, the stored values stay.
class GeneralController : public platform::Component {
public:
    static constexpr const char* SplitChar = "@";
    static constexpr const char* FailureLog = "General取得の失敗";
    static constexpr const char* SuccessLog = "General取得成功: ";

    // The title screen's app-update prompt (set in the scene; may be missing).
    MarketInduction* marketInduction = nullptr;

    // Fetches the rows and applies them; receivedAction runs once after a reply with at least
    // one row was applied, never after a failure or an empty reply.
    void GeneralGet(std::function<void()> receivedAction = {});
    // Applies a reply as GeneralGet does; true when it carried rows (and receivedAction ran).
    bool Apply(const std::shared_ptr<QM::GeneralJson>& reply, const std::function<void()>& receivedAction);
    // The text split at "@"; the empty list for an empty or absent text.
    static std::vector<std::string> CommontSplitter(const std::optional<std::string>& text);

    // A settings text read as a real number, "." as the decimal point whatever the locale.
    // Not-a-number, infinite and out-of-range texts are refused with the reason in error.
    static std::optional<float> ParseReal(const std::optional<std::string>& text, std::string& error);

private:
    static bool ApplyList(const std::shared_ptr<QM::GeneralJson>& reply, const std::function<void()>& receivedAction,
                          MarketInduction* prompt);
    static void ApplyRow(const QM::GeneralDto& row, MarketInduction* prompt);
};
