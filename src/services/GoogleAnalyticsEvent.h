#pragma once

#include <string>

#include "platform/Component.h"

namespace QM {

// Reports an event on every OnClick (bound to a control) and, while _onEnable is set, whenever
// it is enabled.
class GoogleAnalyticsEvent : public platform::Component {
public:
    std::string _eventName = "Click";
    std::string _description;
    bool _onEnable = false;

    void OnClick();

protected:
    void OnEnable() override;
};

}  // namespace QM
