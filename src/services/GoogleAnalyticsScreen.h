#pragma once

#include <string>

#include "platform/Component.h"

namespace QM {

// Reports a screen view of `title` whenever it is enabled (while onEnable is set).
class GoogleAnalyticsScreen : public platform::Component {
public:
    std::string title = "Title";
    bool onEnable = true;

protected:
    void OnEnable() override;
};

}  // namespace QM
