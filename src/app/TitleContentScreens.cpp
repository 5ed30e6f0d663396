/*
 * Builds the object trees for the title's news, notification and present box in code, and
 * registers each builder under its path as a template. A builder adds the manager component to the
 * root it is given, hands it the labels, pictures and row template to work with, and wires the
 * buttons back to it through handles. RegisterTemplates has to run before Place, Open or
 * OpenPresentBox, which place the templates by path under a parent. The box opened last is
 * remembered, so that opening another replaces it.
 */
#include "app/TitleContentScreens.h"

#include <string>

#include "app/DialogParts.h"
#include "app/menus/ColumnLayout.h"
#include "data/DialogOpenClose.h"
#include "data/Localization.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/StaticState.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "server/content/GiftIndex.h"
#include "server/content/GiftWinodw.h"
#include "server/content/NewsDialogManager.h"
#include "server/content/NewsItem.h"
#include "server/content/NewsManager.h"

namespace TitleContentScreens {
namespace {

using platform::GameObject;
using platform::Vector2;

using namespace DialogParts;
constexpr platform::Color Row{0.85f, 0.89f, 0.95f, 1.0f};
constexpr platform::Color Mark{0.90f, 0.15f, 0.20f, 1.0f};
constexpr platform::Color Switch{0.30f, 0.60f, 0.35f, 1.0f};
constexpr platform::Color IconColor{0.98f, 0.80f, 0.30f, 1.0f};
// The present pictures by kind (diamonds, coins) and the tab and row pictures.
constexpr const char* DiamondSprite = "PresentDiamond";
constexpr const char* CoinSprite = "PresentCoin";
constexpr const char* RowIconSprite = "PresentItem";
// Rows of the box start here in the frame and go down 105 units each.
constexpr float FirstRowY = 470.0f;
constexpr float RowPitch = 105.0f;

// A coloured button with its caption in white.
platform::ui::Button* CaptionButton(const char* name, GameObject& parent, Vector2 position, Vector2 size,
                                  platform::Color color, const std::string& caption, int fontSize,
                                  platform::Color captionColor = platform::Color::White()) {
    auto* button = DialogParts::PanelButton(name, parent, position, size, color);
    Text("Caption", button->GetGameObject(), {0.0f, 0.0f}, size, fontSize, captionColor, caption);
    return button;
}

// A dialog that opens and closes with its animations: a dimmed "Back Filter" that keeps the
// screen behind from taking presses, and the "Frame"; hidden until opened.
GameObject& Dialog(GameObject& root, const char* name, Vector2 frameSize, DialogOpenClose*& motion) {
    // The node's own size of zero does not matter, because the stretch set next ties it to its
    // parent's size.
    GameObject* dialog = Node(name, root, {0.0f, 0.0f}, {0.0f, 0.0f});
    dialog->GetComponent<platform::ui::RectTransform>()->SetStretch(true);
    Node("Back Filter", *dialog, {0.0f, 0.0f}, {2400.0f, 4000.0f})->AddComponent<platform::ui::Picture>()->SetColor(Filter);
    GameObject* frame = Node("Frame", *dialog, {0.0f, 0.0f}, frameSize);
    frame->AddComponent<platform::ui::Picture>()->SetColor(Frame);
    // The animation component goes out through the reference parameter and the frame through the
    // return value, because callers need both: one to give to their manager, the other to fill.
    motion = dialog->AddComponent<DialogOpenClose>();
    // Callers go on adding parts to the frame after this, while the dialog is already inactive.
    dialog->SetActive(false);
    return *frame;
}

// Puts the news list and the detail dialog under one root, each with its own frame. Both dialogs
// are hidden as built, but the root that carries the manager is left active.
void BuildNews(GameObject& root) {
    root.AddComponent<platform::ui::RectTransform>()->SetStretch(true);
    auto* manager = root.AddComponent<NewsManager>();
    manager->isTitle = true;
    // The listeners capture this handle instead of a bare pointer, so a press that comes after the
    // manager is destroyed finds null and does nothing.
    platform::Handle<NewsManager> self(manager);

    DialogOpenClose* list = nullptr;
    GameObject& listFrame = Dialog(root, "NewsListDialog", {960.0f, 1400.0f}, list);
    manager->newsListDialog = list;
    Text("Heading", listFrame, {0.0f, 620.0f}, {800.0f, 100.0f}, 56, Heading, Localization::GetText("9900"));
    // The row template: a button with its title and new mark. Copies go beside it in the list,
    // which lays its shown rows out in a column from the top, so every item has a row of its own.
    GameObject* column = Node("NewsList", listFrame, {0.0f, 545.0f}, {860.0f, 0.0f});
    // With the pivot on its top edge the column hangs from y = 545 whatever its height, 25 units
    // below the heading's lower edge (620 - 50 = 570).
    column->GetComponent<platform::ui::RectTransform>()->SetPivot({0.5f, 1.0f});
    column->AddComponent<ColumnLayout>()->padding = 10.0f;
    GameObject* row = Node("NewsItem", *column, {0.0f, 0.0f}, {860.0f, 110.0f});
    row->AddComponent<platform::ui::Picture>()->SetColor(Row);
    row->AddComponent<platform::ui::Button>();
    // The child names come from the row class's own constants, so the builder and the class share
    // one spelling.
    Text(NewsItem::TitleTextName, *row, {20.0f, 0.0f}, {760.0f, 100.0f}, 40, Body);
    Node(NewsItem::NewIconName, *row, {-390.0f, 30.0f}, {40.0f, 40.0f})->AddComponent<platform::ui::Picture>()->SetColor(Mark);
    manager->newsItem = row->AddComponent<NewsItem>();
    // The column lays out only shown rows, so the hidden template takes up no place in the list.
    row->SetActive(false);
    GameObject* toggleObject = Node("DontShowAgainToggle", listFrame, {-200.0f, -600.0f}, {400.0f, 100.0f});
    toggleObject->AddComponent<platform::ui::Picture>()->SetColor(Switch);
    auto* toggle = toggleObject->AddComponent<platform::ui::Toggle>();
    Text("Caption", *toggleObject, {0.0f, 0.0f}, {400.0f, 100.0f}, 32, platform::Color::White(), Localization::GetText("9905"));
    // The toggle's new value is dropped here, as ChangeToggle takes no argument.
    toggle->OnValueChanged().AddListener([self](bool) {
        if (NewsManager* m = self.Get()) m->ChangeToggle();
    });
    manager->dontShowAgainToggle = toggle;
    CaptionButton("CloseNewsListButton", listFrame, {250.0f, -600.0f}, {300.0f, 100.0f}, Close, Localization::GetText("9906"), 40)
        ->OnClick()
        .AddListener([self] {
            if (NewsManager* m = self.Get()) m->CloseNewsList();
        });

    DialogOpenClose* detail = nullptr;
    GameObject& detailFrame = Dialog(root, "NewsDialog", {960.0f, 1400.0f}, detail);
    manager->newsDialog = detail;
    manager->titleText = Text("TitleText", detailFrame, {0.0f, 610.0f}, {860.0f, 100.0f}, 48, Heading);
    GameObject* picture = Node("NewsRawImage", detailFrame, {0.0f, 250.0f}, {800.0f, 560.0f});
    manager->newsRawImage = picture->AddComponent<platform::ui::RawImage>();
    // Hidden as built: the object has to be activated, not just given a texture, before a picture
    // can be seen.
    picture->SetActive(false);
    manager->desText = Text("DesText", detailFrame, {0.0f, -250.0f}, {860.0f, 500.0f}, 36, Body);
    CaptionButton("CloseNewsButton", detailFrame, {0.0f, -600.0f}, {400.0f, 100.0f}, Close, Localization::GetText("9906"), 40)
        ->OnClick()
        .AddListener([self] {
            if (NewsManager* m = self.Get()) m->CloseNews();
        });
}

// Builds the notification as a single dialog. It follows the pattern of the news list, but its
// manager is given the dialog's game object where NewsManager is given the animation component.
void BuildNotification(GameObject& root) {
    root.AddComponent<platform::ui::RectTransform>()->SetStretch(true);
    auto* manager = root.AddComponent<NewsDialogManager>();
    platform::Handle<NewsDialogManager> self(manager);
    DialogOpenClose* motion = nullptr;
    GameObject& frame = Dialog(root, "NotificationDialog", {900.0f, 900.0f}, motion);
    manager->newsDialog = &motion->GetGameObject();
    Text("Heading", frame, {0.0f, 360.0f}, {800.0f, 100.0f}, 52, Heading, Localization::GetText("9900"));
    manager->desText = Text("DesText", frame, {0.0f, 40.0f}, {800.0f, 500.0f}, 38, Body);
    GameObject* toggleObject = Node("DontShowAgainToggle", frame, {-200.0f, -360.0f}, {400.0f, 100.0f});
    toggleObject->AddComponent<platform::ui::Picture>()->SetColor(Switch);
    // Unlike the toggle of the news list, this one gets no listener here, so the manager has to
    // read its state from the reference stored on this line.
    manager->dontShowAgainToggle = toggleObject->AddComponent<platform::ui::Toggle>();
    Text("Caption", *toggleObject, {0.0f, 0.0f}, {400.0f, 100.0f}, 32, platform::Color::White(), Localization::GetText("9905"));
    CaptionButton("CloseNotificationButton", frame, {250.0f, -360.0f}, {300.0f, 100.0f}, Close, Localization::GetText("9906"), 40)
        ->OnClick()
        .AddListener([self] {
            if (NewsDialogManager* m = self.Get()) m->CloseNews();
        });
}

// The box is not made with Dialog: it has no opening animation and is not hidden, so it shows as
// soon as it is placed. Closing it destroys the root, and the next opening starts from a new copy.
void BuildPresentBox(GameObject& root) {
    root.AddComponent<platform::ui::RectTransform>()->SetStretch(true);
    Node("Back Filter", root, {0.0f, 0.0f}, {2400.0f, 4000.0f})->AddComponent<platform::ui::Picture>()->SetColor(Filter);
    GameObject* frame = Node("Frame", root, {0.0f, 0.0f}, {1000.0f, 1500.0f});
    frame->AddComponent<platform::ui::Picture>()->SetColor(Frame);
    auto* window = root.AddComponent<GiftWinodw>();
    platform::Handle<GiftWinodw> self(window);
    Text("Heading", *frame, {0.0f, 680.0f}, {800.0f, 100.0f}, 56, Heading, Localization::GetText("9901"));
    // The tabs are tinted white (shown) or grey by the window, so their captions are dark.
    auto* giftTab = CaptionButton("GiftTab", *frame, {-230.0f, 570.0f}, {440.0f, 100.0f}, platform::Color::White(),
                                  Localization::GetText("9903"), 40, Heading);
    giftTab->OnClick().AddListener([self] {
        if (GiftWinodw* w = self.Get()) w->GetList();
    });
    window->giftTabImage = giftTab->GetComponent<platform::ui::Picture>();
    // The history tab starts grey and the gift tab white, which matches the gift list being the
    // one loaded first.
    auto* historyTab =
        CaptionButton("HistoryTab", *frame, {230.0f, 570.0f}, {440.0f, 100.0f}, GiftWinodw::Grey,
                      Localization::GetText("9904"), 40, Heading);
    historyTab->OnClick().AddListener([self] {
        if (GiftWinodw* w = self.Get()) w->GetHistory();
    });
    window->historyTabImage = historyTab->GetComponent<platform::ui::Picture>();
    // A child of the gift tab, so it moves and hides with it. It sits on the upper right corner:
    // its right edge is at 200 + 18 = 218 of the tab's 220, and its top at 40 + 18 = 58, 8 units
    // above the tab.
    GameObject* mark = Node("NewMark", giftTab->GetGameObject(), {200.0f, 40.0f}, {36.0f, 36.0f});
    mark->AddComponent<platform::ui::Picture>()->SetColor(Mark);
    window->newIconList.emplace_back(mark);

    // The row template: picture and background, text, the times, the amount and the claim button.
    // The rows stand in a column from the top (the template where the first row goes), so a
    // claimed row's place closes up.
    constexpr float RowHeight = 95.0f;
    // FirstRowY is the centre of the first row, while the column is placed by its top edge, hence
    // the added half row: 470 + 47.5 = 517.5. The template then stands 47.5 below that edge, which
    // brings its centre back to 470.
    GameObject* column = Node("GiftList", *frame, {0.0f, FirstRowY + 0.5f * RowHeight}, {940.0f, 0.0f});
    column->GetComponent<platform::ui::RectTransform>()->SetPivot({0.5f, 1.0f});
    auto* layout = column->AddComponent<ColumnLayout>();
    layout->padding = 0.0f;
    // The pitch runs from one row's top to the next, while the layout wants the gap between them:
    // 105 - 95 = 10.
    layout->spacing = RowPitch - RowHeight;
    GameObject* row = Node("GiftIndex", *column, {0.0f, -0.5f * RowHeight}, {940.0f, RowHeight});
    // The background covers the whole row, so its 95 has to change together with RowHeight.
    Node(GiftIndex::BackName, *row, {0.0f, 0.0f}, {940.0f, 95.0f})->AddComponent<platform::ui::Picture>()->SetColor(Row);
    auto* icon = Node(GiftIndex::IconName, *row, {-420.0f, 0.0f}, {80.0f, 80.0f})->AddComponent<platform::ui::Picture>();
    icon->SetSprite(RowIconSprite);
    icon->SetColor(IconColor);
    Text(GiftIndex::TextName, *row, {-90.0f, 15.0f}, {560.0f, 50.0f}, 32, Body);
    // This label and the next have the same place and size, so only one of the two times can be
    // readable in a row.
    Text(GiftIndex::AddTimeName, *row, {-90.0f, -28.0f}, {560.0f, 34.0f}, 24, Body);
    Text(GiftIndex::GetTimeName, *row, {-90.0f, -28.0f}, {560.0f, 34.0f}, 24, Body);
    Text(GiftIndex::CountName, *row, {-330.0f, -30.0f}, {100.0f, 34.0f}, 26, Heading);
    // No listener is attached here, unlike the tabs and the close button, since the template
    // stands for no particular present.
    CaptionButton(GiftIndex::ButtonName, *row, {370.0f, 0.0f}, {180.0f, 80.0f}, Accept, Localization::GetText("9902"), 32);
    auto* index = row->AddComponent<GiftIndex>();
    // The diamond is entry 0 and the coin entry 1. Keep that order, because the list carries no
    // other sign of which kind a picture belongs to.
    index->presentSpriteList = {DiamondSprite, CoinSprite};
    window->giftIndex = index;
    row->SetActive(false);

    CaptionButton("ClosePresentBoxButton", *frame, {0.0f, -680.0f}, {400.0f, 100.0f}, Close, Localization::GetText("9906"), 40)
        ->OnClick()
        .AddListener([self] {
            // Destroying the window's object takes the whole box with it, as the window sits on
            // the root.
            if (GiftWinodw* w = self.Get()) platform::Object::Destroy(&w->GetGameObject());
        });
}

// The present box opened last. The handle does not own it and reads as null once the box has been
// closed, in which case OpenPresentBox has nothing to remove.
platform::Handle<GiftWinodw> g_box;
// Set up during static initialisation, so that a reset of the platform's static state also drops
// the handle.
const bool g_registered = platform::StaticState::Register([] { g_box.Reset(); });

}  // namespace

// The cast only marks the constant as used; the registration it stands for has already happened
// when it was initialised.
void RegisterTemplates() {
    (void)g_registered;
    platform::Resources::RegisterTemplate(NewsPath, BuildNews);
    platform::Resources::RegisterTemplate(NotificationPath, BuildNotification);
    platform::Resources::RegisterTemplate(PresentBoxPath, BuildPresentBox);
}

// Either pointer may come back null, so callers have to check each before using it.
Visit Place(GameObject& parent) {
    Visit visit;
    visit.notification = DialogParts::Place<NewsDialogManager>(NotificationPath, parent);
    visit.news = DialogParts::Place<NewsManager>(NewsPath, parent);
    return visit;
}

// Starts the news before the notification, the reverse of the order in which they are placed. Each
// is checked by itself, so a missing one does not keep the other from starting.
Visit Open(GameObject& parent) {
    Visit visit = Place(parent);
    if (visit.news) visit.news->Initialize();
    if (visit.notification) visit.notification->NewsSet();
    return visit;
}

GiftWinodw* OpenPresentBox(GameObject& parent) {
    // One box at a time: a box opened before goes, so the new one loads its lists afresh.
    if (GiftWinodw* old = g_box.Get()) platform::Object::Destroy(&old->GetGameObject());
    // The result is stored even when it is null, so the handle does not go on naming the box given
    // up above.
    GiftWinodw* box = DialogParts::Place<GiftWinodw>(PresentBoxPath, parent);
    g_box = box;
    return box;
}

}  // namespace TitleContentScreens
