#pragma once

namespace platform {
class GameObject;
}

class GiftWinodw;
class NewsDialogManager;
class NewsManager;

// The title screen's server content as named templates: the news list with its detail
// dialog, the one-off notification and the present box. A screen that stands in for the title
// places the news and the notification over itself on each visit and opens the news list and
// a fresh present box from its buttons.
namespace TitleContentScreens {

constexpr const char* NewsPath = "Title/News";
constexpr const char* NotificationPath = "Title/Notification";
constexpr const char* PresentBoxPath = "Title/PresentBox";

// Registers the three templates (at load).
void RegisterTemplates();

struct Visit {
    NewsManager* news = nullptr;
    NewsDialogManager* notification = nullptr;
};

// Places the news (as the title's) and the notification under parent (a full-screen canvas
// object), without starting them.
Visit Place(platform::GameObject& parent);
// Place, then starts both: the news list opens by itself when there is unseen news.
Visit Open(platform::GameObject& parent);
// A new present box under parent, in place of one opened before; it loads its gift tab as it
// starts. Null when the template is missing.
GiftWinodw* OpenPresentBox(platform::GameObject& parent);

}  // namespace TitleContentScreens
