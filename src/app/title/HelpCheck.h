#pragma once

#include <array>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"

// The title's help dialog: six pages with previous and next buttons that wrap around.
class HelpCheck : public platform::Component {
public:
    static constexpr int PageCount = 6;

    platform::Handle<platform::ui::Label> dialogTitle;
    platform::Handle<platform::ui::Label> desText;
    platform::Handle<platform::ui::Label> helpCountText;
    int helpNum = 0;
    std::array<const char*, PageCount> titleLocalizationKeys{"h3", "h5", "h1", "h7", "h9", "h11"};
    std::array<const char*, PageCount> desLocalizationKeys{"h4", "h6", "h2", "h8", "h10", "h12"};

    void HelpStart();
    void SetText();
    void HelpChange(bool next);
};
