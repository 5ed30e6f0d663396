/*
 * Writes a finished match as one line of thirteen fields and reads such lines back for the lobby.
 * SaveBattleData moves the stored lines down one slot, puts the new one in slot 0 and saves the
 * store. On the way back GetBattleDataArray splits a line, and Initialize gives the fields to the
 * row view with the same index. The order of the fields is the only link between writer and
 * reader, so both must change together.
 */
#include "online/lobby/BattleDataManager.h"

#include <exception>
#include <string>

#include "app/MainManager.h"
#include "data/SaveData.h"
#include "online/OnlineDto.h"
#include "online/lobby/OnlineBattleData.h"
#include "online/match/OnlineNumberText.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace {

std::string Joined(const std::vector<std::string>& parts, char separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += separator;
        text += parts[i];
    }
    return text;
}

// The scores 11 and 7 become "11,7". An empty list gives an empty field, which still holds its
// place in the line.
std::string Numbers(const std::vector<int>& values) {
    std::vector<std::string> parts;
    for (const int v : values) parts.push_back(std::to_string(v));
    return Joined(parts, BattleDataManager::secondSplitChar);
}

// Takes the time from the root object when there is one, otherwise from the platform clock.
platform::DateTime ServerNow() {
    if (MainManager* root = MainManager::Instance()) return root->GetNowDateTime();
    return platform::Services::Clock().Now();
}

}  // namespace

// Drops the separators without a substitute: "a_b,c" is kept as "abc".
std::string BattleDataManager::FieldText(std::string_view text) {
    std::string kept;
    for (const char c : text)
        if (c != firstSplitChar && c != secondSplitChar) kept += c;
    return kept;
}

void BattleDataManager::SaveBattleData(bool win, const OnlineDto& userDto, const OnlineDto& enemyDto,
                                       const std::vector<int>& player1GameScores,
                                       const std::vector<int>& player2GameScores,
                                       const std::vector<bool>& gameGetIsSente, int userRate, int enemyRate,
                                       int endType) {
    platform::Log::Info("保存しました");
    std::vector<std::string> winners;
    // Zero stands for true here, as for a win in the first field, so true, false becomes "0,1".
    for (const bool taken : gameGetIsSente) winners.emplace_back(taken ? "0" : "1");
    // The opponent's texts come from the other device unchecked: a separator in them would
    // shift every later field of the line.
    const std::vector<std::string> fields{win ? "0" : "1",
                                          std::to_string(userRate),
                                          std::to_string(enemyRate),
                                          std::to_string(userDto.grade),
                                          std::to_string(enemyDto.grade),
                                          FieldText(userDto.icon),
                                          FieldText(enemyDto.icon),
                                          FieldText(enemyDto.name),
                                          Numbers(player1GameScores),
                                          Numbers(player2GameScores),
                                          Joined(winners, secondSplitChar),
                                          ServerNow().ToText(),
                                          std::to_string(endType)};
    // Has to run from the old end: slot 8 goes to 9 first and 0 to 1 last, and what was in slot 9
    // is lost. Running upwards would copy slot 0 into every slot.
    for (int slot = MaxBattleData - 2; slot >= 0; --slot) SaveData::SetOnlineBattleData(slot + 1, SaveData::GetOnlineBattleData(slot));
    SaveData::SetOnlineBattleData(0, Joined(fields, firstSplitChar));
    platform::Services::Store().Save();
}

std::string BattleDataManager::GetBattleData(int slot) { return SaveData::GetOnlineBattleData(slot); }

std::optional<std::vector<std::string>> BattleDataManager::GetBattleDataArray(int slot) {
    const std::string line = GetBattleData(slot);
    if (line.empty()) return std::nullopt;
    return OnlineNumberText::SplitFields(line, firstSplitChar);
}

void BattleDataManager::Initialize() {
    bool any = false;
    // A row view past the last slot is hidden without asking the store.
    for (std::size_t i = 0; i < onlineBattleDatas.size(); ++i) {
        OnlineBattleData* view = onlineBattleDatas[i].Get();
        if (!view) continue;
        const std::optional<std::vector<std::string>> fields =
            i < static_cast<std::size_t>(MaxBattleData) ? GetBattleDataArray(static_cast<int>(i)) : std::nullopt;
        if (!fields) {
            view->GetGameObject().SetActive(false);
            continue;
        }
        try {
            view->Initialize(*fields);
            view->GetGameObject().SetActive(true);
            // Set only after a row has been filled, so a history of nothing but damaged lines
            // still shows the mark.
            any = true;
        } catch (const std::exception& e) {
            platform::Log::Error(std::string("戦績データがおかしい: ") + e.what());
            view->GetGameObject().SetActive(false);
        }
    }
    if (platform::GameObject* mark = noData.Get()) mark->SetActive(!any);
}
