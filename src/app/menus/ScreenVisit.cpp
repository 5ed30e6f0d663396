/*
 * Plays a script of steps separated by semicolons against a running host and returns a text record
 * of what happened. Run cuts out each step and passes it to the tap, show or cpu function or to
 * its own wait loop; taps and waits advance the game through host.Step, while show and cpu pass no
 * frames. Objects are looked up by walking the active trees, so hidden ones can be neither tapped
 * nor listed. An unreadable step ends the run with ok false, but a refusal is only written down
 * and the script goes on.
 */
#include "app/menus/ScreenVisit.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "match/controller/GameController.h"
#include "match/racket/Racket.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/HttpClient.h"
#include "platform/Input.h"
#include "platform/Transform.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Toggle.h"

namespace ScreenVisit {
namespace {

using platform::GameObject;
namespace ui = platform::ui;

// Strips spaces and tabs only, so a line break stays part of the step. The result is a view into
// the caller's text and must not outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The names from the screen's root (left out) down to the object.
std::string PathOf(const GameObject& o) {
    std::string path = o.Name();
    // Stops before the transform that has no parent: Shop/Header/BackButton becomes
    // Header/BackButton. A root keeps just its own name.
    for (const platform::Transform* t = o.GetTransform().Parent(); t && t->Parent(); t = t->Parent())
        path = t->GetGameObject().Name() + "/" + path;
    return path;
}

bool Matches(const GameObject& o, std::string_view name) {
    const std::string path = PathOf(o);
    if (path == name || o.Name() == name) return true;
    // A partial path must begin right after a slash: Header/BackButton answers to BackButton but
    // not to Button. The size test also keeps the index of that slash from running below zero.
    return path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
           path[path.size() - name.size() - 1] == '/';
}

template <typename F>
void Walk(platform::Transform& t, F& visit) {
    GameObject& o = t.GetGameObject();
    // An inactive object ends its whole branch. The others are visited parent first, then children
    // in sibling order.
    if (!o.IsAlive() || !o.ActiveInHierarchy()) return;
    visit(o);
    for (int i = 0; i < t.ChildCount(); ++i) Walk(*t.GetChild(i), visit);
}

// The visitor is handed on by reference, so one and the same object sees all the roots and can
// gather results.
template <typename F>
void WalkAll(platform::Host& host, F visit) {
    for (GameObject* root : host.Roots()) Walk(root->GetTransform(), visit);
}

// The first shown object of that name with a rectangle, or null.
GameObject* FirstShown(platform::Host& host, std::string_view name) {
    GameObject* found = nullptr;
    // The walk cannot stop early, so the test of found keeps the first match. Of several objects
    // with one name, the earliest in tree order wins.
    WalkAll(host, [&](GameObject& o) {
        if (!found && o.GetComponent<ui::RectTransform>() && Matches(o, name)) found = &o;
    });
    return found;
}

bool Within(const GameObject& o, const GameObject& ancestor) {
    for (const platform::Transform* t = &o.GetTransform(); t; t = t->Parent())
        if (&t->GetGameObject() == &ancestor) return true;
    return false;
}

std::string TapNamed(platform::Host& host, std::string_view name, double frameTime, const PointerFeed& feed) {
    GameObject* target = FirstShown(host, name);
    if (!target) return "tap " + std::string(name) + ": refused, no such control is shown\n";
    const platform::Vector2 point = target->GetComponent<ui::RectTransform>()->ScreenRect().Center();
    std::string line = "tap " + PathOf(*target);
    const ui::Graphic* top = host.Ui().TopmostAt(point);
    const auto* selectable = target->GetComponent<ui::Selectable>();
    // A child on top, such as a button's caption, still counts as the target; anything else in
    // front is named in the line.
    if (!top || !Within(top->GetGameObject(), *target)) {
        line += ": refused, covered by " + (top ? PathOf(top->GetGameObject()) : std::string("nothing that takes presses"));
    } else if (selectable && !selectable->IsInteractable()) {
        line += ": refused, switched off";
    }
    // Pressed and released each get a frame of their own, so the interface sees both states. This
    // also happens after a refusal was noted above; only a name that is not shown returns without
    // stepping.
    for (const bool held : {true, false}) {
        // A given feed takes the place of the host's own pointer input, and has to deliver both
        // states itself.
        if (feed) {
            feed(host, point, held);
        } else {
            host.GetInput().SetPointer(point, held);
        }
        host.Step(frameTime);
    }
    return line + "\n";
}

// Hands the player's side of the running match to the CPU row of that id, as the racket's
// debug toggle does, so a visit can play a match to its end.
std::string Cpu(std::string_view arg) {
    const std::string number(arg);
    char* stop = nullptr;
    const long id = std::strtol(number.c_str(), &stop, 10);
    // The whole argument must be a number: 12x stops early and is turned down, and an empty one
    // reads as 0. The empty result tells Run that the id was bad, unlike the refusal below, which
    // lets the script go on.
    if (stop != number.c_str() + number.size() || id < 1 || id > 1000) return {};
    GameObject* root = GameObject::Find("GameController");
    GameController* game = root ? root->GetComponent<GameController>() : nullptr;
    if (!game || !game->player1) return "cpu " + number + ": refused, no match is running\n";
    // The id is stored first, so it is in place when the mode changes.
    game->player1->cpuId = static_cast<int>(id);
    game->player1->CpuModeChange(true);
    return "cpu " + number + "\n";
}

std::string Fill(float amount) {
    char text[16];
    // The size limit cuts a very long number short instead of writing past the buffer.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(amount));
    return text;
}

}  // namespace

std::string Tap(platform::Host& host, std::string_view name, double frameTime, const PointerFeed& feed) {
    return TapNamed(host, name, frameTime, feed);
}

GameObject* FindShown(platform::Host& host, std::string_view name) { return FirstShown(host, name); }

std::string Show(platform::Host& host) {
    std::string out;
    WalkAll(host, [&](GameObject& o) {
        if (!o.GetComponent<ui::RectTransform>()) return;
        const std::string path = PathOf(o);
        if (const auto* label = o.GetComponent<ui::Label>(); label && label->Enabled() && !label->Text().empty())
            out += "  label " + path + ": \"" + label->Text() + "\"\n";
        // One picture can give two lines, its sprite's name and, when it is of the filled kind,
        // its amount.
        if (const auto* picture = o.GetComponent<ui::Picture>(); picture && picture->Enabled()) {
            if (!picture->Sprite().empty()) out += "  picture " + path + ": " + picture->Sprite() + "\n";
            if (picture->GetKind() == ui::Picture::Kind::Filled) out += "  meter " + path + ": " + Fill(picture->FillAmount()) + "\n";
        }
        // Toggle and Dropdown are asked for before the general Selectable, so a control is listed
        // once and under its most exact kind.
        if (const auto* toggle = o.GetComponent<ui::Toggle>()) {
            out += "  toggle " + path + ": " + (toggle->IsOn() ? "on" : "off") + (toggle->IsInteractable() ? "" : ", switched off") + "\n";
        } else if (const auto* dropdown = o.GetComponent<ui::Dropdown>()) {
            out += "  choice " + path + ": \"" + dropdown->CaptionText() + "\"" + (dropdown->IsInteractable() ? "" : ", switched off") + "\n";
        } else if (const auto* selectable = o.GetComponent<ui::Selectable>()) {
            out += "  button " + path + (selectable->IsInteractable() ? "" : ": switched off") + "\n";
        }
    });
    return out;
}

Result Run(platform::Host& host, std::string_view script, double frameTime) {
    Result result;
    while (!script.empty()) {
        const std::size_t end = script.find(';');
        // Without a further semicolon end is npos, so substr takes all that is left and the script
        // becomes empty, which ends the loop.
        const std::string_view step = Trim(script.substr(0, end));
        script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
        // Lets a script end in a semicolon or hold two in a row.
        if (step.empty()) continue;
        const std::size_t space = step.find(' ');
        // Only the first space divides the step, so a control's name may contain spaces: tap Ok
        // Button looks for Ok Button.
        const std::string_view verb = step.substr(0, space);
        const std::string_view arg = space == std::string_view::npos ? std::string_view{} : Trim(step.substr(space + 1));
        if (verb == "show" && arg.empty()) {
            result.text += "show\n" + Show(host);
        } else if (verb == "tap" && !arg.empty()) {
            result.text += TapNamed(host, arg, frameTime, {});
        } else if (verb == "cpu") {
            const std::string line = Cpu(arg);
            if (line.empty()) {
                result.ok = false;
                result.text += "visit: cpu needs a CPU id from 1 to 1000, not " + std::string(arg) + "\n";
                return result;
            }
            result.text += line;
        } else if (verb == "wait" && !arg.empty()) {
            char* stop = nullptr;
            const std::string number(arg);
            const double seconds = std::strtod(number.c_str(), &stop);
            // Written as a negation so that nan, which strtod accepts, is turned down too;
            // infinity fails the upper limit.
            if (stop != number.c_str() + number.size() || !(seconds >= 0.0) || seconds > 86400.0) {
                result.ok = false;
                result.text += "visit: wait needs seconds from 0 to 86400, not " + number + "\n";
                return result;
            }
            // Rounds to whole frames: 1.5 seconds at 1/60 are 90 frames, and less than half a
            // frame is none. The frame time must be above zero.
            const long frames = std::lround(seconds / frameTime);
            // Paced as the frame loop paces them, so the server's replies arrive while it waits.
            for (long f = 0; f < frames; ++f) {
                host.Step(frameTime);
                platform::HttpClient::PaceFrame(frameTime);
            }
            result.text += "wait " + number + "\n";
        } else {
            result.ok = false;
            // The lines of the steps already done stay in the text ahead of this message.
            result.text += "visit: cannot read \"" + std::string(step) + "\" (tap NAME, wait SECONDS, cpu ID or show)\n";
            return result;
        }
    }
    return result;
}

}  // namespace ScreenVisit
