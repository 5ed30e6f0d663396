/*
 * Logs the component's title as a screen view when enabled.
 */
#include "services/GoogleAnalyticsScreen.h"

#include "services/GoogleAnalytics.h"

namespace QM {

void GoogleAnalyticsScreen::OnEnable() {
    if (onEnable) GoogleAnalytics::LogScreen(title);
}

}  // namespace QM
