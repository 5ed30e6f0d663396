#include "desktop/DesktopInput.h"

#include <algorithm>
#include <cmath>

#include "desktop/DropdownList.h"
#include "desktop/SceneWalk.h"
#include "desktop/Utf8.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace desktop {

void DesktopInput::SetWindowSize(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
    windowWidth_ = std::max(1, windowWidth);
    windowHeight_ = std::max(1, windowHeight);
    scaleX_ = static_cast<float>(std::max(1, screenWidth)) / static_cast<float>(windowWidth_);
    scaleY_ = static_cast<float>(std::max(1, screenHeight)) / static_cast<float>(windowHeight_);
}

platform::Vector2 DesktopInput::ToScreen(int windowX, int windowY) const {
    // SDL counts rows from the top, the host from the bottom.
    return {static_cast<float>(windowX) * scaleX_, static_cast<float>(windowHeight_ - 1 - windowY) * scaleY_};
}

void DesktopInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return;
            queuedHeld_ = event.type == SDL_MOUSEBUTTONDOWN;
            mouse_ = ToScreen(event.button.x, event.button.y);
            pending_.push_back({mouse_, queuedHeld_});
            return;
        case SDL_MOUSEMOTION:
            mouse_ = ToScreen(event.motion.x, event.motion.y);
            pending_.push_back({mouse_, queuedHeld_});
            return;
        case SDL_MOUSEWHEEL:
            wheel_ += static_cast<float>(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y);
            return;
        case SDL_KEYDOWN:
            if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_ESCAPE) backPending_ = true;
            if (event.key.keysym.sym == SDLK_UP) --keySteps_;
            if (event.key.keysym.sym == SDLK_DOWN) ++keySteps_;
            if (event.key.keysym.sym == SDLK_BACKSPACE) edits_.push_back({Edit::Kind::Backspace, {}});
            if (event.key.repeat == 0 && (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)) {
                edits_.push_back({Edit::Kind::Enter, {}});
            }
            return;
        case SDL_TEXTINPUT:
            edits_.push_back({Edit::Kind::Text, event.text.text});
            return;
        default:
            return;
    }
}

void DesktopInput::Apply(platform::Host& host) {
    ApplyScrolling(host);
    if (backPending_) host.GetInput().TapKey(platform::KeyCode::Escape);
    backPending_ = false;
    ApplyPointer(host);
    ApplyTyping(host);
}

namespace {

// One wheel notch moves a list by this many entries, and a scroll view by this share of its
// length along the way it scrolls; an arrow key moves either by one entry or half that share.
constexpr float WheelEntries = 3.0f;
constexpr float WheelViewShare = 0.15f;
constexpr float KeyViewShare = 0.075f;
// A press on a list that moves further than this share of an entry is a drag, not a pick.
constexpr float DragStartShare = 0.3f;

platform::ui::ScrollView* ScrollViewAt(platform::Host& host, platform::Vector2 point) {
    platform::ui::ScrollView* found = nullptr;
    // The last one in drawing order is the one on top.
    WalkActiveObjects(host, [&found, point](platform::GameObject& o) {
        auto* view = o.GetComponent<platform::ui::ScrollView>();
        if (view && view->IsActiveAndEnabled() && view->Viewport() && view->Viewport()->ScreenRect().Contains(point)) found = view;
        return false;
    });
    return found;
}

}  // namespace

void DesktopInput::ApplyScrolling(platform::Host& host) {
    const float wheel = wheel_;
    const int steps = keySteps_;
    wheel_ = 0.0f;
    keySteps_ = 0;
    platform::ui::Dropdown* open = DropdownList::FindOpen(host);
    if (open) {
        if (backPending_) {
            // Escape closes the list, keeping its value; the screen behind does not go back.
            backPending_ = false;
            open->Choose(open->Value());
            return;
        }
        if (wheel != 0.0f || steps != 0) DropdownList::ScrollBy(*open, -wheel * WheelEntries + static_cast<float>(steps));
        return;
    }
    if (wheel == 0.0f && steps == 0) return;
    if (platform::ui::ScrollView* view = ScrollViewAt(host, mouse_)) {
        const platform::Rect v = view->Viewport()->ScreenRect();
        const float down = (-wheel * WheelViewShare + static_cast<float>(steps) * KeyViewShare) * (view->Vertical() ? v.height : v.width);
        // Going down a list moves its content up; going on along a row moves it left.
        view->ScrollBy({view->Vertical() ? 0.0f : -down, view->Vertical() ? down : 0.0f});
    }
}

void DesktopInput::ApplyPointer(platform::Host& host) {
    // What the host latched last frame: a release is reported where the touch last was, so the
    // touch must have reached the release point in an earlier frame.
    hostPosition_ = position_;
    while (!pending_.empty()) {
        const Sample s = pending_.front();
        if (listPress_) {
            // A press the open list took: it moves the pointer only, and its release picks.
            position_ = s.position;
            pending_.pop_front();
            if (s.held) {
                DragOnList(s.position);
            } else {
                ReleaseOnList(s.position);
            }
            continue;
        }
        if (s.held == held_) {
            position_ = s.position;
            pending_.pop_front();
            continue;
        }
        if (s.held) {
            pending_.pop_front();
            if (PressTakenByList(host, s.position)) {
                position_ = s.position;
                listPress_ = true;
                continue;
            }
            held_ = true;
            position_ = s.position;
            break;
        }
        if (!(position_ == s.position)) {
            position_ = s.position;
            break;
        }
        if (!(hostPosition_ == s.position)) break;
        held_ = false;
        pending_.pop_front();
        break;
    }
    platform::InputState& input = host.GetInput();
    if (held_) {
        const platform::Touch touch{0, position_, platform::TouchPhase::Began};
        input.SetTouches(&touch, 1);
    } else {
        input.ClearTouches();
    }
    input.SetPointer(position_, held_);
}

bool DesktopInput::PressTakenByList(platform::Host& host, platform::Vector2 position) {
    platform::ui::Dropdown* open = DropdownList::FindOpen(host);
    if (!open) return false;
    // A press on the drop-down itself is its own click (which closes the list).
    const auto* rect = open->GetComponent<platform::ui::RectTransform>();
    if (rect && rect->ScreenRect().Contains(position)) return false;
    listDropdown_ = open;
    listEntry_ = DropdownList::EntryAt(*open, position);
    listPressAt_ = position;
    listPressScroll_ = DropdownList::Scroll(*open);
    listDragging_ = false;
    return true;
}

void DesktopInput::DragOnList(platform::Vector2 position) {
    platform::ui::Dropdown* dropdown = listDropdown_.Get();
    // A press outside the list only closes it on release.
    if (!dropdown || !dropdown->IsExpanded() || listEntry_ < 0) return;
    const float entry = DropdownList::EntryRect(*dropdown, 0).height;
    if (!(entry > 0.0f)) return;
    // Dragging up pulls the later entries into view.
    const float moved = (position.y - listPressAt_.y) / entry;
    if (!listDragging_ && std::abs(moved) < DragStartShare) return;
    listDragging_ = true;
    dropdown->SetListScroll(listPressScroll_);
    DropdownList::ScrollBy(*dropdown, moved);
}

void DesktopInput::ReleaseOnList(platform::Vector2 position) {
    listPress_ = false;
    platform::ui::Dropdown* dropdown = listDropdown_.Get();
    listDropdown_.Reset();
    if (!dropdown || !dropdown->IsExpanded()) return;
    if (listDragging_) return;  // the drag scrolled; the list stays open to pick from
    const int entry = DropdownList::EntryAt(*dropdown, position);
    if (listEntry_ >= 0 && entry == listEntry_) {
        dropdown->Choose(entry);
    } else if (listEntry_ < 0) {
        // Pressed outside the list: it closes, keeping its value.
        dropdown->Choose(dropdown->Value());
    }
}

void DesktopInput::ApplyTyping(platform::Host& host) {
    if (edits_.empty()) return;
    platform::ui::InputField* field = host.Ui().EditingField();
    for (const Edit& e : edits_) {
        if (!field || !field->IsFocused()) break;
        if (e.kind == Edit::Kind::Text) {
            field->SetText(field->Text() + e.text);
        } else if (e.kind == Edit::Kind::Backspace) {
            std::string text = field->Text();
            PopCodepoint(text);
            field->SetText(std::move(text));
        } else {
            field->EndEdit();
        }
    }
    edits_.clear();
}

}  // namespace desktop
