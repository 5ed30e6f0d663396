/*
 * Builds the shop screen's object tree and wires it to the components that run it. Build makes the
 * root with its ShopManager, then calls one function per section; each adds that section's
 * manager, links it with the ShopManager in both directions, builds the tiles and passes the
 * manager on so its dialogs can be made and bound. Buttons hold no logic here: each calls a method
 * of its node, tile or manager. Order matters in Build, because the details dialog is handed to
 * two sections and the dialogs are registered in a single pass once they exist.
 */
#include "app/shop/ShopScene.h"

#include <array>
#include <memory>
#include <string>

#include "app/menus/MenuScreenKit.h"
#include "app/menus/PictureCatalogue.h"
#include "app/rackets/RacketDetails.h"
#include "app/rackets/RacketSelectScene.h"
#include "app/rackets/RacketStatusCheck.h"
#include "app/shop/CoinShopManager.h"
#include "app/shop/DailySaleManager.h"
#include "app/shop/GachaManager.h"
#include "app/shop/InitializeLoad.h"
#include "app/shop/ShopManager.h"
#include "app/shop/ShopSceneParts.h"
#include "data/Language.h"
#include "data/ModelInfomation.h"
#include "data/MstData.h"
#include "data/ParticleController.h"
#include "data/SceneChangeButton.h"
#include "data/ScrollSet.h"
#include "platform/Host.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace ShopScene {
namespace {

using platform::GameObject;
using platform::Handle;
using platform::Vector2;
using ShopSceneParts::On;
namespace kit = MenuScreenKit;
namespace ui = platform::ui;

// The scroll view takes what the header leaves. Build centres it at minus half the header height,
// so its top edge meets the header's lower edge and its bottom edge stays on the screen's.
constexpr float ViewHeight = kit::Height - kit::HeaderHeight;
// Must agree with the tops and heights passed to Section: 10 margin + 960 gacha + 20 gap + 640
// daily sale + 20 gap + 1080 coin shop + 10 margin = 2740. Making a section taller means moving
// those below it and raising this by the same amount, or the end of the list can't be scrolled
// into view.
constexpr float ContentHeight = 2740.0f;
constexpr platform::Color SectionColor{0.16f, 0.22f, 0.32f, 1.0f};
constexpr platform::Color SoldOutColor{0.30f, 0.30f, 0.34f, 1.0f};
constexpr platform::Color DiamondBlue{0.55f, 0.85f, 1.0f, 1.0f};
constexpr std::array<platform::Color, 4> MeterColors{{{0.92f, 0.36f, 0.30f, 1.0f},
                                                     {0.30f, 0.68f, 0.95f, 1.0f},
                                                     {0.36f, 0.80f, 0.42f, 1.0f},
                                                     {0.95f, 0.72f, 0.25f, 1.0f}}};
// Caption keys in the same order as MeterColors and the gauges in BuildDailyNode: power, speed,
// stamina, control. Reorder one and the others must follow, or a bar gets another stat's caption
// or colour.
constexpr std::array<const char*, 4> MeterKeys{"9705", "9706", "9707", "9708"};
// The banners' art, one per gacha in turn.
constexpr std::size_t GachaBannerCount = 2;
constexpr Vector2 NodeSize{300.0f, 430.0f};
constexpr Vector2 TileSize{470.0f, 300.0f};

// Returns a reference into the row, so the row has to outlive its use. Any language other than
// English and Chinese falls back to the Japanese name.
const std::string& GachaName(const GachaMst& row) {
    switch (Language::NowLanguage) {
        case Language::LANGUAGE::English: return row.gachaNameEn;
        case Language::LANGUAGE::Chinese: return row.gachaNameCn;
        default: return row.gachaNameJp;
    }
}

// A button with two lines: its caption above and a label the game writes below.
ui::Label* PriceButton(const char* name, GameObject& parent, Vector2 at, Vector2 size, platform::Color color,
                       const char* key, std::function<void()> action, GameObject** button) {
    // The button gets no caption of its own, since its two labels are added as children below. The
    // object goes out through the button parameter, which must not be null, and the price label is
    // the return value.
    ui::Button* b = kit::Button(name, parent, at, size, color, nullptr, std::move(action));
    *button = &b->GetGameObject();
    // Offsets and heights are fractions of the button's size, so the two lines keep their places
    // at any size. For 440 x 150 the caption sits at y 33 and the price at y -36.
    kit::Caption("Caption", **button, {0.0f, 0.22f * size.y}, {size.x, 0.45f * size.y}, 34, kit::White, key);
    return kit::Text("Price", **button, {0.0f, -0.24f * size.y}, {size.x, 0.42f * size.y}, 32, DiamondBlue);
}

// Callers give it the position and size of a button they have already made; being the later
// sibling, it draws over that button.
GameObject* SoldOutMark(const char* name, GameObject& parent, Vector2 at, Vector2 size) {
    GameObject* mark = kit::Panel(name, parent, at, size, SoldOutColor);
    kit::Caption("Caption", *mark, {0.0f, 0.0f}, size, 40, kit::White, "10004");
    return mark;
}

// Makes one banner and appends its node to gacha.gachaNodes, so the list keeps the order of the
// calls. The index picks the table row, the object's name and the art: index 2 would be named
// GachaNode3 and use GachaBanner_0 again.
void BuildBanner(GameObject& section, GachaManager& gacha, std::size_t index, float y) {
    const auto& rows = MstData::GachaMsts();
    GameObject* banner = kit::Panel(("GachaNode" + std::to_string(index + 1)).c_str(), section, {0.0f, y}, {1000.0f, 400.0f}, kit::White);
    banner->GetComponent<ui::Picture>()->SetSprite("GachaBanner_" + std::to_string(index % GachaBannerCount));
    auto* node = banner->AddComponent<GachaNode>();
    node->gachaManager = &gacha;
    // The scene gives each banner its gacha: the table's rows in order.
    node->gachaId = index < rows.size() ? rows[index].id : 1;
    // An index past the table leaves the banner without a name, matching the fallback id 1 above.
    // The name is chosen from the language set at build time.
    if (index < rows.size()) kit::Text("GachaName", *banner, {-120.0f, 150.0f}, {700.0f, 70.0f}, 48, kit::Gold, GachaName(rows[index]));
    node->gachaGuide = kit::Text("GachaGuide", *banner, {0.0f, 50.0f}, {920.0f, 110.0f}, 30, kit::White);
    GameObject* button = nullptr;
    // Both price buttons lead to GachaStartCheck; the flag tells them apart, false here and true
    // for GachaButton11.
    node->useDiamondText = PriceButton("GachaButton", *banner, {-240.0f, -100.0f}, {440.0f, 150.0f}, kit::ButtonBlue, "37",
                                       On(node, [](GachaNode& n) { n.GachaStartCheck(false); }), &button);
    // Store the object before the second PriceButton call, which overwrites the same local
    // variable.
    node->gachaButton = button;
    node->soldOut = SoldOutMark("SoldOut", *banner, {-240.0f, -100.0f}, {440.0f, 150.0f});
    node->useDiamondText11 = PriceButton("GachaButton11", *banner, {240.0f, -100.0f}, {440.0f, 150.0f}, kit::ButtonGreen, "100",
                                         On(node, [](GachaNode& n) { n.GachaStartCheck(true); }), &button);
    node->gachaButton11 = button;
    node->soldOut11 = SoldOutMark("SoldOut11", *banner, {240.0f, -100.0f}, {440.0f, 150.0f});
    node->helpButton = &kit::Button("HelpButton", *banner, {390.0f, 150.0f}, {180.0f, 70.0f}, kit::ButtonGrey, "10005",
                                    On(node, [](GachaNode& n) { n.GachaHelp(); }))
                            ->GetGameObject();
    gacha.gachaNodes.emplace_back(node);
}

// Builds a node onto a bare object, which is why it adds the RectTransform itself. The original in
// the scene and the prefab's copies both come through here, so a change to the layout reaches
// both. The manager and the details dialog come as pointers because the prefab gets them from
// handles.
void BuildDailyNode(GameObject& node, DailySaleManager* daily, RacketDetails* details) {
    node.AddComponent<ui::RectTransform>()->SetSizeDelta(NodeSize);
    auto* n = node.AddComponent<DailySaleNode>();
    n->dailySaleManager = daily;
    // The card ignores raycasts, so a drag that starts on it can reach the scroll view behind.
    kit::Panel("Card", node, {0.0f, 0.0f}, NodeSize, kit::RowColor)->GetComponent<ui::Picture>()->SetRaycastTarget(false);
    // The racket and currency groups fill the same area of the node and are collected in separate
    // lists, so one can be shown while the other is hidden. The buy button belongs to neither and
    // serves both.
    GameObject* racket = kit::Ui("RacketObjes", node, {0.0f, 0.0f}, NodeSize);
    n->racketObjes.emplace_back(racket);
    n->racketIcon = kit::Panel("RacketIcon", *racket, {0.0f, 120.0f}, {150.0f, 150.0f}, kit::White)->GetComponent<ui::Picture>();
    std::array<ui::Picture*, 4> meters{};
    for (std::size_t i = 0; i < meters.size(); ++i) {
        // Rows go down in steps of 30: y is 25, -5, -35 and -65 for the four meters.
        const float y = 25.0f - 30.0f * static_cast<float>(i);
        kit::Caption("MeterCaption", *racket, {-70.0f, y}, {150.0f, 28.0f}, 24, kit::Ink, MeterKeys[i]);
        meters[i] = kit::Meter(("Gauge" + std::to_string(i)).c_str(), *racket, {80.0f, y}, {120.0f, 16.0f}, MeterColors[i]);
    }
    n->powerGauge = meters[0];
    n->speedGauge = meters[1];
    n->staminaGauge = meters[2];
    n->controlGauge = meters[3];
    // The status check sits on the racket group and holds the details dialog, while the button
    // below calls the node's own RacketStatusCheck method and not this component directly.
    auto* check = racket->AddComponent<RacketStatusCheck>();
    check->racketDetailsDialog = details;
    n->racketStatusCheck = check;
    kit::Button("DetailsButton", *racket, {0.0f, -112.0f}, {200.0f, 56.0f}, kit::ButtonGrey, "9718",
                On(n, [](DailySaleNode& x) { x.RacketStatusCheck(); }));
    GameObject* currency = kit::Ui("CurrencyObjes", node, {0.0f, 0.0f}, NodeSize);
    n->currencyObjes.emplace_back(currency);
    n->currencyIcon = kit::Panel("CurrencyIcon", *currency, {0.0f, 90.0f}, {180.0f, 180.0f}, kit::White)->GetComponent<ui::Picture>();
    // Index 0 is the diamond sprite and index 1 the coin sprite; code that indexes this list
    // depends on that order.
    n->currencySprite = {"Diamond", "Coin"};
    n->currencyGetCount = kit::Text("CurrencyGetCount", *currency, {0.0f, -50.0f}, {260.0f, 60.0f}, 44, kit::Ink);
    ui::Button* buy = kit::Button("BuyButton", node, {0.0f, -180.0f}, {260.0f, 60.0f}, kit::ButtonBlue, nullptr,
                                  On(n, [](DailySaleNode& x) { x.PurchaseCheck(); }));
    kit::Caption("DiamondCaption", buy->GetGameObject(), {-70.0f, 0.0f}, {110.0f, 50.0f}, 24, DiamondBlue, "9701");
    n->useDiaText = kit::Text("UseDiaText", buy->GetGameObject(), {50.0f, 0.0f}, {140.0f, 50.0f}, 32, kit::White);
    GameObject* free = kit::Panel("FreeIcon", node, {-90.0f, 185.0f}, {110.0f, 50.0f}, kit::Gold);
    kit::Caption("Caption", *free, {0.0f, 0.0f}, {110.0f, 50.0f}, 28, kit::Ink, "10008");
    n->freeIcon = free;
    // Over the whole tile, so a sold-out tile takes no press.
    GameObject* sold = kit::Panel("SoldOutCover", node, {0.0f, 0.0f}, NodeSize, {0.0f, 0.0f, 0.0f, 0.55f});
    kit::Caption("Caption", *sold, {0.0f, 0.0f}, {NodeSize.x, 80.0f}, 48, kit::White, "10004");
    n->soldOutObjes.emplace_back(sold);
}

// Used for the original tile and for the prefab's copies alike. It sets the size but no position,
// so the caller has to place the tile.
void BuildCoinTile(GameObject& tile, CoinShopManager* coins, ParticleController* particles) {
    tile.AddComponent<ui::RectTransform>()->SetSizeDelta(TileSize);
    auto* t = tile.AddComponent<CoinShop>();
    t->coinShopManager = coins;
    t->particleController = particles;
    // Made before the card and 24 larger each way, 494 x 324 against 470 x 300, so only a 12-wide
    // gold rim shows around the card. It starts hidden.
    GameObject* marker = kit::Panel("Marker", tile, {0.0f, 0.0f}, {TileSize.x + 24.0f, TileSize.y + 24.0f}, kit::Gold);
    marker->GetComponent<ui::Picture>()->SetRaycastTarget(false);
    marker->SetActive(false);
    t->marker = marker;
    kit::Panel("Card", tile, {0.0f, 0.0f}, TileSize, kit::RowColor)->GetComponent<ui::Picture>()->SetRaycastTarget(false);
    t->image = kit::Panel("Image", tile, {-140.0f, 10.0f}, {160.0f, 160.0f}, kit::White)->GetComponent<ui::Picture>();
    t->nameText = kit::Text("NameText", tile, {80.0f, 110.0f}, {290.0f, 50.0f}, 30, kit::Ink);
    t->getNumText = kit::Text("GetNumText", tile, {80.0f, 55.0f}, {290.0f, 50.0f}, 36, kit::Ink);
    GameObject* bonus = kit::Panel("BonusParent", tile, {80.0f, -10.0f}, {260.0f, 70.0f}, {0.95f, 0.45f, 0.25f, 1.0f});
    t->bonusNumText = kit::Text("BonusNumText", *bonus, {0.0f, 0.0f}, {260.0f, 70.0f}, 24, kit::White);
    ui::Button* buy = kit::Button("BuyButton", tile, {80.0f, -95.0f}, {260.0f, 70.0f}, kit::ButtonBlue, nullptr,
                                  On(t, [](CoinShop& x) { x.BuyButton(); }));
    kit::Caption("DiamondCaption", buy->GetGameObject(), {-70.0f, 0.0f}, {110.0f, 50.0f}, 24, DiamondBlue, "9701");
    t->priceNumText = kit::Text("PriceNumText", buy->GetGameObject(), {50.0f, 0.0f}, {140.0f, 50.0f}, 32, kit::White);
    GameObject* sparkle = kit::Panel("Particle", tile, {-140.0f, 10.0f}, {190.0f, 190.0f}, {1.0f, 0.92f, 0.4f, 0.35f});
    // The sparkle panel reaches x -45 while the buy button starts at x -50, and their heights
    // overlap too. As the later sibling it lies on top, so taking raycasts would cost the button
    // that corner.
    sparkle->GetComponent<ui::Picture>()->SetRaycastTarget(false);
    kit::Text("Sparkle", *sparkle, {60.0f, 60.0f}, {60.0f, 60.0f}, 40, kit::Gold, "★");
    sparkle->SetActive(false);
    t->particle = sparkle;
}

// The top is given as an offset from the upper edge of the content, negative going down, and
// turned into a centre: top -10 with height 960 gives y -490. Children of the returned panel are
// placed from its centre, so its upper edge is at half the height.
GameObject* Section(const char* name, GameObject& content, float top, float height, const char* titleKey) {
    GameObject* section = kit::Panel(name, content, {0.0f, top - 0.5f * height}, {1040.0f, height}, SectionColor);
    // Without this the panel would catch drags that start between the tiles, before they reach the
    // scroll view.
    section->GetComponent<ui::Picture>()->SetRaycastTarget(false);
    kit::Caption("SectionTitle", *section, {0.0f, 0.5f * height - 45.0f}, {900.0f, 70.0f}, 48, kit::White, titleKey);
    return section;
}

void BuildGacha(GameObject& content, ShopManager& shop, RacketDetails* details, GameObject& root) {
    GameObject* section = Section("GachaSection", content, -10.0f, 960.0f, "10001");
    auto* gacha = section->AddComponent<GachaManager>();
    gacha->shopManager = &shop;
    gacha->gacha = section->AddComponent<GachaAction>();
    shop.gachaManager = gacha;
    // Banners are 400 tall and 420 apart: the first is centred at y 190, the second at -230. The
    // section's lower edge is at -480, so two rows fit; a third, at -650, would need a taller
    // section and a larger ContentHeight.
    for (std::size_t i = 0; i < MstData::GachaMsts().size(); ++i)
        BuildBanner(*section, *gacha, i, 190.0f - 420.0f * static_cast<float>(i));
    // Dialogs go under the root, not the section, so they neither scroll with the list nor get
    // bounded by its viewport.
    ShopSceneParts::GachaDialogs(root, *gacha, details);
}

void BuildDailySale(GameObject& content, ShopManager& shop, RacketDetails* details, GameObject& root) {
    GameObject* section = Section("DailySaleSection", content, -990.0f, 640.0f, "10002");
    auto* daily = section->AddComponent<DailySaleManager>();
    daily->shopManager = &shop;
    shop.dailySaleManager = daily;
    GameObject* clock = kit::Ui("CountDown", *section, {0.0f, 200.0f}, {900.0f, 50.0f});
    kit::Caption("Caption", *clock, {-150.0f, 0.0f}, {300.0f, 50.0f}, 30, kit::White, "10007");
    daily->dailyResetTimeText = kit::Text("DailyResetTimeText", *section, {150.0f, 200.0f}, {300.0f, 50.0f}, 36, kit::Gold);
    GameObject* notice = kit::Panel("CommunicationFailure", *section, {0.0f, -40.0f}, {900.0f, 200.0f}, SoldOutColor);
    kit::Caption("Caption", *notice, {0.0f, 0.0f}, {860.0f, 180.0f}, 34, kit::White, "10006");
    // Starts hidden, and lies in the same area as the nodes.
    notice->SetActive(false);
    daily->communicationFailure = notice;
    GameObject* nodes = kit::Ui("NodesParent", *section, {0.0f, -60.0f}, {1000.0f, NodeSize.y});
    daily->nodesParent = nodes;
    // One node is built straight into the scene, and the prefab below makes further ones with the
    // same builder.
    GameObject* original = GameObject::Create("DailySaleNode", &nodes->GetTransform());
    BuildDailyNode(*original, daily, details);
    daily->dailySaleNodeOriginal = original->GetComponent<DailySaleNode>();
    // The builder runs when a node is made from the prefab, so it captures handles and resolves
    // them at that moment instead of keeping the raw pointers from this build.
    daily->dailySaleNodePrefab = std::make_shared<platform::Prefab>(
        "DailySaleNode", [daily = Handle<DailySaleManager>(daily), details = Handle<RacketDetails>(details)](GameObject& node) {
            BuildDailyNode(node, daily.Get(), details.Get());
        });
    ShopSceneParts::DailySaleDialogs(root, *daily);
}

void BuildCoinShop(GameObject& content, ShopManager& shop, ParticleController* particles, GameObject& root) {
    GameObject* section = Section("CoinShopSection", content, -1650.0f, 1080.0f, "10003");
    auto* coins = section->AddComponent<CoinShopManager>();
    coins->shopManager = &shop;
    shop.coinShopManager = coins;
    // Sprite names count from 1 but the list from 0, so CoinPack_1 is at index 0 and pack n at
    // index n - 1.
    for (int i = 1; i <= CoinShopManager::PackCount; ++i) coins->spriteList.push_back("CoinPack_" + std::to_string(i));
    GameObject* original = GameObject::Create("CoinShop", &section->GetTransform());
    BuildCoinTile(*original, coins, particles);
    // Upper left place: the tile spans x -485 to -15 and y 150 to 450, just below the title, which
    // leaves room for a second column at x 250. Copies from the prefab get no position here.
    original->GetComponent<ui::RectTransform>()->SetAnchoredPosition({-250.0f, 300.0f});
    coins->coinShopButtonOriginal = original->GetComponent<CoinShop>();
    coins->coinShopButtonPrefab = std::make_shared<platform::Prefab>(
        "CoinShop", [coins = Handle<CoinShopManager>(coins), particles = Handle<ParticleController>(particles)](GameObject& tile) {
            BuildCoinTile(tile, coins.Get(), particles.Get());
        });
    ShopSceneParts::CoinShopDialogs(root, *coins);
}

// Parented to the root, so the panel stays put while the list scrolls. The ShopManager keeps it as
// debugParent to show or hide it.
void BuildDebug(GameObject& root, ShopManager* shop) {
    GameObject* panel = kit::Panel("DebugParent", root, {0.0f, -880.0f}, {1000.0f, 130.0f}, {0.35f, 0.1f, 0.1f, 1.0f});
    kit::Button("ForceLineupButton", *panel, {-250.0f, 0.0f}, {440.0f, 100.0f}, kit::ButtonGrey, "10017",
                On(shop, [](ShopManager& x) { x.ForceLineupate(); }));
    kit::Button("MarkingResetButton", *panel, {250.0f, 0.0f}, {440.0f, 100.0f}, kit::ButtonGrey, "10018",
                On(shop, [](ShopManager& x) { x.MarkingReset(); }));
    shop->debugParent = panel;
}

void BuildCover(GameObject& root, ShopManager& shop) {
    // Four times the screen each way, so it reaches one and a half screens past every edge.
    GameObject* cover = kit::Ui("InitializeLoad", root, {0.0f, 0.0f}, {kit::Width * 4.0f, kit::Height * 4.0f});
    // Its own canvas with a higher sorting order puts the cover above the dialogs, whatever the
    // order of siblings.
    cover->AddComponent<ui::Canvas>()->SetSortingOrder(kit::DialogSortingOrder + 30);
    cover->AddComponent<kit::PortraitFit>();
    auto* picture = cover->AddComponent<ui::Picture>();
    auto* load = cover->AddComponent<InitializeLoad>();
    load->_image = picture;
    load->from = kit::Backdrop;
    // The same colour with alpha 0, so going from one to the other changes only the opacity and
    // not the hue.
    load->to = {kit::Backdrop.r, kit::Backdrop.g, kit::Backdrop.b, 0.0f};
    shop.initializeLoad = load;
    cover->SetActive(false);
}

}  // namespace

// Returns null when there is no host, before anything is created. Otherwise it returns the
// ShopManager on the new root, with its section managers, scroll view and cover set.
ShopManager* Build() {
    platform::Host* host = platform::Host::Current();
    if (!host) return nullptr;
    // Paired with EndBuild at the end; a new early return between them would leave the build open.
    host->BeginBuild();
    // An existing ModelInfomation is kept; the catalogue is created only when there is none.
    if (!ModelInfomation::Instance()) PictureCatalogue::Create();
    GameObject* root = kit::Screen("ShopCanvas");
    auto* shop = root->AddComponent<ShopManager>();
    shop->scrollSet = root->AddComponent<ScrollSet>();
    auto* particles = root->AddComponent<ParticleController>();
    kit::Header(*root, "10000", {});
    // Found by its path, so if the header or the button is renamed, this step is skipped silently
    // and the button gets no SceneChangeButton.
    if (platform::Transform* back = root->GetTransform().Find("Header/BackButton")) {
        auto* change = back->GetGameObject().AddComponent<SceneChangeButton>();
        change->SetSceneName(SceneName::Title);
    }

    GameObject* view = kit::Panel("ShopScroll", *root, {0.0f, -0.5f * kit::HeaderHeight}, {kit::Width, ViewHeight}, kit::Backdrop);
    auto* scroll = view->AddComponent<ui::ScrollView>();
    scroll->SetHorizontal(false);
    scroll->SetMovement(ui::ScrollView::MovementType::Clamped);
    GameObject* content = kit::Ui("Content", *view, {0.0f, 0.5f * ViewHeight}, {kit::Width, ContentHeight});
    // With the pivot on the top edge, y of half the view height lines the content's top up with
    // the view's. A centred pivot would push half of the 2740 above it.
    content->GetComponent<ui::RectTransform>()->SetPivot({0.5f, 1.0f});
    scroll->SetContent(content->GetComponent<ui::RectTransform>());
    scroll->SetViewport(view->GetComponent<ui::RectTransform>());
    shop->scrollRect = scroll;

    // Dialogs come after the list so they draw over it; the details dialog over them all.
    RacketDetails* details = RacketSelectScene::BuildDetailsDialog(*root);
    BuildGacha(*content, *shop, details, *root);
    BuildDailySale(*content, *shop, details, *root);
    BuildCoinShop(*content, *shop, particles, *root);
    BuildDebug(*root, shop);
    // Has to follow every section, since it looks through the root's children once and a dialog
    // made later would not be registered.
    ShopSceneParts::WatchDialogs(*root, *particles);
    BuildCover(*root, *shop);
    host->EndBuild();
    return shop;
}

}  // namespace ShopScene
