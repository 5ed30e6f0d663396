/*
 * Switches the point ranking between four cached lists and fetches the ones it lacks. A view
 * choice goes through secretRanking to ShowList, which either fills the rows at once or waits for
 * Fetch to store a reply. One reply brings the all-time and the season list together, so changing
 * between those two afterwards needs no second call. Registering another group word drops the two
 * group lists. Server callbacks hold a handle to the screen and check it, because the screen can
 * be gone when the reply arrives.
 */
#include "app/player/OfflineRankingManager.h"

#include <utility>

#include "app/MainManager.h"
#include "app/menus/MenuScreenKit.h"
#include "data/Language.h"
#include "data/Localization.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/SceneChange.h"
#include "platform/GameObject.h"
#include "server/RankingCommunication.h"

namespace {

// The loading overlay's time-out for a ranking call, in seconds.
constexpr float LoadingTimeOut = 30.0f;

void SetShown(const platform::Handle<platform::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

void SetShown(const platform::Handle<platform::ui::Label>& label, bool shown) {
    if (auto* l = label.Get()) l->GetGameObject().SetActive(shown);
}

// A text in the current language: Japanese, English, Chinese.
std::string ByLanguage(const char* jp, const char* en, const char* cn) {
    switch (Language::NowLanguage) {
        case Language::LANGUAGE::Japanese: return jp;
        case Language::LANGUAGE::Chinese: return cn;
        default: return en;
    }
}

}  // namespace

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), so each character
// counts once, at its first byte: "あa" is four bytes and gives 2. The text is not checked for
// being valid UTF-8.
std::size_t OfflineRankingManager::CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// The first failed check decides the message: length, then empty, then the banned words. Ten
// characters pass and eleven are refused.
std::string OfflineRankingManager::PasswordError(std::string_view word) {
    // Counted in characters: a word of ten Japanese characters is thirty bytes.
    if (CharacterCount(word) > PasswordMaxLength)
        return ByLanguage("10文字以内で", "Please write within 10 characters.", "请填写10个字以内的。");
    if (word.empty()) return ByLanguage("何か入力してください", "Please enter something.", "请输入什么");
    if (MstData::BanStCheck(word)) return ByLanguage("禁止文字が含まれています。", "Contains forbidden characters.", "含有禁止文字。");
    return {};
}

// The base part must run first, because it builds the rows that the season list is written into.
void OfflineRankingManager::Initialize() {
    RankingManagerBase::Initialize();
    SetShown(allRankingChangeButton, false);
    SetShown(secretRankingChangeButton, true);
    SeasonRankingSet();
}

// The member pointers let one body serve all four views: cache names the list to show and own the
// player's record that goes with it.
void OfflineRankingManager::ShowList(RankingList OfflineRankingManager::*cache,
                                     std::shared_ptr<RankingDto2> OfflineRankingManager::*own, bool secret) {
    if (this->*cache) {
        RankingSet(this->*cache, this->*own, 0);
        return;
    }
    platform::Handle<OfflineRankingManager> self(this);
    // The members are read when this runs, not when it is made, since the reply fills them only
    // shortly before. Capturing the lists themselves would keep the empty ones.
    auto show = [self, cache, own] {
        if (OfflineRankingManager* m = self.Get()) m->RankingSet(m->*cache, m->*own, 0);
    };
    if (secret) GetRankingSecret(show);
    else GetRanking(show);
}

void OfflineRankingManager::AllRankingSet() { ShowList(&OfflineRankingManager::allRankingList, &OfflineRankingManager::userDate, false); }

void OfflineRankingManager::SeasonRankingSet() {
    ShowList(&OfflineRankingManager::seasonRankingList, &OfflineRankingManager::userDateSeason, false);
}

void OfflineRankingManager::AllRankingSecretSet() {
    ShowList(&OfflineRankingManager::allRankingSecretList, &OfflineRankingManager::userDate, true);
}

void OfflineRankingManager::SeasonRankingSecretSet() {
    ShowList(&OfflineRankingManager::seasonRankingSecretList, &OfflineRankingManager::userDateSeason, true);
}

void OfflineRankingManager::GetRanking(std::function<void()> endAction) {
    // Both lists must be present to skip the call; if either is missing, the pair is fetched
    // again.
    if (allRankingList && seasonRankingList) {
        if (endAction) endAction();
        return;
    }
    Fetch(false, std::move(endAction));
}

void OfflineRankingManager::GetRankingSecret(std::function<void()> endAction) {
    if (allRankingSecretList && seasonRankingSecretList) {
        if (endAction) endAction();
        return;
    }
    Fetch(true, std::move(endAction));
}

void OfflineRankingManager::Fetch(bool secret, std::function<void()> endAction) {
    MainManager::Loading(true, LoadingTimeOut);
    platform::Handle<OfflineRankingManager> self(this);
    RankingCommunication::RackingCheck(
        secret,
        [self, secret, endAction](std::shared_ptr<RankingJson2> reply) {
            // The lists are stored before endAction runs, because the action reads them back from
            // the members. With a null reply or a destroyed screen nothing is stored and endAction
            // is not run, but the overlay is still taken down.
            OfflineRankingManager* m = self.Get();
            if (m && reply) {
                (secret ? m->allRankingSecretList : m->allRankingList) = reply->rankingAll;
                (secret ? m->seasonRankingSecretList : m->seasonRankingList) = reply->rankingSeason;
                m->userDate = reply->userDate;
                m->userDateSeason = reply->userDateSeason;
                if (endAction) endAction();
            }
            MainManager::Loading(false, 0.0f);
        },
        [self] {
            if (OfflineRankingManager* m = self.Get()) m->ShowCommunicationFailure();
            MainManager::Loading(false, 0.0f);
        });
}

void OfflineRankingManager::AllRankingActive() {
    if (secretRanking) AllRankingSecretSet();
    else AllRankingSet();
}

void OfflineRankingManager::SeasonRankingActive() {
    if (secretRanking) SeasonRankingSecretSet();
    else SeasonRankingSet();
}

// index is 0 for all-time or 1 for season, so 1 - index is the other toggle. Both corrections are
// made without notifying, so they do not come back in here as further changes.
void OfflineRankingManager::ToggleChanged(int index, bool on) {
    platform::ui::Toggle* self = seasonSelectToggles[index].Get();
    platform::ui::Toggle* other = seasonSelectToggles[1 - index].Get();
    if (!on) {
        // Pressing the list already shown keeps it chosen.
        if (self && other && !other->IsOn()) self->SetIsOnWithoutNotify(true);
        return;
    }
    if (other) other->SetIsOnWithoutNotify(false);
    if (index == 0) AllRankingActive();
    else SeasonRankingActive();
}

// The flag is flipped before it is known whether the group view can open. Leaving the group, or
// entering it with a stored word, applies at once; otherwise the dialog opens with the flag
// already set, and PasswordDialogClose takes it back if no word was registered.
void OfflineRankingManager::SecretChange() {
    const bool wasSecret = secretRanking;
    secretRanking = !secretRanking;
    if (wasSecret || !SaveData::RankingPassword().empty()) {
        SecretChangeAction();
    } else {
        PasswordDialogActive();
    }
}

// Applies secretRanking to the titles, buttons and list, and ends on the season list whichever
// list was shown before. Both toggles are cleared silently first, so that turning the season one
// on at the end is a real change from off to on. Without a season toggle the list is requested
// directly.
void OfflineRankingManager::SecretChangeAction() {
    for (auto& toggle : seasonSelectToggles)
        if (auto* t = toggle.Get()) t->SetIsOnWithoutNotify(false);
    SetShown(allRankingTitle, !secretRanking);
    SetShown(passwordRankingTitle, secretRanking);
    if (secretRanking) {
        if (auto* title = passwordRankingTitle.Get()) title->SetText(SaveData::RankingPassword() + Localization::GetText("172"));
    }
    // These two buttons also record which view is applied: PasswordDialogClose reads the first one
    // to tell an unfinished entry from a group view that is already open.
    SetShown(allRankingChangeButton, secretRanking);
    SetShown(secretRankingChangeButton, !secretRanking);
    if (auto* t = seasonSelectToggles[0].Get()) t->SetIsOnWithoutNotify(false);
    if (auto* t = seasonSelectToggles[1].Get()) {
        t->SetIsOn(true);
    } else {
        SeasonRankingActive();
    }
}

void OfflineRankingManager::PasswordDialogActive() {
    SetShown(passwordChangeDialog, true);
    // Hides the message a refused word may have left from an earlier opening.
    SetShown(passwordErrorText, false);
    if (auto* field = passwordInputField.Get()) field->SetTextWithoutNotify(SaveData::RankingPassword());
}

void OfflineRankingManager::PasswordDialogClose() {
    // Entering the group view set the switch before the dialog opened: a close without a
    // registered word leaves the list over all players, and the switch with it.
    const auto* groupButton = allRankingChangeButton.Get();
    if (!groupButton || !groupButton->ActiveSelf()) secretRanking = false;
    MenuScreenKit::CloseDialog(passwordChangeDialog.Get());
}

void OfflineRankingManager::PasswordChange() {
    const std::string word = passwordInputField ? passwordInputField->Text() : std::string();
    // Kept so that the failure callback can put the old word back after the new one has been
    // saved.
    const std::string stored = SaveData::RankingPassword();
    if (const std::string error = PasswordError(word); !error.empty()) {
        if (auto* label = passwordErrorText.Get()) {
            label->SetText(error);
            label->GetGameObject().SetActive(true);
        }
        return;
    }
    // The group is unchanged, so its cached lists still hold and no server call is needed.
    if (word == stored) {
        MenuScreenKit::CloseDialog(passwordChangeDialog.Get());
        secretRanking = true;
        SecretChangeAction();
        return;
    }
    SaveData::SetRankingPassword(word);
    MainManager::Loading(true, LoadingTimeOut);
    platform::Handle<OfflineRankingManager> self(this);
    RankingCommunication::RankingPointAd(
        0,
        [self](auto) {
            // The overlay comes down before SecretChangeAction, which can start a fetch that
            // raises it again. Lowering it afterwards would hide the overlay of that new call.
            MainManager::Loading(false, 0.0f);
            OfflineRankingManager* m = self.Get();
            if (!m) return;
            // These lists belong to the previous word's group. Left in place, ShowList would show
            // them instead of fetching the new group's.
            m->allRankingSecretList.reset();
            m->seasonRankingSecretList.reset();
            m->secretRanking = true;
            m->SecretChangeAction();
            MenuScreenKit::CloseDialog(m->passwordChangeDialog.Get());
        },
        [self, stored] {
            MainManager::Loading(false, 0.0f);
            // Restored even when the screen is gone, since the saved word outlives it.
            SaveData::SetRankingPassword(stored);
            if (OfflineRankingManager* m = self.Get()) m->ShowCommunicationFailure();
        });
}

void OfflineRankingManager::OnlineRankingMove() {
    // The scene to go back to is recorded before the fade is requested; without a MainManager the
    // move still happens.
    if (MainManager* root = MainManager::Instance()) root->backSceneName = SceneName::Ranking;
    SceneChange::FadeInOut(SceneName::OnlineRanking);
}
