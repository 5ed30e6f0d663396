/*
 * Passes the component's event name and description to LogEvent on click or enable.
 */
#include "services/GoogleAnalyticsEvent.h"

#include "services/GoogleAnalytics.h"

namespace QM {

void GoogleAnalyticsEvent::OnClick() { GoogleAnalytics::LogEvent(_eventName, _description); }

void GoogleAnalyticsEvent::OnEnable() {
    if (_onEnable) OnClick();
}

}  // namespace QM
