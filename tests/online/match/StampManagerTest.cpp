/*
 * Checks the stamps that players send each other during an online match. A press goes from a
 * StampButton to the StampManager, which sends it to the room as a stamp action and shows it
 * beside the button; Receive shows the opponent's stamp. One number serves as button id, picture
 * index and sent stamp id, so the button and picture lists must keep the same order. Muting hides
 * the row and the opponent's stamps and is stored in SaveData, from where Initialize reads it for
 * the next match.
 */
#include <gtest/gtest.h>

#include <string>

#include "../OnlineManagerFixture.h"
#include "data/SaveData.h"
#include "online/match/StampBalloonTimer.h"
#include "online/match/StampButton.h"
#include "online/match/StampManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Picture.h"

namespace {

// The stamp panel as the match scene has it: a row of four buttons, each with its sent
// stamp and cool-down picture, the opponent's stamp display and the mute toggle.
class StampManagerTest : public OnlineManagerTest {
protected:
    void SetUp() override {
        OnlineManagerTest::SetUp();
        panel = platform::GameObject::Create("StampPanel");
        stamps = panel->AddComponent<StampManager>();
        row = platform::GameObject::Create("StampList", &panel->GetTransform());
        stamps->stampList = row;
        // The picture and the button for an id are added in the same pass, which keeps their
        // places in the two lists equal.
        for (int i = 0; i < StampManager::StampCount; ++i) {
            stamps->stampSpriteList.push_back("stamp" + std::to_string(i));
            auto* object = platform::GameObject::Create("Stamp" + std::to_string(i), &row->GetTransform());
            auto* button = object->AddComponent<StampButton>();
            button->buttonImage = object->AddComponent<platform::ui::Picture>();
            auto* sent = platform::GameObject::Create("Sent", &object->GetTransform());
            button->sendStamp = sent;
            button->sendStampImage = sent->AddComponent<platform::ui::Picture>();
            auto* cool = platform::GameObject::Create("CoolDown", &object->GetTransform());
            button->coolDownImage = cool->AddComponent<platform::ui::Picture>();
            stamps->stampButtonList.push_back(button);
        }
        enemy = platform::GameObject::Create("EnemyStamp", &panel->GetTransform());
        stamps->enemyStamp = enemy;
        stamps->enemyStampImage = enemy->AddComponent<platform::ui::Picture>();
        auto* toggle = platform::GameObject::Create("Mute", &panel->GetTransform());
        stamps->stampMuteChangeImage = toggle->AddComponent<platform::ui::Picture>();
        // The first picture stands for sound state off the mute, the second for muted, in the
        // order false, true.
        stamps->muteChangeSprites = {"mute_off", "mute_on"};
    }

    StampButton& Button(int id) { return *stamps->stampButtonList[static_cast<std::size_t>(id)].Get(); }
    // Counts the actions that reached the room, whatever their kind. In these tests stamps are
    // what is sent, so the number equals the stamps sent.
    int SentStamps() const { return room->Count("Act"); }

    platform::GameObject* panel = nullptr;
    platform::GameObject* row = nullptr;
    platform::GameObject* enemy = nullptr;
    StampManager* stamps = nullptr;
};

TEST_F(StampManagerTest, InitializeGivesEachButtonItsIdAndPictureAndHidesTheOpponentsStamp) {
    stamps->Initialize();
    for (int i = 0; i < StampManager::StampCount; ++i) {
        EXPECT_EQ(Button(i).id(), i);
        EXPECT_EQ(Button(i).buttonImage->Sprite(), "stamp" + std::to_string(i));
        EXPECT_EQ(Button(i).sendStampImage->Sprite(), "stamp" + std::to_string(i));
        EXPECT_FALSE(Button(i).sendStamp->ActiveSelf());
        // An empty fill means that no cool-down is running, so the button can be pressed at once.
        EXPECT_FLOAT_EQ(Button(i).coolDownImage->FillAmount(), 0.0f);
    }
    EXPECT_FALSE(enemy->ActiveSelf());
    EXPECT_FALSE(stamps->mute);
    EXPECT_TRUE(row->ActiveSelf());
    EXPECT_EQ(stamps->stampMuteChangeImage->Sprite(), "mute_off");
}

TEST_F(StampManagerTest, TwoPressesWithinTheCoolDownSendOneStampAndTheButtonSendsAgainAfterIt) {
    stamps->Initialize();
    Button(2).SendButton();
    Step(3);
    EXPECT_EQ(SentStamps(), 1);
    EXPECT_TRUE(Button(2).sendStamp->ActiveSelf());
    StepSeconds(5.0);
    Button(2).SendButton();
    Step(3);
    // About five seconds after the first press the button is still cooling down: it is half
    // transparent, and its cool-down picture is less than half full. The press is dropped and
    // nothing reaches the room.
    EXPECT_EQ(SentStamps(), 1);
    EXPECT_FLOAT_EQ(Button(2).buttonImage->Alpha(), 0.5f);
    EXPECT_GT(Button(2).coolDownImage->FillAmount(), 0.0f);
    EXPECT_LT(Button(2).coolDownImage->FillAmount(), 0.5f);
    // Another stamp has its own cool-down.
    Button(0).SendButton();
    Step(3);
    EXPECT_EQ(SentStamps(), 2);

    // This ends about 10.6 seconds after the first press but only 5.6 after the refused one. The
    // button being ready shows that a refused press does not start the cool-down again.
    StepSeconds(5.5);
    EXPECT_FLOAT_EQ(Button(2).buttonImage->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Button(2).coolDownImage->FillAmount(), 0.0f);
    Button(2).SendButton();
    Step(3);
    EXPECT_EQ(SentStamps(), 3);
    ReproductionAction sent;
    // The room keeps each call as a line that starts with its name. Cutting the four characters of
    // "Act " leaves the action's text, and the last line is the newest press.
    ASSERT_EQ(sent.SetStringFormat(room->Starting("Act ").back().substr(4)), ReproductionAction::Read);
    EXPECT_EQ(sent.commandType, CommandType::Stamp);
    EXPECT_EQ(sent.stampId, 2);
}

TEST_F(StampManagerTest, ReceiveShowsTheOpponentsStampAndRefusesIdsWithoutAPicture) {
    stamps->Initialize();
    stamps->Receive(3);
    EXPECT_TRUE(enemy->ActiveSelf());
    EXPECT_EQ(stamps->enemyStampImage->Sprite(), "stamp3");

    struct Case {
        int id;
    };
    // Picture ids run from 0 to 3, so 4 is the first one too high. The lowest integer is written
    // as a subtraction because its digits alone don't fit in an int.
    for (const Case c : {Case{4}, Case{-1}, Case{-2147483647 - 1}, Case{100}}) {
        SCOPED_TRACE(c.id);
        // The display is hidden and the log cleared again for each id, so that one refusal can't
        // hide a failure in the next. The picture stays at the last valid stamp.
        enemy->SetActive(false);
        log.Clear();
        stamps->Receive(c.id);
        EXPECT_FALSE(enemy->ActiveSelf());
        EXPECT_EQ(stamps->enemyStampImage->Sprite(), "stamp3");
        EXPECT_TRUE(log.ContainsError("Stamp Error 2 : "));
    }
}

TEST_F(StampManagerTest, AStampsBalloonGoesAfterItsTimeAndAFreshStampShowsItAgainInFull) {
    // The fixture has no balloon timers, so this test adds them to both displays.
    enemy->AddComponent<StampBalloonTimer>();
    Button(0).sendStamp->AddComponent<StampBalloonTimer>();
    stamps->Initialize();
    stamps->Receive(1);
    stamps->Send(Button(0));
    StepSeconds(StampBalloonTimer::ShowSeconds - 0.5);
    EXPECT_TRUE(enemy->ActiveSelf());
    EXPECT_TRUE(Button(0).sendStamp->ActiveSelf());
    // A new stamp just before the end starts its time again.
    stamps->Receive(2);
    // The sent stamp is now half a second past its time and gone. The opponent's display was given
    // a new stamp one second ago, so it is still showing; without the restart it would have gone
    // as well.
    StepSeconds(1.0);
    EXPECT_TRUE(enemy->ActiveSelf());
    EXPECT_FALSE(Button(0).sendStamp->ActiveSelf()) << "the sent one has gone";
    StepSeconds(StampBalloonTimer::ShowSeconds);
    EXPECT_FALSE(enemy->ActiveSelf());
}

TEST_F(StampManagerTest, MutingHidesTheRowClosesSentStampsStoresItAndHidesTheOpponentsStamps) {
    stamps->Initialize();
    Button(1).SendButton();
    // The sent stamp shows as soon as the button is pressed, with no frame in between.
    ASSERT_TRUE(Button(1).sendStamp->ActiveSelf());
    stamps->MuteChange();
    EXPECT_TRUE(stamps->mute);
    EXPECT_FALSE(row->ActiveSelf());
    EXPECT_FALSE(Button(1).sendStamp->ActiveSelf());
    EXPECT_EQ(SaveData::StampMute(), 1);
    EXPECT_EQ(stamps->stampMuteChangeImage->Sprite(), "mute_on");
    // A valid id is used, so it is the mute and not a missing picture that keeps the display
    // hidden.
    stamps->Receive(0);
    EXPECT_FALSE(enemy->ActiveSelf());

    stamps->MuteChange();
    EXPECT_FALSE(stamps->mute);
    EXPECT_TRUE(row->ActiveSelf());
    EXPECT_EQ(SaveData::StampMute(), 0);
}

TEST_F(StampManagerTest, TheStoredMuteHoldsAtTheNextMatch) {
    // The value must be stored before Initialize, which reads it once to set the row and the
    // toggle picture.
    SaveData::SetStampMute(1);
    stamps->Initialize();
    EXPECT_TRUE(stamps->mute);
    EXPECT_FALSE(row->ActiveSelf());
    EXPECT_EQ(stamps->stampMuteChangeImage->Sprite(), "mute_on");
}

TEST_F(StampManagerTest, AButtonWithoutAPictureIsLoggedAndEndsTheSetUp) {
    // Two pictures for four buttons: ids 0 and 1 are set up, and the loop ends at button 2, which
    // is left without a manager.
    stamps->stampSpriteList.resize(2);
    stamps->Initialize();
    EXPECT_TRUE(log.ContainsError("Stamp Error 1 : "));
    EXPECT_EQ(Button(1).id(), 1);
    EXPECT_EQ(Button(2).Manager(), nullptr);
    // The mute state is still applied.
    EXPECT_TRUE(row->ActiveSelf());
}

}  // namespace
