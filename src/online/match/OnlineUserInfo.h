#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

class OnlineDto;

// One player's card in the start of an online match: name, rate, record with the win
// percentage, icon and grade.
class OnlineUserInfo : public platform::Component {
public:
    platform::Handle<platform::ui::Label> nameText;
    platform::Handle<platform::ui::Label> rateText;
    platform::Handle<platform::ui::Label> recordText;
    platform::Handle<platform::ui::Picture> iconImage;
    platform::Handle<platform::ui::Picture> gradeImage;

    void Initialize(const OnlineDto& data);
    // The win percentage shown: wins / matches × 100 with the fraction dropped, 0 without matches.
    static int WinPercent(int countAll, int countWin);
};
