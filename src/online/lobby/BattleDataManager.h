#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

class OnlineDto;
class OnlineBattleData;

// The stored history of the player's last online matches, one text line per match, slot 0 the
// newest; as a component, the lobby's list of them.
class BattleDataManager : public platform::Component {
public:
    static constexpr char firstSplitChar = '_';
    static constexpr char secondSplitChar = ',';
    static constexpr int MaxBattleData = 10;

    // The row views in slot order, and the mark shown when there is no history.
    std::vector<platform::Handle<OnlineBattleData>> onlineBattleDatas;
    platform::Handle<platform::GameObject> noData;

    // Builds the line of a finished match and puts it first, shifting the older ones down.
    static void SaveBattleData(bool win, const OnlineDto& userDto, const OnlineDto& enemyDto,
                               const std::vector<int>& player1GameScores, const std::vector<int>& player2GameScores,
                               const std::vector<bool>& gameGetIsSente, int userRate, int enemyRate, int endType);

    // Fills the row views from the stored lines; a damaged line hides only its own row.
    void Initialize();

    static std::string GetBattleData(int slot);
    // The line split at "_"; nothing when the line is empty.
    static std::optional<std::vector<std::string>> GetBattleDataArray(int slot);
    // A text of the other device with the field separators taken out, so it stays one field.
    static std::string FieldText(std::string_view text);
};
