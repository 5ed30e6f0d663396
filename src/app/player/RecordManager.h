#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "server/RecordOnlineDataDto.h"

class NameDialog;
class UserIconManager;

// The record screen: play time, the offline record kept on the device, owned rackets and
// medals, and the online record with the league and grade it gives, the range of each and
// what is missing to the next; the player's icon and name, renaming and clearing the offline
// record. The online record comes from the online manager's summary, else from this run's
// cached copy, else from the server.
class RecordManager : public platform::Component {
public:
    // The online record read from the server, kept for the run.
    static inline std::optional<QM::RecordOnlineDataDto> recordOnlineDataDto;

    platform::Handle<UserIconManager> userIconManager;
    platform::Handle<platform::ui::Label> userNameText;
    platform::Handle<NameDialog> nameDialog;
    platform::Handle<platform::ui::Label> onlineBattleCountText, onlineWinCountText, onlineWinPercentText, nowOnlineRateText,
        maxOnlineRateText, onlineServiceGetPointPercentText, onlineReceiveGetPointPercentText, onlineSmashPercentText, rateText;
    platform::Handle<platform::ui::Picture> leagueIcon, helpLeagueIcon, rankIcon, helpRankIcon;
    platform::Handle<platform::ui::Label> nextLeagueText, nextRankText, helpRateRange, helpWinCountRange;
    platform::Handle<platform::ui::Label> playTimeText, battleCountText, winCountText, winPercentText, racketCountText,
        medalCountText, rallyAverageText, outPercentText, crossPercentText, smashPercentText, serviceGetPointPercentText;
    platform::Handle<platform::GameObject> resetDialog;
    platform::Handle<platform::GameObject> helpDialog;

    // The unit word of counts in the current language ("回", "count", "次").
    static std::string GetCountSt();
    // part of whole in percent, cut (not rounded) to two decimals: 2 of 3 is "66.66%"; "0%"
    // when either is 0.
    static std::string GetPercent(std::int64_t part, std::int64_t whole);
    // total over count cut to two decimals with the unit word: 10 over 3 is "3.33" + unit.
    static std::string GetAverage(std::int64_t total, std::int64_t count);
    // A value cut to hundredths, written without trailing zeros ("66.66", "50", "3.3").
    static std::string Hundredths(std::int64_t hundredths);
    // A range as the help shows it: "{low}～" for the top row, one number for a single value,
    // else "{low}～{high}".
    static std::string RangeText(std::int32_t minNum, std::int32_t maxNum, bool top);

    // The offline record's texts.
    void TextSet();
    // The online record from its first available source.
    void OnlineDataSet();
    void OnlineTextSet(std::int32_t countAll, std::int32_t countWin, std::int32_t rate);
    void OnlineTextFailure();

    // Buttons: the reset dialog's confirm, rename, back to the title, and the dialogs.
    void PlayDataReset();
    void NameChangeActive();
    void TitleMove();
    void ResetDialogOpen();
    void ResetDialogClose();
    void HelpOpen();
    void HelpClose();

    // Empties the cached online record (a season has changed).
    static void ResetOnlineDataDto();
    static void ResetStatics();

protected:
    void Start() override;
    void Update() override;
};
