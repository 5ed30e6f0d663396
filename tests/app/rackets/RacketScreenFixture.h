#pragma once

#include <string>

#include "app/MainManager.h"
#include "app/MainScene.h"
#include "app/rackets/RacketSelectManager.h"
#include "app/rackets/RacketSelectScene.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "platform/DateTime.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "support/HostTestFixture.h"

// The racket selection screen over a fresh install, with the application root (and its
// picture catalogue) made first, as the start-up does.
class RacketScreenFixture : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        root = MainScene::Build();
    }
    // Builds the screen and runs its start.
    RacketSelectManager* Open() {
        manager = RacketSelectScene::Build();
        Step();
        dialog = manager->strengthenDialog.Get();
        return manager;
    }
    static int Id(int row) { return MstData::RacketMsts()[static_cast<std::size_t>(row)].id; }
    static void Own(int row, int level) { SaveData::SetRacketLevel(Id(row), level); }
    RacketSelectNode& Node(int row) { return *manager->selectNodes[static_cast<std::size_t>(row)].Get(); }
    static std::string Text(const platform::Handle<platform::ui::Label>& label) { return label ? label->Text() : "<none>"; }
    static bool Shown(const platform::Handle<platform::GameObject>& object) { return object && object->ActiveInHierarchy(); }
    void SetServerTime(int hour, int minute, int second) {
        root->ServerTimeCheck(*platform::DateTime::FromParts(2026, 5, 10, hour, minute, second));
    }
    // Chooses the row and opens the strengthening dialog for it.
    void Strengthen(int row) {
        manager->SelectRacketChange(row);
        manager->RacketStrengthen();
    }

    MainManager* root = nullptr;
    RacketSelectManager* manager = nullptr;
    StrengthenDialog* dialog = nullptr;
};
