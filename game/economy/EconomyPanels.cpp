/*
 * Builds the economy and promotion screens in code, along with the canvas and the coin store they
 * need. A panel builder opens a Construction, creates its objects under the given parent through
 * Node, Box, Label and ButtonWith, and hands their pointers to the logic component it returns.
 * Control comes back later through the button handlers, which hold an engine::Ref and do nothing
 * once their target is gone. Sprite registration happens along the way, in places inside a helper
 * such as CoinDisplay, so keep the order of calls when moving code.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/data/AssetPaths.h"
#include "game/economy/ShopSkins.h"
#include "game/economy/EconomyPanels.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/ScreenCheck.h"
#include "game/ads/CVS_Prromo.h"
#include "game/ads/ChangeSprite.h"
#include "game/ads/CustomAd.h"
#include "game/ads/CustomAdsPanel.h"
#include "game/ads/CV_CustomAdManager.h"
#include "game/ads/CV_CustomIconAdManager.h"
#include "game/ads/HouseAdData.h"
#include "game/ads/RateUs.h"
#include "game/ads/RewardedAdController.h"
#include "game/economy/BetManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyUi.h"
#include "game/economy/DailyReward.h"
#include "game/economy/DailyRewardManager.h"
#include "game/economy/EconomySprites.h"
#include "game/economy/GameIcons.h"
#include "engine/render/UiShapes.h"
#include "engine/ui/PressSink.h"
#include "game/economy/RewardAdPanels.h"
#include "game/economy/RewardBox.h"
#include "game/economy/ShopCategory.h"
#include "game/economy/ShopItem.h"
#include "game/economy/ShopManager.h"
#include "game/economy/SpinManager.h"
#include "game/economy/SpinWheel.h"
#include "game/economy/SpinWheelArrow.h"
#include "game/economy/TimerAnim.h"
#include "game/economy/UiPulse.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;

namespace {

// Opens a construction pass for the builder's lifetime, so Awake runs after the wiring.
struct Construction {
    // Declare it as the first local of a builder: it is then destroyed last, after the return
    // value has been formed and each pointer assigned. Builders may nest, as BuildShop does when
    // it calls BuildShopBanner, so begin and end calls come in matched pairs, the inner pair
    // inside the outer one.
    Construction() { engine::Engine::Get().BeginConstruction(); }
    ~Construction() { engine::Engine::Get().EndConstruction(); }
};

// The palette shared by the panels. kPanel is also painted over the countdown disc in
// BuildRewardPanels to make its hole, so that hole follows a change of the panel colour by itself.
const Color kPanel{0.07f, 0.12f, 0.24f, 0.96f};
const Color kCard{0.13f, 0.2f, 0.36f, 1};
const Color kGold{0.98f, 0.78f, 0.18f, 1};
const Color kGreen{0.2f, 0.68f, 0.3f, 1};
const Color kBlue{0.2f, 0.45f, 0.85f, 1};
const Color kGrey{0.42f, 0.45f, 0.5f, 1};
const Color kRed{0.85f, 0.22f, 0.2f, 1};

// Both anchors sit on the same point, so the object does not stretch with its parent: size is its
// real size and pos its offset from that point. An anchor of {0.5, 0.5} measures from the parent's
// centre, {1, 1} from its top right corner, where the offsets have to be negative to stay inside.
GameObject* Node(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* o = GameObject::Create(name, &parent);
    engine::RectTransform& rt = engine::RectTransform::Of(*o);
    rt.SetAnchors(anchor, anchor);
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

// raycastTarget is left at its default here. A caller that lays a picture over something
// pressable, or wants presses to pass through a strip, clears it on the returned image.
engine::Image* Box(const std::string& name, Transform& parent, Vec2 pos, Vec2 size, Color color,
                   Vec2 anchor = {0.5f, 0.5f}) {
    auto* i = Node(name, parent, anchor, pos, size)->AddComponent<engine::Image>();
    i->color = color;
    return i;
}

// A label ignores presses, so a caption does not take the press meant for the button under it.
// Text wider than its box runs on past the edges instead of wrapping, which keeps a long name or
// number on one line but lets it reach its neighbours.
engine::Text* Label(const std::string& name, Transform& parent, Vec2 pos, Vec2 size, int fontSize,
                    const std::string& text = {}, Color color = Color::White(), Vec2 anchor = {0.5f, 0.5f}) {
    auto* t = Node(name, parent, anchor, pos, size)->AddComponent<engine::Text>();
    t->fontSize = fontSize;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    t->text = text;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

template <class F>
engine::Button* ButtonWith(const std::string& name, Transform& parent, Vec2 pos, Vec2 size, Color color,
                           const std::string& caption, F onClick, int fontSize = 30) {
    // The image is the button's visible body, and the Button and PressSink sit on the same object.
    // That is why callers can show or hide the whole button, caption included, through
    // gameObject() on the returned component. The handler is stored for the button's lifetime, so
    // it should capture by value, and objects through an engine::Ref.
    engine::Image* img = Box(name, parent, pos, size, color);
    engine::UiShapes::Round(*img);
    auto* b = img->gameObject()->AddComponent<engine::Button>();
    b->colors.pressedColor = {0.68f, 0.68f, 0.68f, 1};
    img->gameObject()->AddComponent<engine::PressSink>();
    b->onClick.AddPersistentListener(onClick);
    // The caption's colour is worked out from the button's own, so a new button colour needs no
    // matching text colour. The label takes the button's full size, which centres the text on it.
    Label("Caption", img->transform(), {0, 0}, size, fontSize, caption)->color = engine::ScreenCheck::ReadableOn(color);
    return b;
}

// A message box with an OK button that closes it.
GameObject* Message(const std::string& name, Transform& parent, const std::string& text, engine::Text** extra = nullptr) {
    engine::Image* box = Box(name, parent, {0, 0}, {760, 340}, Color{0.05f, 0.05f, 0.1f, 0.97f});
    Transform& t = box->transform();
    Label("Text", t, {0, 90}, {700, 60}, 40, text, kGold);
    // A caller that wants a second line passes the address of a pointer and gets the label back to
    // fill in later. Without it no label is made.
    if (extra) *extra = Label("Detail", t, {0, 10}, {700, 50}, 32);
    // The handler keeps a Ref to the box rather than a raw pointer, so a press after the box is
    // destroyed does nothing.
    engine::Ref<GameObject> self(box->gameObject());
    ButtonWith("OK", t, {0, -100}, {220, 80}, kBlue, "OK", [self] {
        if (GameObject* g = self.Get()) g->SetActive(false);
    });
    // Built hidden: whoever receives the returned object activates it when there is something to
    // say, and OK hides it again for the next use.
    box->gameObject()->SetActive(false);
    return box->gameObject();
}

// What a skin is, drawn in its colour on the card: a bat, an umpire's hat and coat, or a set of
// stumps with their bails.
void ItemPicture(const std::string& tag, Transform& card, Color colour) {
    engine::Image* frame = Box("Swatch", card, {0, 110}, {240, 220}, Color{0.62f, 0.67f, 0.76f, 1});
    engine::UiShapes::Round(*frame);
    GameIcons::Register();
    // Any tag other than "bat" and "umpires" draws the stumps, which is how the "wickets" category
    // gets its picture. A new category needs its own case here, or it will show stumps too.
    const char* icon = tag == "bat" ? GameIcons::kBat : tag == "umpires" ? GameIcons::kUmpire : GameIcons::kStumps;
    engine::Image* pic = Box("Picture", frame->transform(), {0, 0}, {200, 200}, colour);
    pic->sprite = icon;
    pic->raycastTarget = false;
}

// Anchored to the parent's top right corner, hence the negative offsets its callers pass. It also
// registers both sprite sets, and BuildDailyRewards relies on that for its coin and tick pictures.
// The "0" is a placeholder until CurrencyUi first refreshes.
engine::Text* CoinDisplay(Transform& parent, Vec2 pos) {
    engine::Image* box = Box("Coins", parent, pos, {300, 70}, Color{0, 0, 0, 0.45f}, {1, 1});
    EconomySprites::Register();
    GameIcons::Register();
    Box("CoinIcon", box->transform(), {-110, 0}, {48, 48}, kGold)->sprite = GameIcons::kCoin;
    Label("CoinsLabel", box->transform(), {-40, 0}, {90, 60}, 26, "Coins", Color{0.8f, 0.8f, 0.85f, 1});
    engine::Text* text = Label("CoinsText", box->transform(), {70, 0}, {140, 60}, 34, "0", kGold);
    box->gameObject()->AddComponent<CurrencyUi>()->_coinsText = text;
    return text;
}

} // namespace

engine::Canvas* EconomyPanels::BuildCanvas(const std::string& name, int sortingOrder) {
    Construction pass;
    GameObject* g = GameObject::Create(name);
    engine::RectTransform::Of(*g);
    auto* c = g->AddComponent<engine::Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

CurrencyManager* EconomyPanels::BuildCoinStore(int startingCoins) {
    Construction pass;
    // The object has no parent, so the coin store does not belong to any panel. The starting
    // amount is set inside the pass, so Awake already sees it in place of the default in the
    // class.
    auto* m = GameObject::Create("CurrencyManager")->AddComponent<CurrencyManager>();
    m->_CoinDefaultValue = startingCoins;
    return m;
}

// ---- shop -------------------------------------------------------------------------------------

ShopManager* EconomyPanels::BuildShop(Transform& parent) {
    Construction pass;
    engine::Image* panel = Box("ShopPanel", parent, {0, 0}, {1600, 900}, kPanel);
    Transform& t = panel->transform();
    // The shop component is added before its contents, because the tab and item handlers below
    // capture a Ref to it and the loop fills its lists.
    auto* shop = panel->gameObject()->AddComponent<ShopManager>();
    Label("Title", t, {0, 390}, {800, 80}, 56, "Cricket Shop", kGold);
    CoinDisplay(t, {-170, -60});

    struct Item {
        const char* name;
        int price;
        Color swatch;
    };
    struct Cat {
        const char* tag;
        const char* tab;
        std::vector<Item> items;
    };
    // The bats' and stumps' swatches are the finishes the match puts on the field.
    const auto& bats = ShopSkins::BatFinishes();
    const auto& stumps = ShopSkins::StumpFinishes();
    auto C = [](const engine::Vec4& v) { return Color{v.r, v.g, v.b, v.a}; };
    // Order carries meaning here. A category's place is the index its tab passes to
    // selectCategory, and an item's place becomes its id and the index passed to tryselect. The
    // bat and stump rows also take their colour from the finish with the same index, so both
    // finish lists need at least four entries. The first item of each category costs 0.
    const std::vector<Cat> cats = {
        {"bat", "Bats",
         {{"Willow Classic", 0, C(bats[0])},
          {"Night Blade", 400, C(bats[1])},
          {"Sunburst", 900, C(bats[2])},
          {"Emerald Edge", 1500, C(bats[3])}}},
        {"umpires", "Umpires",
         {{"Classic White", 0, {0.95f, 0.95f, 0.95f, 1}},
          {"Navy Coat", 300, {0.12f, 0.2f, 0.5f, 1}},
          {"Crimson", 700, {0.75f, 0.12f, 0.18f, 1}},
          {"Desert Tan", 1200, {0.82f, 0.68f, 0.45f, 1}}}},
        {"wickets", "Stumps",
         {{"Plain Ash", 0, C(stumps[0])},
          {"Striped", 350, C(stumps[1])},
          {"Glow", 800, C(stumps[2])},
          {"Gold Leaf", 2000, C(stumps[3])}}},
    };
    // One pass makes a tab and its page and adds one entry to btnbg and one to shopPanel, so the
    // two lists stay in step: index 1 is the Umpires tab and the Umpires page. The tabs land at x
    // = -360, 0 and 360, and their width of 320 leaves a gap of 40.
    for (size_t c = 0; c < cats.size(); ++c) {
        const int index = static_cast<int>(c);
        engine::Ref<ShopManager> s(shop);
        engine::Button* tab = ButtonWith(std::string("Tab_") + cats[c].tag, t, {-360.0f + 360.0f * c, 290}, {320, 80},
                                         shop->normalTint, cats[c].tab, [s, index] {
                                             if (ShopManager* m = s.Get()) m->selectCategory(index);
                                         });
        shop->btnbg.push_back(tab->gameObject()->GetComponent<engine::Image>());

        GameObject* page = Node(std::string("Page_") + cats[c].tag, t, {0.5f, 0.5f}, {0, -60}, {1500, 560});
        auto* cat = page->AddComponent<ShopCategory>();
        cat->categoryTag = cats[c].tag;
        for (size_t n = 0; n < cats[c].items.size(); ++n) {
            const Item& it = cats[c].items[n];
            // Four cards fill the row, at x = -540, -180, 180 and 540. A fifth would be centred at
            // 900, outside the page, whose half width is 750, so a longer category needs another
            // layout.
            engine::Image* card = Box(fmt::format("Item{}", n), page->transform(), {-540.0f + 360.0f * n, 0}, {320, 520}, kCard);
            Transform& ct = card->transform();
            auto* item = card->gameObject()->AddComponent<ShopItem>();
            item->id = static_cast<int>(n);
            item->itemName = it.name;
            item->price = it.price;
            ItemPicture(cats[c].tag, ct, it.swatch);
            item->nameText = Label("Name", ct, {0, -30}, {300, 50}, 30);
            Box("PriceIcon", ct, {-60, -90}, {34, 34}, kGold)->sprite = GameIcons::kCoin;
            item->priceText = Label("Price", ct, {20, -90}, {160, 50}, 32, "", kGold);
            const int i = static_cast<int>(n);
            // Buy and Select share this handler. It passes the item index alone, without the
            // category, so the shop has to know by itself which page is open. The index is copied
            // into the handler, and each card therefore keeps its own.
            auto press = [s, i] {
                if (ShopManager* m = s.Get()) m->tryselect(i);
            };
            item->buyBtn = ButtonWith("Buy", ct, {0, -190}, {240, 80}, kGreen, "Buy", press)->gameObject();
            item->selectBtn = ButtonWith("Select", ct, {0, -190}, {240, 80}, kBlue, "Select", press)->gameObject();
            // The three buttons lie on the same spot, so just one of them should be active at a
            // time. This one marks the current choice and its press does nothing. The objects are
            // handed to the item, not the Button components, so that they can be switched on and
            // off whole.
            item->selectedBtn = ButtonWith("Selected", ct, {0, -190}, {240, 80}, kGrey, "Selected", [] {})->gameObject();
            cat->items.push_back(item);
        }
        // Page 0 alone starts active, which matches the first tab being tinted as chosen after the
        // loop. Change both together if the shop should open on another category.
        page->SetActive(c == 0);
        shop->shopPanel.push_back(cat);
    }
    engine::Text* name = nullptr;
    // The message's detail line becomes ItemNameText, so the shop can write the name of the item
    // into the same box that says "Unlocked!".
    shop->unlockedPanel = Message("Unlocked", t, "Unlocked!", &name);
    shop->ItemNameText = name;
    shop->insufficientCoins = Message("InsufficientCoins", t, "Not enough coins");
    if (!shop->btnbg.empty()) ShopManager::TintTab(*shop->btnbg[0], shop->highlightTint);
    // The banner is 100 high and centred at -385, so its top is at -335, while the cards end at
    // -320. That leaves 15 between them; taller cards would run into it.
    BuildShopBanner(t, 0, -385);
    return shop;
}

ChangeSprite* EconomyPanels::BuildShopBanner(Transform& parent, float x, float y) {
    Construction pass;
    engine::Image* strip = Box("ShopBanner", parent, {x, y}, {1000, 100}, Color{0.03f, 0.05f, 0.12f, 0.9f});
    Transform& t = strip->transform();
    // The strip is decoration, so presses pass through it; the two pictures are cleared the same
    // way below.
    strip->raycastTarget = false;
    auto* banner = strip->gameObject()->AddComponent<ChangeSprite>();
    banner->_ShopSprites = EconomySprites::ShopBannerPictures();
    banner->AdImg = Box("ShopBannerImage", t, {-440, 0}, {84, 84}, Color::White());
    banner->NextImg = Box("ShopBannerNext", t, {440, 0}, {84, 84}, Color{1, 1, 1, 0.7f});
    for (engine::Image* i : {banner->AdImg.Get(), banner->NextImg.Get()}) i->raycastTarget = false;
    // Up next from the start; the banner's turn keeps it one ahead after that.
    if (banner->_ShopSprites.size() > 1) banner->NextImg->sprite = banner->_ShopSprites[1];
    Label("ShopBannerText", t, {0, 0}, {760, 70}, 32, "New bats and stumps for your matches", kGold);
    return banner;
}

CustomAdsPanel* EconomyPanels::BuildHouseAdPanel(Transform& parent) {
    Construction pass;
    EconomySprites::Register();
    engine::Image* card = Box("HouseAdPanel", parent, {0, 0}, {1000, 600}, kPanel);
    Transform& t = card->transform();
    Label("HouseAdHeading", t, {0, 230}, {940, 70}, 40, "ANOTHER GAME FROM US", kGold);
    // The parent's own object is taken as the main panel just below, so pass the dialogue that
    // holds this card and not a canvas shared with other screens.
    auto* panel = card->gameObject()->AddComponent<CustomAdsPanel>();
    // Closing hides what shows the card: the dialogue it sits in.
    panel->_mainPanel = parent.gameObject();
    panel->AdImage = Box("HouseAdImage", t, {-300, 50}, {180, 180}, kGold);
    panel->TitleText = Label("HouseAdTitle", t, {110, 90}, {560, 70}, 50);
    panel->TagLineText = Label("HouseAdTagLine", t, {110, 10}, {560, 60}, 30, "", Color{0.8f, 0.85f, 0.95f, 1});
    // This node has no size and no image. It is just a home for the CustomAd objects, which carry
    // the title, tag line and link of one game each; what the player sees are the image and the
    // two labels above.
    GameObject* ads = Node("HouseAdGames", t, {0.5f, 0.5f}, {0, 0}, {0, 0});
    for (const HouseAdCatalogue::HouseAd& game : HouseAdCatalogue::Panel()) {
        auto* ad = GameObject::Create(game.title, &ads->transform())->AddComponent<CustomAd>();
        ad->Title = game.title;
        ad->TagLine = game.tagLine;
        ad->Link = game.link;
        ad->AdSprite = EconomySprites::kStar;
        panel->AllAds.push_back(ad);
    }
    engine::Ref<CustomAdsPanel> p(panel);
    ButtonWith("HouseAdGetBtn", t, {-190, -210}, {340, 100}, kGreen, "GET IT", [p] {
        if (CustomAdsPanel* x = p.Get()) x->OpenLink();
    }, 38);
    ButtonWith("HouseAdCloseBtn", t, {190, -210}, {340, 100}, kGrey, "CLOSE", [p] {
        if (CustomAdsPanel* x = p.Get()) x->CloseAD();
    }, 38);
    return panel;
}

// ---- spin wheel ---------------------------------------------------------------------------------

std::vector<CV_Reward> EconomyPanels::DefaultPrizes() {
    // The order of the list is the order on the wheel, clockwise from the top. The key in an entry
    // decides the picture's tint in BuildSpinWheel: "Coins" gives gold, another key a pale blue.
    const std::string coin = GameIcons::kCoin;
    // Coins only: nothing in the game shows or spends experience, so a prize of it would be a
    // prize of nothing.
    return {
        {"Coins", 100, coin, true, "Coins", 100}, {"Coins", 250, coin, true, "Coins", 80},
        {"Coins", 75, coin, true, "Coins", 100},  {"Coins", 500, coin, true, "Coins", 50},
        {"Coins", 50, coin, true, "Coins", 120},  {"Coins", 200, coin, true, "Coins", 60},
        {"Coins", 1000, coin, true, "Coins", 20}, {"Coins", 150, coin, true, "Coins", 90},
    };
}

// prizes may be empty, which gives a wheel without slots, and offers may be null. The returned
// struct bundles the three components, which stay owned by their objects in the scene.
EconomyPanels::Spin EconomyPanels::BuildSpinWheel(Transform& parent, std::vector<CV_Reward> prizes, RewardAdPanels* offers) {
    Construction pass;
    Spin out;
    engine::Image* panel = Box("SpinPanel", parent, {0, 0}, {1600, 900}, kPanel);
    Transform& t = panel->transform();
    Label("Title", t, {0, 390}, {800, 80}, 56, "Spin Wheel", kGold);
    CoinDisplay(t, {-170, -60});

    EconomySprites::Register();
    GameIcons::Register();
    engine::Image* rim = Box("Rim", t, {-330, -40}, {700, 700}, kGold);
    rim->sprite = EconomySprites::kDisc;
    GameObject* wheelObj = Node("Wheel", rim->transform(), {0.5f, 0.5f}, {0, 0}, {660, 660});
    auto* wheel = wheelObj->AddComponent<SpinWheel>();
    wheel->prize = prizes;
    const int n = static_cast<int>(prizes.size());
    // The division is in whole degrees: 8 prizes give 45 each. Keep the count a divisor of 360 so
    // that the sectors close the circle. An empty list gives 0 and skips the division.
    const float a = n > 0 ? static_cast<float>(360 / n) : 0.0f;
    auto* face = wheelObj->AddComponent<engine::Image>();
    // The face is drawn with the same count and angle that place the slots below, so the painted
    // sectors and the labels stay lined up.
    face->sprite = EconomySprites::WheelFace(n, a);
    face->raycastTarget = false;
    for (int k = 0; k < n; ++k) {
        // Prize k sits k steps clockwise from the top, so turning the wheel k steps
        // counter-clockwise brings it under the pointer.
        GameObject* slot = Node(fmt::format("Prize{}", k), wheelObj->transform(), {0.5f, 0.5f}, {0, 0}, {660, 660});
        // The slot is centred on the wheel and turned as a whole, so the picture at 120 and the
        // label at 235 swing round the hub with it. For 8 prizes, slot 2 is turned by -90 degrees
        // and its prize sits at the right of the wheel.
        slot->transform().SetLocalEulerAngles({0, 0, -a * static_cast<float>(k)});
        engine::Image* pic = Box("Picture", slot->transform(), {0, 120}, {44, 44},
                                 prizes[static_cast<size_t>(k)].prefsValue == "Coins" ? kGold : Color{0.85f, 0.9f, 1, 1});
        pic->sprite = GameIcons::kCoin;
        pic->raycastTarget = false;
        // Pictures and texts are added once per prize and in the same order, so entry k of either
        // list belongs to prize k. Skipping one for some prize would shift the rest.
        wheel->_rewardSprites.push_back(pic);
        engine::Text* label = Label("Label", slot->transform(), {0, 235}, {200, 50}, 25);
        // A dark edge lets the white prize read on light and dark sectors alike.
        auto* edge = label->gameObject()->AddComponent<engine::Outline>();
        edge->effectColor = Color{0.05f, 0.05f, 0.08f, 0.9f};
        edge->effectDistance = {2, -2};
        wheel->_rewardTexts.push_back(label);
    }
    // The hub hangs on the rim, not on the wheel, so it stays still while the wheel turns, and it
    // is created after the wheel so that it covers the middle.
    engine::Image* hub = Box("Hub", rim->transform(), {0, 0}, {110, 110}, Color{0.1f, 0.1f, 0.15f, 1});
    hub->sprite = EconomySprites::kDisc;
    hub->raycastTarget = false;
    // Also outside the wheel, so it does not turn. The rim is 700 across and centred at -40, which
    // puts its top at 310; at 320 the pointer straddles that edge.
    engine::Image* pointerImage = Box("Pointer", t, {-330, 320}, {80, 80}, kRed);
    pointerImage->sprite = EconomySprites::kPointer;
    GameObject* pointer = pointerImage->gameObject();
    auto* arrow = pointer->AddComponent<SpinWheelArrow>();
    arrow->wheel = wheel;
    // The wheel's sounds: the pointer's tick on each peg, the prize's chime, the buttons' press.
    auto sound = [](GameObject& on, const char* file) {
        // The source is added to the object that makes the sound, so pointer, wheel and panel have
        // one each and setting a clip on one does not disturb the others.
        auto* source = on.AddComponent<engine::AudioSource>();
        source->clip = engine::AudioClip::Load(AssetPaths::Resolve(std::string("audio/sfx/") + file).string());
        return source;
    };
    arrow->_As = sound(*pointer, "spin_tick.ogg");
    wheel->_As = sound(*wheelObj, "spin_prize.ogg");

    auto* manager = panel->gameObject()->AddComponent<SpinManager>();
    manager->_As = sound(*panel->gameObject(), "spin_click.ogg");
    manager->_spinWheel = wheel;
    manager->_spinPanel = panel->gameObject();
    manager->MainTimeTxt = Label("MainTime", t, {420, 230}, {600, 80}, 48, "", kGold);
    // The pulse is put on the main time label's own object, so it works on that text and leaves
    // the smaller one below alone.
    manager->TimeAnimator = manager->MainTimeTxt->gameObject()->AddComponent<UiPulse>();
    Label("NextFree", t, {420, -330}, {600, 50}, 28, "Next free spin", Color{0.75f, 0.8f, 0.9f, 1});
    manager->timeText = Label("TimeText", t, {420, -380}, {600, 50}, 32);
    engine::Ref<SpinManager> m(manager);
    // The free and the paid button lie on the same spot, so the manager has to show one at a time.
    // All three spin buttons are handed to it as objects for that purpose.
    manager->FreeSpinBtn = ButtonWith("FreeSpin", t, {420, 80}, {460, 110}, kGreen, "Free Spin", [m] {
                               if (SpinManager* s = m.Get()) s->UseFreeSpin();
                           }, 40)->gameObject();
    // The badge is a child of the free button, placed at its upper right corner, so hiding the
    // button hides the badge as well.
    manager->Exclamatory_Mark = Box("Badge", manager->FreeSpinBtn->transform(), {215, 50}, {60, 60}, kRed)->gameObject();
    Label("Mark", manager->Exclamatory_Mark->transform(), {0, 0}, {60, 60}, 40, "!");
    // The price in the caption is plain text and does not follow the charge. If the cost of a paid
    // spin changes, this text has to change with it.
    manager->SpinBtn = ButtonWith("PaidSpin", t, {420, 80}, {460, 110}, kBlue, "Spin for 100 coins", [m] {
                           if (SpinManager* s = m.Get()) s->UsePaidSpin();
                       }, 36)->gameObject();
    // The offers may be null. The handler then looks up RewardAdPanels::Instance at the moment of
    // the press, not now, so offers built after the wheel are still found. If there are none by
    // then, the press does nothing.
    engine::Ref<RewardAdPanels> o(offers);
    manager->AdSpinBtn = ButtonWith("AdSpin", t, {420, -60}, {460, 110}, Color{0.55f, 0.3f, 0.8f, 1}, "Watch an ad to spin", [o] {
                             if (RewardAdPanels* p = o ? o.Get() : RewardAdPanels::Instance.Get()) p->_SpinWheelsAd();
                         }, 34)->gameObject();

    // The prize is a modal box: a shade over the whole screen (the panel is smaller than a wide
    // phone's screen, so the shade reaches well past it) keeps the spin buttons out of play
    // until the prize is collected.
    engine::Image* box = Box("PrizeBox", t, {0, 0}, {6000, 4000}, Color{0, 0, 0, 0.6f});
    engine::Image* card = Box("PrizeCard", box->transform(), {0, 0}, {760, 460}, Color{0.04f, 0.05f, 0.1f, 0.97f});
    Transform& ct = card->transform();
    Label("YouWon", ct, {0, 160}, {700, 70}, 52, "You won!", kGold);
    wheel->rewardPanelsprite = Box("PrizePicture", ct, {0, 40}, {120, 120}, kGold);
    wheel->rewardPanelsprite->sprite = EconomySprites::kDisc;
    wheel->rewardPaneltext = Label("PrizeText", ct, {0, -70}, {700, 70}, 48);
    engine::Ref<GameObject> boxRef(box->gameObject());
    // Collect just closes the box and pays nothing. It hides the shade, the parent of the card,
    // which gives the buttons behind it back to the player.
    ButtonWith("Collect", ct, {0, -170}, {260, 80}, kGreen, "Collect", [boxRef] {
        if (GameObject* g = boxRef.Get()) g->SetActive(false);
    });
    box->gameObject()->SetActive(false);
    wheel->rewardPanel = box->gameObject();

    out.manager = manager;
    out.wheel = wheel;
    out.arrow = arrow;
    return out;
}

// ---- daily rewards ------------------------------------------------------------------------------

DailyRewardManager* EconomyPanels::BuildDailyRewards(Transform& parent) {
    Construction pass;
    engine::Image* panel = Box("DailyRewardsPanel", parent, {0, 0}, {1700, 900}, kPanel);
    Transform& t = panel->transform();
    Label("Title", t, {0, 390}, {800, 80}, 56, "Daily Rewards", kGold);
    CoinDisplay(t, {-170, -60});
    auto* manager = panel->gameObject()->AddComponent<DailyRewardManager>();
    // One amount for each day of the ladder, 2750 coins for a full week. The loop index becomes
    // the tile's id and its place in _dailyRewards, and DailyRewardManager::Claim uses the day
    // number as an index into that list, so id and place have to agree.
    const int amounts[7] = {100, 150, 200, 300, 400, 600, 1000};
    for (int d = 0; d < 7; ++d) {
        // The tiles are 210 wide with a step of 230, so the gap is 20. They run from -795 to 795
        // within a panel that reaches from -850 to 850, which leaves no room for an eighth.
        engine::Image* tile = Box(fmt::format("Day{}", d + 1), t, {-690.0f + 230.0f * d, 60}, {210, 320}, kCard);
        Transform& tt = tile->transform();
        auto* outline = tile->gameObject()->AddComponent<engine::Outline>();
        auto* day = tile->gameObject()->AddComponent<DailyReward>();
        day->id = d;
        day->rewardCount = amounts[d];
        day->outline = outline;
        Label("DayLabel", tt, {0, 120}, {200, 40}, 28, "Day", Color{0.8f, 0.85f, 0.95f, 1});
        day->dayText = Label("DayText", tt, {0, 75}, {200, 50}, 44);
        Box("Coin", tt, {0, -5}, {70, 70}, kGold)->sprite = GameIcons::kCoin;
        day->rewardText = Label("Reward", tt, {0, -80}, {200, 50}, 36, "", kGold);
        // The lock and the tick cover the whole tile and are created after its texts, so they
        // shade them. No starting state is set for the four marks, because the manager's first
        // Refresh calls UpdateInfo on the tile, which sets all of them.
        engine::Image* lock = Box("Locked", tt, {0, 0}, {210, 320}, Color{0, 0, 0, 0.55f});
        Label("LockText", lock->transform(), {0, -125}, {200, 40}, 24, "Locked", Color{0.75f, 0.75f, 0.8f, 1});
        day->xlock = lock->gameObject();
        // "Today!" and "Tomorrow" share one place under the reward; UpdateInfo shows at most one
        // of them.
        day->hint = Label("Today", tt, {0, -130}, {200, 40}, 28, "Today!", kGold)->gameObject();
        day->coming = Label("Coming", tt, {0, -130}, {200, 40}, 28, "Tomorrow", Color{0.8f, 0.85f, 0.95f, 1})->gameObject();
        engine::Image* tick = Box("Claimed", tt, {0, 0}, {210, 320}, Color{0.1f, 0.45f, 0.2f, 0.55f});
        Box("Tick", tick->transform(), {0, -5}, {110, 110}, Color{0.7f, 1, 0.7f, 1})->sprite = EconomySprites::kTick;
        day->tickmark = tick->gameObject();
        manager->_dailyRewards.push_back(day);
    }
    engine::Ref<DailyRewardManager> m(manager);
    manager->ClaimBtn = ButtonWith("Claim", t, {0, -250}, {360, 110}, kGreen, "Claim", [m] {
                            if (DailyRewardManager* d = m.Get()) d->Claim();
                        }, 44)->gameObject();
    // The countdown shares its centre with the claim button, and DailyRewardManager::Refresh shows
    // one or the other. The heading and the time are both children of this node, so they appear
    // and vanish together.
    GameObject* wait = Node("Countdown", t, {0.5f, 0.5f}, {0, -250}, {900, 140});
    Label("NextIn", wait->transform(), {0, 30}, {800, 50}, 30, "Next reward in", Color{0.75f, 0.8f, 0.9f, 1});
    manager->TimeRemainingText = Label("Remaining", wait->transform(), {0, -25}, {800, 60}, 44, "", kGold);
    manager->reaminigTime = wait;

    // Over the tiles but clear of the countdown below them, which the claim has just brought up.
    engine::Image* box = Box("RewardBox", t, {0, 130}, {760, 440}, Color{0.04f, 0.05f, 0.1f, 0.97f});
    Transform& bt = box->transform();
    auto* rb = box->gameObject()->AddComponent<RewardBox>();
    Label("BoxTitle", bt, {0, 165}, {700, 60}, 46, "Daily reward", kGold);
    engine::Image* coinsCard = Box("CoinsCard", bt, {0, 60}, {140, 140}, kGold);
    coinsCard->sprite = GameIcons::kCoin;
    rb->CoinsCard = coinsCard->gameObject();
    // The cards for other kinds of reward lie on the same spot as the coin. Claim sets the box to
    // coins, so the coin card is the one this ladder uses.
    rb->XpCard = Box("XpCard", bt, {0, 60}, {140, 140}, kBlue)->gameObject();
    rb->XpCard->SetActive(false);
    rb->CharacterCard = Box("CharacterCard", bt, {0, 60}, {140, 140}, kGrey)->gameObject();
    rb->cardsFoundText = Label("Counter", bt, {0, -60}, {500, 80}, 64);
    rb->highlightCash = Box("Highlight", bt, {0, -60}, {520, 90}, Color{1, 0.85f, 0.2f, 0.25f})->gameObject();
    rb->highlightCash->SetActive(false);
    // Beside the coin it adds up, clear of the title above.
    rb->TotalCashText2 = Label("Total", bt, {160, 60}, {160, 50}, 34, "", kGreen);
    engine::Ref<RewardBox> r(rb);
    rb->OkBtn = ButtonWith("OK", bt, {0, -165}, {220, 80}, kBlue, "OK", [r] {
                    if (RewardBox* x = r.Get()) x->OK();
                })->gameObject();
    // Hidden until a claim: DailyRewardManager::Claim activates it and fills in the amount.
    box->gameObject()->SetActive(false);
    manager->_Rewardbox = rb;
    return manager;
}

BetManager* EconomyPanels::BuildStakeSelector(Transform& parent) {
    Construction pass;
    engine::Image* panel = Box("Stake", parent, {0, -300}, {720, 200}, kCard);
    Transform& t = panel->transform();
    auto* bet = panel->gameObject()->AddComponent<BetManager>();
    Label("StakeLabel", t, {-170, 60}, {300, 40}, 26, "Stake", Color{0.8f, 0.85f, 0.95f, 1});
    Label("PrizeLabel", t, {170, 60}, {300, 40}, 26, "Prize", Color{0.8f, 0.85f, 0.95f, 1});
    bet->_betamountText = Label("StakeText", t, {-170, -10}, {200, 60}, 44, "", kGold);
    // A lighter green than the buttons': the prize is read on the dark card.
    bet->_matchPrizeText = Label("PrizeText", t, {170, -10}, {200, 60}, 44, "", Color{0.4f, 0.85f, 0.5f, 1});
    engine::Ref<BetManager> b(bet);
    // The arrows stand on both sides of the stake, at -320 and 0 with the text at -170, so ">"
    // belongs to the stake although it is also next to the prize. The up button is handed to the
    // BetManager as well, while the down button is reached through its handler alone.
    ButtonWith("Down", t, {-320, -10}, {60, 80}, kBlue, "<", [b] {
        if (BetManager* x = b.Get()) x->Decrease();
    });
    bet->_increaseBtn = ButtonWith("Up", t, {0, -10}, {60, 80}, kBlue, ">", [b] {
        if (BetManager* x = b.Get()) x->Increase();
    });
    return bet;
}

// ---- rewarded offers ----------------------------------------------------------------------------

RewardAdPanels* EconomyPanels::BuildRewardPanels(Transform& parent, RewardedAdController* controller) {
    Construction pass;
    EconomySprites::Register();
    GameIcons::Register();
    GameObject* root = Node("RewardAdPanels", parent, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    Transform& t = root->transform();
    auto* panels = root->AddComponent<RewardAdPanels>();
    // Makes one of three strips that share the same place near the top. Each starts hidden and
    // lets presses through, so a notice does not block the screen under it. The lambda captures by
    // reference, which is fine because it is used within this function alone.
    auto notice = [&](const char* name, const std::string& text, Color color) {
        engine::Image* b = Box(name, t, {0, 360}, {900, 110}, Color{0.03f, 0.04f, 0.08f, 0.95f});
        Label("Text", b->transform(), {0, 0}, {860, 90}, 40, text, color);
        b->raycastTarget = false;
        b->gameObject()->SetActive(false);
        return b->gameObject();
    };
    panels->Reward = notice("Reward", "Reward granted!", kGold);
    panels->Skipped = notice("Skipped", "Ad skipped: no reward this time", Color{0.9f, 0.7f, 0.7f, 1});
    panels->Failed = notice("Failed", "No ad available right now", Color{0.9f, 0.7f, 0.7f, 1});

    // The dark sheet has the size of the root, 1920 by 1080, and the card sits on it. Sheet and
    // card are one object tree, so switching ExtraChancePanel shows or hides the whole offer.
    engine::Image* chance = Box("ExtraChancePanel", t, {0, 0}, {1920, 1080}, Color{0, 0, 0, 0.6f});
    Transform& ct = chance->transform();
    engine::Image* card = Box("Card", ct, {0, 0}, {900, 560}, kPanel);
    Transform& kt = card->transform();
    Label("Out", kt, {0, 210}, {800, 80}, 64, "OUT!", Color{1, 0.45f, 0.4f, 1});
    Label("Offer", kt, {0, 130}, {850, 60}, 34, "Watch an ad to turn it into a no-ball");
    engine::Image* ringBack = Box("RingBack", kt, {0, 0}, {170, 170}, Color{0.2f, 0.2f, 0.25f, 1});
    ringBack->sprite = EconomySprites::kDisc;
    ringBack->fillMethod = engine::ImageFillMethod::Radial360;
    // The countdown ring is made of stacked discs: a dark one at the back, this filled one that
    // can be drawn as a partial circle, and a smaller disc in the card's colour on top. With 170
    // and 130 across, a band of 20 stays visible. The order of creation matters, since the seconds
    // have to come after the hole to be seen.
    engine::Image* ring = Box("Ring", kt, {0, 0}, {170, 170}, kGold);
    ring->sprite = EconomySprites::kDisc;
    ring->type = engine::ImageType::Filled;
    ring->fillMethod = engine::ImageFillMethod::Radial360;
    ring->fillOrigin = 2;
    Box("RingHole", kt, {0, 0}, {130, 130}, kPanel)->sprite = EconomySprites::kDisc;
    auto* timer = ring->gameObject()->AddComponent<TimerAnim>();
    timer->ring = ring;
    timer->label = Label("Seconds", kt, {0, 0}, {160, 100}, 64);
    panels->TimerAnim = timer;
    engine::Ref<RewardAdPanels> p(panels);
    ButtonWith("WatchAd", kt, {-200, -190}, {340, 100}, kGreen, "Watch ad", [p] {
        if (RewardAdPanels* x = p.Get()) x->_ChanceonAD();
    }, 38);
    // The button gets an empty handler first because its real one needs the NoThanks component,
    // and that component lives on the button's own object. The listener is added once both exist.
    engine::Button* no = ButtonWith("NoThanks", kt, {200, -190}, {340, 100}, kGrey, "No thanks", [] {}, 38);
    auto* decline = no->gameObject()->AddComponent<NoThanks>();
    engine::Ref<NoThanks> d(decline);
    no->onClick.AddPersistentListener([d] {
        if (NoThanks* x = d.Get()) x->NoThanksFun();
    });
    chance->gameObject()->SetActive(false);
    panels->ExtraChancePanel = chance->gameObject();
    panels->RAC = controller;
    // The controller may be null; the panels are then built without a link to it. With one, it
    // shares the same Skipped and Failed strips, and its failure event is passed on to
    // NoAdAvailable. The Ref in the listener matters because the controller is not part of this
    // tree and may outlive the panels.
    if (controller) {
        controller->AdSkippedPanel = panels->Skipped;
        controller->AdNotAvailablePanel = panels->Failed;
        engine::Ref<RewardAdPanels> q(panels);
        controller->OnAdFailed.AddPersistentListener([q] {
            if (RewardAdPanels* x = q.Get()) x->NoAdAvailable();
        });
    }
    return panels;
}

// ---- cross-promotion ----------------------------------------------------------------------------

CVS_Prromo* EconomyPanels::BuildPromotion(Transform& parent) {
    Construction pass;
    EconomySprites::Register();
    GameIcons::Register();
    GameObject* root = Node("CrossPromotion", parent, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    // The component sits on the root and not on the panel it shows. The panel is switched off at
    // the end of this builder, while the root stays active, so the component is not disabled along
    // with it.
    auto* promo = root->AddComponent<CVS_Prromo>();
    promo->ads = HouseAdCatalogue::Promotions();
    engine::Image* panel = Box("PromoPanel", root->transform(), {0, 0}, {1000, 600}, kPanel);
    Transform& t = panel->transform();
    Label("Title", t, {0, 230}, {940, 70}, 44, "ANOTHER GAME FROM US", kGold);
    promo->adImageComponent = Box("PromoImage", t, {0, 60}, {760, 220}, Color{0.12f, 0.2f, 0.36f, 1});
    promo->adiconComponent = Box("PromoIcon", t, {-300, 60}, {140, 140}, Color{0.2f, 0.3f, 0.5f, 1});
    promo->gameNameText = Label("GameName", t, {60, 60}, {560, 80}, 48);
    engine::Ref<CVS_Prromo> p(promo);
    ButtonWith("DownloadBtn", t, {-190, -210}, {340, 100}, kGreen, "DOWNLOAD", [p] {
        if (CVS_Prromo* x = p.Get()) x->OnDownloadButtonClick();
    }, 38);
    ButtonWith("PromoCloseBtn", t, {190, -210}, {340, 100}, kGrey, "CLOSE", [p] {
        if (CVS_Prromo* x = p.Get()) x->HideAd();
    }, 38);
    promo->adPanel = panel->gameObject();
    panel->gameObject()->SetActive(false);
    return promo;
}

CV_CustomAdManager* EconomyPanels::BuildHouseBanner(Transform& parent, float x, float y) {
    Construction pass;
    engine::Image* strip = Box("HouseBanner", parent, {x, y}, {900, 110}, Color{0.03f, 0.05f, 0.12f, 0.9f});
    Transform& t = strip->transform();
    auto* banner = strip->gameObject()->AddComponent<CV_CustomAdManager>();
    banner->_AdsData = HouseAdCatalogue::Banners();
    // The coloured square serves as both the name's background and the icon, so a change made
    // through either field shows on the same image.
    banner->NameBG = Box("HouseBannerIcon", t, {-390, 0}, {90, 90}, kGold);
    banner->AdIcon = banner->NameBG;
    // This banner has no large picture. An image of no size and no opacity fills the field, so
    // code that uses AdImg has an object to work on and nothing appears on the strip.
    banner->AdImg = Box("HouseBannerImage", t, {0, 0}, {0, 0}, Color{0, 0, 0, 0});
    banner->AdImg->raycastTarget = false;
    Label("HouseBannerTag", t, {-60, 24}, {560, 40}, 26, "ANOTHER GAME FROM US", kGold);
    banner->NameText = Label("HouseBannerName", t, {-60, -18}, {560, 56}, 40);
    engine::Ref<CV_CustomAdManager> b(banner);
    ButtonWith("HouseBannerBtn", t, {330, 0}, {200, 80}, kGreen, "GET IT", [b] {
        if (CV_CustomAdManager* x = b.Get()) x->OpenAd();
    }, 32);
    return banner;
}

CV_CustomIconAdManager* EconomyPanels::BuildHouseIcon(Transform& parent, float x, float y) {
    Construction pass;
    engine::Image* tile = Box("HouseIcon", parent, {x, y}, {290, 100}, Color{0.03f, 0.05f, 0.12f, 0.9f});
    Transform& t = tile->transform();
    auto* icon = tile->gameObject()->AddComponent<CV_CustomIconAdManager>();
    icon->_AdsData = HouseAdCatalogue::Banners();
    icon->AdIcon = Box("HouseIconColour", t, {-100, 0}, {70, 70}, kGold);
    // One square stands in for both the icon and the picture, since the tile has room for just
    // one.
    icon->AdImg = icon->AdIcon;
    Label("HouseIconLabel", t, {40, 0}, {200, 80}, 30, "Our games");
    // The whole tile is the button, so the Button goes straight onto its object instead of through
    // ButtonWith, which would create a second box with a caption.
    auto* b = tile->gameObject()->AddComponent<engine::Button>();
    engine::Ref<CV_CustomIconAdManager> r(icon);
    b->onClick.AddPersistentListener([r] {
        if (CV_CustomIconAdManager* x = r.Get()) x->OpenAd();
    });
    return icon;
}

// ---- rating -------------------------------------------------------------------------------------

RateUs* EconomyPanels::BuildRateUs(Transform& parent) {
    Construction pass;
    EconomySprites::Register();
    GameIcons::Register();
    engine::Image* panel = Box("RateUsPanel", parent, {0, 0}, {1100, 640}, kPanel);
    Transform& t = panel->transform();
    auto* rate = panel->gameObject()->AddComponent<RateUs>();
    Label("Title", t, {0, 230}, {1000, 80}, 54, "Enjoying the game?", kGold);
    rate->messageText = Label("Message", t, {0, 130}, {1000, 110}, 34, "Tap a star to rate us");
    engine::Ref<RateUs> r(rate);
    // Star k stands for a rating of k + 1: the first, at x = -320, passes 1 and the last, at 320,
    // passes 5. The number is copied into the handler, so each button keeps its own.
    for (int k = 0; k < 5; ++k) {
        const int stars = k + 1;
        engine::Button* b = ButtonWith(fmt::format("Star{}", stars), t, {-320.0f + 160.0f * k, -20}, {130, 130},
                                       Color{0.25f, 0.28f, 0.35f, 1}, "", [r, stars] {
                                           if (RateUs* x = r.Get()) x->StarRating(stars);
                                       });
        engine::Image* dim = Box("Dim", b->transform(), {0, 0}, {110, 110}, Color{0.45f, 0.47f, 0.52f, 1});
        dim->sprite = EconomySprites::kStar;
        dim->raycastTarget = false;
        // The lit star lies exactly over the dim one and starts hidden, so lighting a star means
        // activating one object. Both ignore presses, which then reach the button below. Entry k
        // of Stars is the lit picture for rating k + 1.
        engine::Image* lit = Box("Lit", b->transform(), {0, 0}, {110, 110}, kGold);
        lit->sprite = EconomySprites::kStar;
        lit->raycastTarget = false;
        lit->gameObject()->SetActive(false);
        rate->Stars.push_back(lit->gameObject());
    }
    rate->ThanksDialogue = Label("Thanks", t, {0, -150}, {900, 60}, 40, "Thank you for your rating!", kGreen)->gameObject();
    engine::Ref<GameObject> self(panel->gameObject());
    rate->closeBtn = ButtonWith("RateCloseBtn", t, {0, -250}, {240, 80}, kGrey, "Close", [self] {
                         if (GameObject* g = self.Get()) g->SetActive(false);
                     })->gameObject();
    // The close button starts hidden and is handed to the RateUs component, which has to activate
    // it before the player can close the panel this way.
    rate->closeBtn->SetActive(false);
    return rate;
}
