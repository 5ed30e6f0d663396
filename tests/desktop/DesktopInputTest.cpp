// The mouse as the first touch: scripted presses, drags and releases reach the host exactly as
// the test fixture's own presses do; the back key, the open drop-down list and typing.
#include <cstdio>
#include <string>
#include <vector>

#include <SDL.h>

#include "DesktopTestFixture.h"
#include "DesktopTestScene.h"
#include "desktop/DesktopInput.h"
#include "desktop/DropdownList.h"
#include "platform/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "support/HostTestFixture.h"

namespace {

using platform::GameObject;
using platform::Vector2;
namespace ui = platform::ui;

// One frame of a script: where the pointer is, with y counted up from the bottom, and whether it
// is held. Press, move and release are not named; they follow from comparing held with the step
// before.
struct PointerStep {
    Vector2 point;
    bool held;
};

// What the game can read in one frame.
struct FrameReading {
    bool held, down, up;
    Vector2 position;
    int clicks;
    bool buttonPressed;
    float listPosition;
    // Compares every field exactly, floats included, so the two runs of a script must agree to the
    // last bit in every frame.
    bool operator==(const FrameReading&) const = default;
};

// A scene with one button and one scrolling list, plus a DesktopInput that the tests feed with SDL
// events. HandleEvent takes the events in, Frame hands them to the host and steps it, and the
// checks then read what the game would see.
class DesktopInputTest : public HostTestFixture {
protected:
    // The window and drawable sizes passed to SetWindowSize are both made of these, so one mouse
    // unit is one pixel. MouseEvent turns y over with the same Height.
    static constexpr int Width = 1080;
    static constexpr int Height = 1920;

    void SetUp() override {
        HostTestFixture::SetUp();
        Build();
    }

    // Runs again after each RestartHost, so that every run starts from the same scene, with no
    // clicks counted and a fresh input that remembers no press. The pointers to the scene's
    // objects are replaced here as well.
    void Build() {
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<ui::Canvas>();
        root->AddComponent<ui::RectTransform>()->SetStretch(true);
        button = MakeUi("Serve", root->GetTransform(), {0, -600}, {400, 160});
        button->AddComponent<ui::Picture>();
        button->AddComponent<ui::Button>()->OnClick().AddListener([this] { ++clicks; });
        view = MakeUi("List", root->GetTransform(), {0, 300}, {400, 400});
        view->AddComponent<ui::Picture>();
        list = view->AddComponent<ui::ScrollView>();
        list->SetHorizontal(false);
        // Lets a drag carry the list freely; the wheel tests switch to Clamped because they check
        // the ends.
        list->SetMovement(ui::ScrollView::MovementType::Unrestricted);
        // The rows are 1200 high in a view of 400, which leaves 800 hidden. The scroll fractions
        // expected further down are parts of that 800.
        GameObject* content = MakeUi("Rows", view->GetTransform(), {0, 0}, {400, 1200});
        list->SetContent(content->GetComponent<ui::RectTransform>());
        clicks = 0;
        input = desktop::DesktopInput();
        input.SetWindowSize(Width, Height, Width, Height);
    }

    FrameReading Read() const {
        const platform::InputState& s = host->GetInput();
        return {s.PointerHeld(), s.PointerDown(), s.PointerUp(), s.PointerPosition(), clicks,
                button->GetComponent<ui::Button>()->IsPressed(), list->VerticalNormalizedPosition()};
    }

    // SDL counts y down from the top while the game counts up from the bottom: 900 becomes 1920 -
    // 1 - 900 = 1019. The 1 is there because rows run from 0 to 1919. Fractions are cut off, so
    // only whole-pixel points come back exactly.
    static SDL_Event MouseEvent(Uint32 type, Vector2 screen) {
        // The leading :: reaches the free function of the same name; without it the lookup would
        // stop at this member, which does not take three arguments.
        return ::MouseEvent(type, static_cast<int>(screen.x), Height - 1 - static_cast<int>(screen.y));
    }

    // Apply must come before the step, or the game would run the frame without the events just
    // handled.
    void Frame() {
        input.Apply(*host);
        HostTestFixture::Step();
    }

    // Takes two frames, one for the press and one for the release, so whatever the click causes
    // can be checked as soon as it returns.
    void Click(Vector2 p) {
        input.HandleEvent(MouseEvent(SDL_MOUSEBUTTONDOWN, p));
        Frame();
        input.HandleEvent(MouseEvent(SDL_MOUSEBUTTONUP, p));
        Frame();
    }

    Vector2 Centre(GameObject& o) const { return o.GetComponent<ui::RectTransform>()->ScreenRect().Center(); }

    GameObject* button = nullptr;
    GameObject* view = nullptr;
    ui::ScrollView* list = nullptr;
    int clicks = 0;
    desktop::DesktopInput input;
};

TEST_F(DesktopInputTest, MousePressDragAndReleaseArriveAsTheFixturesPressesDo) {
    const Vector2 b = Centre(*button);
    const Vector2 l = Centre(*view);
    struct Script {
        const char* name;
        std::vector<PointerStep> steps;
    };
    // The tap ends with a frame where nothing is held, so that the state after a release is
    // compared too. The slide releases 300 pixels to the right, outside the 400-wide button, whose
    // edge is 200 from its centre.
    const Script scripts[] = {
        {"tap the button", {{b, true}, {b, false}, {b, false}}},
        {"press the button and slide off", {{b, true}, {{b.x + 300, b.y}, true}, {{b.x + 300, b.y}, false}}},
        {"swipe over the court", {{{300, 900}, true}, {{340, 980}, true}, {{420, 1100}, true}, {{520, 1260}, true}, {{520, 1260}, false}}},
        {"drag the list up", {{l, true}, {{l.x, l.y + 30}, true}, {{l.x, l.y + 90}, true}, {{l.x, l.y + 160}, true}, {{l.x, l.y + 160}, false}}},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        std::vector<FrameReading> fixture;
        RestartHost();
        Build();
        for (const PointerStep& s : script.steps) {
            // The first run sets the pointer on the host directly, with no SDL event involved. Its
            // readings are what the second run has to match.
            host->GetInput().SetPointer(s.point, s.held);
            HostTestFixture::Step();
            fixture.push_back(Read());
        }

        std::vector<FrameReading> desktop;
        std::vector<platform::TouchPhase> phases;
        RestartHost();
        Build();
        bool held = false;
        for (const PointerStep& s : script.steps) {
            // An unchanged held means motion, otherwise the new value picks press or release. The
            // tap's true, false, false thus becomes button down, button up, motion.
            const Uint32 type = s.held == held ? SDL_MOUSEMOTION : s.held ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            held = s.held;
            input.HandleEvent(MouseEvent(type, s.point));
            Frame();
            desktop.push_back(Read());
            // Frames without a touch add nothing, so the last phase kept is that of the last frame
            // that had one.
            if (platform::Input::TouchCount() > 0) phases.push_back(platform::Input::GetTouch(0).phase);
        }
        EXPECT_EQ(desktop, fixture);
        // The mouse is the first touch as well: it begins, moves or rests, and ends.
        ASSERT_GE(phases.size(), 2u);
        EXPECT_EQ(phases.front(), platform::TouchPhase::Began);
        EXPECT_EQ(phases.back(), platform::TouchPhase::Ended);
    }
}

TEST_F(DesktopInputTest, AClickQuickerThanAFrameIsNotLost) {
    const Vector2 b = Centre(*button);
    input.HandleEvent(MouseEvent(SDL_MOUSEBUTTONDOWN, b));
    input.HandleEvent(MouseEvent(SDL_MOUSEBUTTONUP, b));
    // Both events are already in when this frame runs, yet it shows just the press. The release
    // waits for the next frame, since a press and release merged into one would leave the game
    // nothing to see.
    Frame();
    EXPECT_TRUE(platform::Input::GetMouseButtonDown(0));
    Frame();
    EXPECT_TRUE(platform::Input::GetMouseButtonUp(0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(DesktopInputTest, AMoveAndReleaseInOneFrameReleaseWhereThePointerEnded) {
    const Vector2 from{300, 900};
    const Vector2 to{420, 1000};
    input.HandleEvent(MouseEvent(SDL_MOUSEBUTTONDOWN, from));
    Frame();
    input.HandleEvent(MouseEvent(SDL_MOUSEMOTION, to));
    input.HandleEvent(MouseEvent(SDL_MOUSEBUTTONUP, to));
    Frame();
    // The move is applied at once but the release is put off by a frame, so the button still
    // counts as held here, already at the new place. The next frame then releases at that same
    // point, for the mouse and for the touch.
    EXPECT_TRUE(platform::Input::GetMouseButton(0));
    EXPECT_EQ(platform::Input::MousePosition().XY(), to);
    Frame();
    EXPECT_TRUE(platform::Input::GetMouseButtonUp(0));
    EXPECT_EQ(platform::Input::MousePosition().XY(), to);
    ASSERT_EQ(platform::Input::TouchCount(), 1);
    EXPECT_EQ(platform::Input::GetTouch(0).phase, platform::TouchPhase::Ended);
    EXPECT_EQ(platform::Input::GetTouch(0).position, to);
}

TEST_F(DesktopInputTest, EscapeIsTheBackKey) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    input.HandleEvent(e);
    Frame();
    EXPECT_TRUE(platform::Input::GetKeyDown(platform::KeyCode::Escape));
    // No key-up event is sent: GetKeyDown reports the press itself and is true for a single frame.
    Frame();
    EXPECT_FALSE(platform::Input::GetKeyDown(platform::KeyCode::Escape));
}

TEST_F(DesktopInputTest, TheOpenDropDownListTakesThePressThatPicksOrClosesIt) {
    GameObject* root = &button->GetTransform().Parent()->GetGameObject();
    GameObject* d = MakeUi("Match Length", root->GetTransform(), {0, -300}, {400, 100});
    d->AddComponent<ui::Picture>();
    auto* dropdown = d->AddComponent<ui::Dropdown>();
    dropdown->SetOptions({"1 game", "3 games", "5 games"});
    // A button right where the list's second entry opens.
    const platform::Rect dr = d->GetComponent<ui::RectTransform>()->ScreenRect();
    // The button lies under the open list on purpose. A press that fell through the list would
    // raise clicks, which must stay 0 until the list is closed.
    button->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, -450});
    HostTestFixture::Step();

    Click(dr.Center());
    ASSERT_TRUE(dropdown->IsExpanded());
    // The entries are as high as the drop-down, 100, and start at its lower edge. 150 below that
    // edge is therefore the middle of the second entry, which is index 1.
    Click({dr.Center().x, dr.y - 150});
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(clicks, 0);

    Click(dr.Center());
    ASSERT_TRUE(dropdown->IsExpanded());
    // A point away from both the list and the drop-down: the press closes the list and leaves the
    // value as it was.
    Click({100, 1800});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 1);

    // With the list closed the button takes presses again.
    Click({dr.Center().x, dr.y - 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(DesktopInputTest, ALongListStaysOnTheScreenAndScrollsWithTheWheelTheKeysAndADrag) {
    GameObject* root = &button->GetTransform().Parent()->GetGameObject();
    GameObject* d = MakeUi("Opponent", root->GetTransform(), {0, 700}, {400, 100});
    d->AddComponent<ui::Picture>();
    auto* dropdown = d->AddComponent<ui::Dropdown>();
    std::vector<std::string> options;
    for (int i = 1; i <= 100; ++i) options.push_back("CPU " + std::to_string(i));
    dropdown->SetOptions(options);
    HostTestFixture::Step();
    const platform::Rect dr = d->GetComponent<ui::RectTransform>()->ScreenRect();
    Click(dr.Center());
    ASSERT_TRUE(dropdown->IsExpanded());

    const platform::Rect listRect = desktop::DropdownList::ListRect(*dropdown);
    EXPECT_GE(listRect.y, 0.0f) << "the list ends inside the screen";
    EXPECT_LE(listRect.YMax(), dr.y + 0.5f) << "below the drop-down";
    const int shown = desktop::DropdownList::VisibleCount(*dropdown);
    // As many whole entries as fit between the drop-down's lower edge and the bottom of the
    // screen; the cast drops the part of an entry left over.
    EXPECT_EQ(shown, static_cast<int>(dr.y / dr.height));
    // With y counted upwards, one pixel below YMax is inside the topmost entry shown. Its index is
    // therefore also the scroll position.
    EXPECT_EQ(desktop::DropdownList::EntryAt(*dropdown, {dr.Center().x, listRect.YMax() - 1}), 0);

    auto wheel = [this](int notches) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        input.HandleEvent(e);
        Frame();
    };
    auto key = [this](SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        input.HandleEvent(e);
        Frame();
    };
    wheel(-2);  // towards the player: down the list
    // Each notch moves three entries, so two notches reach entry 6. An arrow key moves one: down,
    // down and up from there give 7.
    EXPECT_FLOAT_EQ(dropdown->ListScroll(), 6.0f);
    EXPECT_EQ(desktop::DropdownList::EntryAt(*dropdown, {dr.Center().x, listRect.YMax() - 1}), 6);
    key(SDLK_DOWN);
    key(SDLK_DOWN);
    key(SDLK_UP);
    EXPECT_FLOAT_EQ(dropdown->ListScroll(), 7.0f);
    // A hundred notches ask for far more than the list has, so the scroll must stop where the last
    // entry sits at the bottom of the page.
    wheel(-100);
    EXPECT_FLOAT_EQ(dropdown->ListScroll(), static_cast<float>(100 - shown)) << "stops at the last page";
    wheel(100);
    EXPECT_FLOAT_EQ(dropdown->ListScroll(), 0.0f) << "stops at the first";
    EXPECT_TRUE(dropdown->IsExpanded());

    // A drag up by three entries brings three more into view and picks nothing.
    const Vector2 from{dr.Center().x, listRect.y + dr.height * 2.5f};
    input.HandleEvent(MouseEvent(SDL_MOUSEBUTTONDOWN, from));
    Frame();
    for (int step = 1; step <= 3; ++step) {
        input.HandleEvent(MouseEvent(SDL_MOUSEMOTION, from + Vector2{0, dr.height * static_cast<float>(step)}));
        Frame();
    }
    // The release is at the spot of the last move, over an entry. A press that has dragged must
    // not count as a pick, so the value stays 0 and the list stays open.
    input.HandleEvent(MouseEvent(SDL_MOUSEBUTTONUP, from + Vector2{0, dr.height * 3.0f}));
    Frame();
    EXPECT_NEAR(dropdown->ListScroll(), 3.0f, 0.01f);
    EXPECT_TRUE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 0);

    // The last entry, scrolled to and clicked, is chosen; the list closes.
    wheel(-100);
    const platform::Rect last = desktop::DropdownList::EntryRect(*dropdown, 99);
    // Makes sure the last entry is really on the visible page before its centre is clicked; a
    // click outside the list would close it without choosing.
    ASSERT_GE(last.y, listRect.y - 0.5f);
    Click(last.Center());
    EXPECT_EQ(dropdown->Value(), 99);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(clicks, 0);

    // Opened again it shows the chosen entry; Escape closes it without being the back key.
    Click(dr.Center());
    ASSERT_TRUE(dropdown->IsExpanded());
    // The same screen point as before must hold entry 99 again, which shows that the list reopened
    // scrolled to the choice and not at its top.
    EXPECT_EQ(desktop::DropdownList::EntryAt(*dropdown, last.Center()), 99);
    input.HandleEvent([] {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_ESCAPE;
        return e;
    }());
    Frame();
    EXPECT_FALSE(dropdown->IsExpanded());
    // The list uses up the key, so the game must not see a back press in the same frame.
    EXPECT_FALSE(platform::Input::GetKeyDown(platform::KeyCode::Escape));
    EXPECT_EQ(dropdown->Value(), 99);
}

TEST_F(DesktopInputTest, TheWheelAndTheArrowKeysScrollTheViewUnderTheMouseAndStopAtItsEnds) {
    list->SetMovement(ui::ScrollView::MovementType::Clamped);
    // 1 is the top of the list and 0 its bottom, so scrolling down lowers the number.
    list->SetVerticalNormalizedPosition(1.0f);
    HostTestFixture::Step();
    auto wheelAt = [this](Vector2 at, int notches) {
        // The wheel event built here carries no position. The motion sent before it tells the
        // input which view the pointer is over.
        input.HandleEvent(MouseEvent(SDL_MOUSEMOTION, at));
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        input.HandleEvent(e);
        Frame();
    };
    wheelAt(Centre(*button), -1);
    EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 1.0f) << "the mouse is not over the list";
    wheelAt(Centre(*view), -1);
    // One notch is 15% of the 400-high view, out of 800 hidden.
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 1.0f - 60.0f / 800.0f, 1e-3f);
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_DOWN;
    input.HandleEvent(down);
    Frame();
    // An arrow key moves half as far as a notch: 30 more on top of the 60, which makes 90 of the
    // 800 hidden.
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 1.0f - 90.0f / 800.0f, 1e-3f);
    // Fifty notches are 50 x 60 = 3000, well past the 800 there is, so the view has to stop at its
    // end in either direction.
    wheelAt(Centre(*view), -50);
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 0.0f, 1e-3f) << "stops at the bottom";
    wheelAt(Centre(*view), 50);
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 1.0f, 1e-3f) << "stops at the top";
}

TEST_F(DesktopInputTest, TheWheelMovesARowOfItemsOnFromTheLeft) {
    GameObject* root = &button->GetTransform().Parent()->GetGameObject();
    GameObject* row = MakeUi("Row", root->GetTransform(), {0, -300}, {400, 200});
    auto* strip = row->AddComponent<ui::ScrollView>();
    // With vertical movement off, the ordinary up-and-down wheel drives the row sideways. No
    // horizontal wheel value is set in the event below.
    strip->SetVertical(false);
    strip->SetMovement(ui::ScrollView::MovementType::Clamped);
    strip->SetContent(MakeUi("Items", row->GetTransform(), {0, 0}, {1200, 200})->GetComponent<ui::RectTransform>());
    // 0 is the left end of the row, so moving on raises the number.
    strip->SetHorizontalNormalizedPosition(0.0f);
    HostTestFixture::Step();
    input.HandleEvent(MouseEvent(SDL_MOUSEMOTION, Centre(*row)));
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = -1;
    input.HandleEvent(e);
    Frame();
    // One notch on: 15% of the 400-wide view, out of 800 hidden, towards the row's end.
    EXPECT_NEAR(strip->HorizontalNormalizedPosition(), 60.0f / 800.0f, 1e-3f);
}

TEST_F(DesktopInputTest, TypingGoesToTheFocusedField) {
    GameObject* root = &button->GetTransform().Parent()->GetGameObject();
    GameObject* f = MakeUi("Name", root->GetTransform(), {0, 800}, {600, 100});
    f->AddComponent<ui::Picture>();
    auto* field = f->AddComponent<ui::InputField>();
    HostTestFixture::Step();
    auto type = [&](const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event holds its text in a fixed array. snprintf keeps within its size and ends it
        // with a zero; longer text would be cut.
        std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
        input.HandleEvent(e);
    };
    // Neither helper runs a frame, so several typed events can pile up and reach the field
    // together in the next one.
    auto key = [&](SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        input.HandleEvent(e);
    };

    type("lost");  // nothing has the keyboard yet
    Frame();
    EXPECT_EQ(field->Text(), "");

    Click(Centre(*f));
    ASSERT_TRUE(field->IsFocused());
    type("ab");
    type("日本");
    // Handled in the same frame as the typing, so the order of the events has to be kept. It
    // removes one whole character, not one byte: 本 takes three bytes in UTF-8, and 日 must stay
    // intact.
    key(SDLK_BACKSPACE);
    Frame();
    EXPECT_EQ(field->Text(), "ab日");
    // Return ends the edit and takes the focus away. The text stays, as the later "c" added to it
    // shows.
    key(SDLK_RETURN);
    Frame();
    EXPECT_FALSE(field->IsFocused());

    // A click on a second field moves the keyboard there: the first keeps its text.
    GameObject* s = MakeUi("Password", root->GetTransform(), {0, -300}, {600, 100});
    s->AddComponent<ui::Picture>();
    auto* second = s->AddComponent<ui::InputField>();
    // The two pieces typed below, "pass" and "1234", fill the limit of eight exactly, so nothing
    // may be dropped.
    second->SetCharacterLimit(8);
    HostTestFixture::Step();
    Click(Centre(*f));
    type("c");
    Frame();
    Click(Centre(*s));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_TRUE(second->IsFocused());
    type("pass");
    type("1234");
    Frame();
    EXPECT_EQ(field->Text(), "ab日c");
    EXPECT_EQ(second->Text(), "pass1234");
    // A click beside both ends the edit; later keys reach no field.
    Click({20, 20});
    type("x");
    Frame();
    EXPECT_FALSE(second->IsFocused());
    EXPECT_EQ(second->Text(), "pass1234");
    EXPECT_EQ(field->Text(), "ab日c");
}

}  // namespace
