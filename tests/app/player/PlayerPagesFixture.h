/*
 * Opens the record page and the two ranking pages for the tests of the player screens. Each Open
 * helper builds its page, runs one step so that the page can start, and keeps the pointer for
 * later checks. Save values, clock and language have to be set before the page that reads them is
 * opened. The remaining helpers read labels and visibility without failing on a missing object,
 * and make ranking rows in place of a server's reply.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/MainManager.h"
#include "app/MainScene.h"
#include "app/player/OfflineRankingManager.h"
#include "app/player/OnlineRankingManager.h"
#include "app/player/RankingScenes.h"
#include "app/player/RecordManager.h"
#include "app/player/RecordScene.h"
#include "app/player/UserIconManager.h"
#include "data/Language.h"
#include "data/Localization.h"
#include "data/SaveData.h"
#include "platform/GameObject.h"
#include "server/RankingDto2.h"
#include "support/HostTestFixture.h"

// The player pages over a fresh install, with the application root (its overlay and picture
// catalogue) made first, as the start-up does. Without a stored generated id every server
// call of these screens is skipped, so nothing leaves the process.
class PlayerPagesFixture : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        root = MainScene::Build();
    }
    RecordManager* OpenRecord() {
        record = RecordScene::Build();
        Step();
        return record;
    }
    OfflineRankingManager* OpenRanking() {
        ranking = RankingScenes::BuildRanking();
        Step();
        return ranking;
    }
    OnlineRankingManager* OpenOnlineRanking() {
        onlineRanking = RankingScenes::BuildOnlineRanking();
        Step();
        return onlineRanking;
    }
    // Sets both the current language and the loaded text table; setting NowLanguage alone leaves
    // the table as it was.
    static void UseLanguage(Language::LANGUAGE language) {
        Language::NowLanguage = language;
        Localization::Initialize(Language::Name(language));
    }
    static std::string Text(const platform::Handle<platform::ui::Label>& label) { return label ? label->Text() : "<none>"; }
    // Asks for the state in the hierarchy: an active object under a hidden parent counts as not
    // shown, and so does null.
    static bool Shown(const platform::GameObject* object) { return object && object->ActiveInHierarchy(); }
    static bool Shown(const platform::Handle<platform::GameObject>& object) { return Shown(object.Get()); }
    bool LoadingShown() const { return root && root->loadingObjectParent && root->loadingObjectParent->ActiveSelf(); }
    static std::shared_ptr<RankingDto2> Row(const std::string& name, int points, bool mine = false, int icon = 0, int wins = 0) {
        return std::make_shared<RankingDto2>(name, points, mine ? 1 : 0, icon, wins);
    }

    MainManager* root = nullptr;
    RecordManager* record = nullptr;
    OfflineRankingManager* ranking = nullptr;
    OnlineRankingManager* onlineRanking = nullptr;
};
