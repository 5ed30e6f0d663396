// Pointer routing to UI controls: what takes a press and what refuses it.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"
#include "support/HostTestFixture.h"

namespace {

using platform::GameObject;
using platform::Vector2;
namespace ui = platform::ui;

// Sends simulated presses to UI controls and checks who takes them. SetUp builds a canvas with one
// button in the middle of a 1080 by 1920 screen and counts its clicks; the tests then add covers,
// lists, toggles or fields around it. Presses and releases go through the host's input, and the
// checks read the click count, the control's state and whether the pointer is over UI. MakeCanvas
// and MakePicture build the pieces, where a canvas with a higher sorting order lies in front of a
// lower one.
GameObject* MakeCanvas(const std::string& name, int order = 0) {
    GameObject* canvas = GameObject::Create(name);
    canvas->AddComponent<ui::Canvas>()->SetSortingOrder(order);
    canvas->AddComponent<ui::RectTransform>()->SetStretch(true);
    return canvas;
}

// The parent must not be null. A fixed size leaves the picture centred on its parent, while an
// empty size with stretch makes it fill the parent, which is how the covering pictures are made.
// The picture catches presses even without a control on it.
GameObject* MakePicture(const std::string& name, GameObject* parent, Vector2 size, bool stretch = false) {
    GameObject* o = GameObject::Create(name, &parent->GetTransform());
    auto* rect = o->AddComponent<ui::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetStretch(stretch);
    o->AddComponent<ui::Picture>();
    return o;
}

class HostUiTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        canvas = MakeCanvas("Canvas");
        buttonObject = MakePicture("Button", canvas, {200, 100});
        button = buttonObject->AddComponent<ui::Button>();
        // A runtime listener, so RemoveAllListeners takes it away again. It captures the fixture
        // and counts into it.
        button->OnClick().AddListener([this] { ++clicks; });
    }

public:
    // Screen centre, where the button sits.
    const Vector2 centre{540, 960};
    // Public because the case lambdas reach these members through a HostUiTest reference, which
    // C++ does not allow a derived test class to do with protected ones.
    GameObject* canvas = nullptr;
    GameObject* buttonObject = nullptr;
    ui::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(HostUiTest, TheButtonSitsInTheMiddleOfTheScreen) {
    // Half the size is taken off the centre: 540 - 100 = 440 and 960 - 50 = 910.
    EXPECT_EQ(buttonObject->GetComponent<ui::RectTransform>()->ScreenRect(), (platform::Rect{440, 910, 200, 100}));
}

TEST_F(HostUiTest, ACanvasLaidOutForOneScreenKeepsItsLookWhenTheResolutionDrops) {
    auto* rect = buttonObject->GetComponent<ui::RectTransform>();
    // Moved off the centre so that the scaling of the position is tested along with the size. The
    // rect is now at 740, 510, and at three quarters it must be at 555, 382.5 and measure 150 by
    // 75.
    rect->SetAnchoredPosition({300, -400});
    const platform::Rect before = rect->ScreenRect();
    canvas->GetComponent<ui::Canvas>()->FollowScreenFrom(1080, 1920);
    EXPECT_EQ(rect->ScreenRect(), before) << "nothing moves until the screen changes";
    // Three quarters of the size, as a match sets it: the button shrinks and keeps its place
    // on the screen, and still takes the press at its new centre.
    host->SetScreenSize(810, 1440, true);
    const platform::Rect after = rect->ScreenRect();
    EXPECT_FLOAT_EQ(after.x, before.x * 0.75f);
    EXPECT_FLOAT_EQ(after.y, before.y * 0.75f);
    EXPECT_FLOAT_EQ(after.width, before.width * 0.75f);
    EXPECT_FLOAT_EQ(after.height, before.height * 0.75f);
    // The press and the release get a Step each, so the event system sees them in separate frames.
    host->GetInput().SetPointer(after.Center(), true);
    Step();
    host->GetInput().SetPointer(after.Center(), false);
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(HostUiTest, ABannersStripIsTakenOutOfTheCanvasesButNotOutOfAWholeScreenOne) {
    auto* rect = buttonObject->GetComponent<ui::RectTransform>();
    // The button's centre is now at y = 960 - 900 = 60, so it spans 10 to 110 and lies mostly
    // inside the strip that is about to be cut off.
    rect->SetAnchoredPosition({0, -900});
    GameObject* whole = MakeCanvas("Ad", 10);
    whole->GetComponent<ui::Canvas>()->SetCoversWholeScreen(true);
    GameObject* bar = MakePicture("Bar", whole, {1080, 100});
    auto* barRect = bar->GetComponent<ui::RectTransform>();
    // Centred at y = 50, the bar fills the bottom 100 pixels, exactly the strip that the other
    // canvas gives up.
    barRect->SetAnchoredPosition({0, -910});
    const platform::Rect barBefore = barRect->ScreenRect();
    // 100 pixels at the bottom: the canvas lays out in the 1820 above, shrunk to fit it.
    host->SetSafeAreaInsets(100.0f, 0.0f);
    EXPECT_EQ(host->SafeArea(), (platform::Rect{0, 100, 1080, 1820}));
    const float shrink = 1820.0f / 1920.0f;
    EXPECT_FLOAT_EQ(canvas->GetComponent<ui::Canvas>()->ScaleFactor(), shrink);
    const platform::Rect r = rect->ScreenRect();
    // The safe area's middle is at 100 + 910, and the offset of 900 shrinks to about 853, so the
    // centre lands near 156.9. The shrunken button is about 94.8 high, which puts its lower edge
    // near 109.5, just above the strip.
    EXPECT_FLOAT_EQ(r.Center().y, 100.0f + 910.0f - 900.0f * shrink);
    EXPECT_GE(r.y, 100.0f) << "above the strip";
    EXPECT_EQ(barRect->ScreenRect(), barBefore) << "the ad's own view keeps the whole screen";
    host->GetInput().SetPointer(r.Center(), true);
    Step();
    host->GetInput().SetPointer(r.Center(), false);
    Step();
    EXPECT_EQ(clicks, 1) << "presses follow the drawn place";
    // Insets that would leave nothing keep a pixel; without them the whole screen is back.
    host->SetSafeAreaInsets(5000.0f, 5000.0f);
    EXPECT_EQ(host->SafeArea().height, 1.0f);
    host->SetSafeAreaInsets(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(canvas->GetComponent<ui::Canvas>()->ScaleFactor(), 1.0f);
}

TEST_F(HostUiTest, APressIsTakenOrRefusedAsARealToolkitWould) {
    // The two expectations are separate because a refused press can still be over UI: a disabled
    // button gives no click but counts as covered ground, while a hidden one leaves nothing under
    // the pointer, as the canvas has no picture of its own.
    struct Case {
        const char* name;
        std::function<void(HostUiTest&)> arrange;
        int clicks;
        bool overUi;
    };
    const std::vector<Case> cases = {
        {"plain", [](HostUiTest&) {}, 1, true},
        {"hidden", [](HostUiTest& t) { t.buttonObject->SetActive(false); }, 0, false},
        {"canvas hidden", [](HostUiTest& t) { t.canvas->SetActive(false); }, 0, false},
        {"not interactable", [](HostUiTest& t) { t.button->SetInteractable(false); }, 0, true},
        {"group not interactable",
         [](HostUiTest& t) { t.canvas->AddComponent<ui::CanvasGroup>()->SetInteractable(false); }, 0, true},
        {"covered by a later picture", [](HostUiTest& t) { MakePicture("Blocker", t.canvas, {}, true); }, 0, true},
        {"covered by a picture that lets presses through",
         [](HostUiTest& t) {
             GameObject* b = MakePicture("Blocker", t.canvas, {}, true);
             // Same cover as in the case before, but with raycasts let through, so the press
             // reaches the button below.
             b->AddComponent<ui::CanvasGroup>()->SetBlocksRaycasts(false);
         },
         1, true},
        {"covered by a higher canvas",
         [](HostUiTest&) { MakePicture("Cover", MakeCanvas("Modal", 10), {}, true); }, 0, true},
        {"a lower canvas made later does not cover",
         [](HostUiTest&) { MakePicture("Back", MakeCanvas("Backdrop", -1), {}, true); }, 1, true},
        {"a label over it does not catch the press",
         [](HostUiTest& t) {
             GameObject* l = GameObject::Create("Text", &t.buttonObject->GetTransform());
             // As large as the button and drawn over it, so a label that caught presses would
             // swallow this one.
             l->AddComponent<ui::RectTransform>()->SetSizeDelta({200, 100});
             l->AddComponent<ui::Label>()->SetText("OK");
         },
         1, true},
        {"a press landing on a child picture goes to the button",
         [](HostUiTest& t) { MakePicture("Icon", t.buttonObject, {50, 50}); }, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new host, canvas and button, so what one case hides or covers cannot
        // leak into the next. The count belongs to the fixture and not to the host, and SetUp does
        // not clear it, so it is zeroed by hand.
        host.reset();
        clicks = 0;
        SetUp();
        c.arrange(*this);
        PressAt(centre);
        // Asked between press and release, while the pointer is still down at the centre.
        EXPECT_EQ(ui::EventSystem::IsPointerOverGameObject(), c.overUi);
        ReleaseAt(centre);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(HostUiTest, AReleaseOutsideTheButtonIsNoClick) {
    PressAt(centre);
    EXPECT_TRUE(button->IsPressed());
    // The button spans 440 to 640 by 910 to 1010, so this point is well off it. The release must
    // still clear the pressed state, or the button would stay down.
    ReleaseAt({10, 10});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FALSE(ui::EventSystem::IsPointerOverGameObject());
}

TEST_F(HostUiTest, DraggingAScrollViewMovesItsContentAndCancelsTheClick) {
    GameObject* view = MakePicture("View", canvas, {400, 400});
    auto* scroll = view->AddComponent<ui::ScrollView>();
    GameObject* content = GameObject::Create("Content", &view->GetTransform());
    auto* contentRect = content->AddComponent<ui::RectTransform>();
    // 1200 high in a view of 400 leaves 800 hidden. Centred, that is 400 above and 400 below,
    // hence the normalized position of 0.5.
    contentRect->SetSizeDelta({400, 1200});
    scroll->SetContent(contentRect);
    scroll->SetHorizontal(false);
    buttonObject->GetTransform().SetParent(&content->GetTransform(), false);

    // Content centred on the view: a third of the hidden length on each side.
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.5f);
    // 1 is the top of the content, where its upper edge meets the view's; 0 is the bottom.
    scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(contentRect->ScreenRect().YMax(), view->GetComponent<ui::RectTransform>()->ScreenRect().YMax());
    scroll->SetVerticalNormalizedPosition(0.5f);

    PressAt(centre);
    // 50 pixels up, and the content follows by the same 50. The button moves along and spans 960
    // to 1060, so the release still lands on it: the click is missing because of the drag, not
    // because the pointer left the button.
    host->GetInput().MovePointer({540, 1010});
    Step();
    ReleaseAt({540, 1010});
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(contentRect->AnchoredPosition().y, 50.0f);

    // Clamped views stay inside their content.
    scroll->SetMovement(ui::ScrollView::MovementType::Clamped);
    // Far beyond the 400 that the content can move up. The next frame must pull it back until the
    // lower edges meet, which reads as 0.
    contentRect->SetAnchoredPosition({0, 5000});
    Step();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
}

TEST_F(HostUiTest, ARowScrolledOutOfItsListTakesNoPressMeantForWhatIsDrawnThere) {
    // The header sits above the list; the list comes later, so its rows draw over the header
    // wherever they are not cut away by the viewport.
    buttonObject->GetTransform().SetLocalPosition({0, 300, 0});
    GameObject* view = MakePicture("View", canvas, {400, 400});
    auto* scroll = view->AddComponent<ui::ScrollView>();
    GameObject* content = GameObject::Create("Content", &view->GetTransform());
    auto* contentRect = content->AddComponent<ui::RectTransform>();
    contentRect->SetSizeDelta({400, 1200});
    scroll->SetContent(contentRect);
    scroll->SetHorizontal(false);
    int outside = 0, inside = 0;
    GameObject* hidden = MakePicture("HiddenRow", content, {200, 100});
    // The view reaches from y = 760 to 1160, while this row spans 1210 to 1310. It is scrolled out
    // of sight but lies exactly where the header is.
    hidden->GetTransform().SetLocalPosition({0, 300, 0});
    hidden->AddComponent<ui::Button>()->OnClick().AddListener([&] { ++outside; });
    GameObject* shown = MakePicture("ShownRow", content, {200, 100});
    shown->AddComponent<ui::Button>()->OnClick().AddListener([&] { ++inside; });

    const platform::Rect header = buttonObject->GetComponent<ui::RectTransform>()->ScreenRect();
    // The test rests on this overlap: without it the row could not compete for the header's press,
    // and the checks below would pass for nothing.
    ASSERT_EQ(hidden->GetComponent<ui::RectTransform>()->ScreenRect(), header);
    const Vector2 headerCentre{header.x + 0.5f * header.width, header.y + 0.5f * header.height};
    PressAt(headerCentre);
    ReleaseAt(headerCentre);
    // The second press shows that clipping does not go too far: a row inside the viewport still
    // gets its click.
    PressAt(centre);
    ReleaseAt(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(inside, 1);
}

TEST_F(HostUiTest, TogglesDropDownsAndInputFields) {
    GameObject* toggleObject = MakePicture("Toggle", canvas, {100, 100});
    toggleObject->GetTransform().SetLocalPosition({0, 400, 0});
    auto* toggle = toggleObject->AddComponent<ui::Toggle>();
    std::vector<bool> changes;
    toggle->OnValueChanged().AddListener([&](bool on) { changes.push_back(on); });
    // Two taps from the off state report on and then off, so the listener is told the new value,
    // once for a tap.
    TapObject(*toggleObject);
    TapObject(*toggleObject);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    GameObject* dropObject = MakePicture("Dropdown", canvas, {100, 100});
    dropObject->GetTransform().SetLocalPosition({0, -400, 0});
    auto* dropdown = dropObject->AddComponent<ui::Dropdown>();
    dropdown->SetOptions({"Low", "High"});
    dropdown->Choose(1);  // closed: ignored
    EXPECT_EQ(dropdown->Value(), 0);
    // The tap opens the list, which Choose needs before it takes an option.
    TapObject(*dropObject);
    EXPECT_TRUE(dropdown->IsExpanded());
    // Past the end of a list of two: the choice is held to the last option, index 1.
    dropdown->Choose(7);
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(dropdown->CaptionText(), "High");

    GameObject* fieldObject = MakePicture("Field", canvas, {100, 100});
    fieldObject->GetTransform().SetLocalPosition({300, 0, 0});
    auto* field = fieldObject->AddComponent<ui::InputField>();
    // The limit counts characters, not bytes. The five kana set below take 15 bytes in UTF-8, and
    // the three that remain still take 9, so a limit in bytes would leave a single one.
    field->SetCharacterLimit(3);
    std::string ended;
    field->OnEndEdit().AddListener([&](const std::string& t) { ended = t; });
    TapObject(*fieldObject);
    EXPECT_TRUE(field->IsFocused());
    field->SetText("あいうえお");
    EXPECT_EQ(field->Text(), "あいう");
    field->EndEdit();
    EXPECT_EQ(ended, "あいう");

    // A password field keeps its text and shows one mark per character.
    EXPECT_EQ(field->DisplayText(), "あいう");
    field->SetContentType(ui::InputField::ContentType::Password);
    EXPECT_EQ(field->Text(), "あいう");
    // Three marks for three characters, although the text is nine bytes long.
    EXPECT_EQ(field->DisplayText(), "***");
}

TEST_F(HostUiTest, APressOnAnotherFieldOrOutsideEndsTheEdit) {
    GameObject* idObject = MakePicture("Id", canvas, {300, 100});
    idObject->GetTransform().SetLocalPosition({0, 300, 0});
    GameObject* passwordObject = MakePicture("Password", canvas, {300, 100});
    passwordObject->GetTransform().SetLocalPosition({0, -300, 0});
    auto* id = idObject->AddComponent<ui::InputField>();
    auto* password = passwordObject->AddComponent<ui::InputField>();
    std::vector<std::string> ended;
    id->OnEndEdit().AddListener([&](const std::string& t) { ended.push_back("id " + t); });
    password->OnEndEdit().AddListener([&](const std::string& t) { ended.push_back("password " + t); });
    ui::EventSystem& events = host->Ui();

    TapObject(*idObject);
    EXPECT_EQ(events.EditingField(), id);
    id->SetText("player1");
    // One tap does two things: it ends the edit of the first field, which reports its text, and
    // gives the focus to the second.
    TapObject(*passwordObject);
    EXPECT_FALSE(id->IsFocused());
    EXPECT_TRUE(password->IsFocused());
    EXPECT_EQ(events.EditingField(), password);
    EXPECT_EQ(ended, std::vector<std::string>{"id player1"});
    // A press on the field being edited keeps it; one on a button or on nothing ends it.
    TapObject(*passwordObject);
    EXPECT_TRUE(password->IsFocused());
    // Text set after the repeated tap, so the single "password" entry in the final list also
    // proves that the tap did not end the edit early.
    password->SetText("pass1234");
    // The tap that ends the edit is not used up by it: the button still gets its click.
    TapObject(*buttonObject);
    EXPECT_FALSE(password->IsFocused());
    EXPECT_EQ(events.EditingField(), nullptr);
    EXPECT_EQ(clicks, 1);
    // The field still holds "player1" from before, so ending this second edit reports the same
    // text again.
    TapObject(*idObject);
    Tap({5, 5});
    EXPECT_FALSE(id->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"id player1", "password pass1234", "id player1"}));
}

TEST_F(HostUiTest, SceneListenersStayWhenRuntimeOnesAreRemoved) {
    int persistent = 0;
    button->OnClick().AddPersistentListener([&] { ++persistent; });
    // Also removes the click counter that SetUp added, which is why clicks stays at 0 while the
    // persistent listener still runs.
    button->OnClick().RemoveAllListeners();
    EXPECT_EQ(button->OnClick().PersistentCount(), 1);
    EXPECT_EQ(button->OnClick().RuntimeCount(), 0);
    Tap(centre);
    EXPECT_EQ(persistent, 1);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
