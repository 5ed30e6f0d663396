/*
 * Fills one player's card from the received record, texts first and pictures last. Initialize
 * catches standard exceptions and logs them, so a bad record leaves the card partly filled instead
 * of stopping the caller.
 */
#include "online/match/OnlineUserInfo.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "data/Localization.h"
#include "data/ModelInfomation.h"
#include "data/TextFormat.h"
#include "online/OnlineDto.h"
#include "online/match/OnlineNumberText.h"
#include "platform/Log.h"

int OnlineUserInfo::WinPercent(int countAll, int countWin) {
    if (countAll == 0) return 0;
    // Dividing as double keeps the fraction until the cast drops it: 2 wins in 3 matches give 66,
    // where integer division would give 0.
    return static_cast<int>(static_cast<double>(countWin) / static_cast<double>(countAll) * 100.0);
}

void OnlineUserInfo::Initialize(const OnlineDto& data) {
    try {
        if (nameText) nameText->SetText(data.name);
        if (rateText) rateText->SetText(std::to_string(data.rate));
        if (recordText) {
            const std::string all = std::to_string(data.count_all);
            const std::string win = std::to_string(data.count_win);
            const std::string percent = std::to_string(WinPercent(data.count_all, data.count_win));
            recordText->SetText(TextFormat::Format(Localization::GetText("184"), {all, win, percent}));
        }
        std::int32_t icon = 0;
        // An empty icon text keeps icon 0. Unreadable text throws, which skips both pictures but
        // leaves the texts already set.
        if (!data.icon.empty() && !OnlineNumberText::TryParseInt32(data.icon, icon)) {
            throw std::invalid_argument("icon is not a number: " + data.icon);
        }
        ModelInfomation* pictures = ModelInfomation::Instance();
        if (iconImage && pictures) iconImage->SetSprite(pictures->GetUserIcon(icon));
        if (gradeImage && pictures) gradeImage->SetSprite(pictures->GetGradeIcon(data.grade));
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("Error on OnlineUserInfoCard Initialize: ") + e.what());
    }
}
