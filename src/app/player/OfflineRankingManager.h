#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/player/RankingManagerBase.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"

// The point ranking (scene Ranking): the points offline wins earn, all time or this season,
// over all players or over the group of players who entered the same group word. Each of the
// four lists is fetched once per visit and then shown from its cache.
class OfflineRankingManager : public RankingManagerBase {
public:
    // The longest group word, in characters.
    static constexpr std::size_t PasswordMaxLength = 10;

    platform::Handle<platform::ui::Label> allRankingTitle, passwordRankingTitle;
    // All-time, then season.
    platform::Handle<platform::ui::Toggle> seasonSelectToggles[2];
    platform::Handle<platform::GameObject> passwordChangeDialog;
    platform::Handle<platform::ui::InputField> passwordInputField;
    platform::Handle<platform::ui::Label> passwordErrorText;
    platform::Handle<platform::GameObject> allRankingChangeButton, secretRankingChangeButton;

    RankingList allRankingList, seasonRankingList, allRankingSecretList, seasonRankingSecretList;
    std::shared_ptr<RankingDto2> userDateSeason;
    bool secretRanking = false;

    void Initialize() override;
    void AllRankingSet();
    void SeasonRankingSet();
    void AllRankingSecretSet();
    void SeasonRankingSecretSet();
    void GetRanking(std::function<void()> endAction);
    void GetRankingSecret(std::function<void()> endAction);

    // Buttons and toggles.
    void AllRankingActive();
    void SeasonRankingActive();
    void SecretChange();
    void SecretChangeAction();
    void PasswordDialogActive();
    void PasswordChange();
    // The group dialog's close: without a registered word the view stays over all players.
    void PasswordDialogClose();
    void OnlineRankingMove();
    // A toggle's change: turning one on shows its list and turns the other off; the one that
    // is on stays on when pressed again.
    void ToggleChanged(int index, bool on);

    // Why a group word is refused, in the current language; empty when it is accepted.
    static std::string PasswordError(std::string_view word);
    // Characters of a UTF-8 text (not bytes).
    static std::size_t CharacterCount(std::string_view text);

private:
    void Fetch(bool secret, std::function<void()> endAction);
    // One of the four list views: from its cache, or fetched first.
    void ShowList(RankingList OfflineRankingManager::*cache, std::shared_ptr<RankingDto2> OfflineRankingManager::*own,
                  bool secret);
};
