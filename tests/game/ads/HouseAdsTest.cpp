// House ads, cross-promotion, the rotating banners and the rating prompt.
#include "../economy/EconomyFixture.h"

#include "engine/ui/Image.h"
#include "game/ads/CVS_Prromo.h"
#include "game/ads/CV_CustomAdManager.h"
#include "game/ads/CV_CustomIconAdManager.h"
#include "game/ads/ChangeSprite.h"
#include "game/ads/CustomAd.h"
#include "game/ads/RateUs.h"
#include "game/ads/RotateAds.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/ads/StoreLinks.h"

namespace {

using HouseAds = EconomyTest;

// Builds one object with a T on it. `author` fills the component's fields between
// BeginConstruction and EndConstruction, since several tests read the result (a title, a banner
// name, a sprite) as soon as Make returns, before a frame has been stepped. Fields set after Make
// would come too late for those checks.
template <class T>
T* Make(const char* name, const std::function<void(T*)>& author = {}) {
    engine::Engine::Get().BeginConstruction();
    T* t = engine::GameObject::Create(name)->AddComponent<T>();
    if (author) author(t);
    engine::Engine::Get().EndConstruction();
    return t;
}

TEST_F(HouseAds, EmptyListsGiveAnErrorLineAndNothingElse) {
    auto* panel = Make<CustomAdsPanel>("Panel", [](CustomAdsPanel* p) { p->_mainPanel = p->gameObject(); });
    auto* banner = Make<CV_CustomAdManager>("Banner");
    auto* icon = Make<CV_CustomIconAdManager>("Icon");
    auto* promo = Make<CVS_Prromo>("Promo");
    runner.Step(3);
    EXPECT_FALSE(promo->ShowRandomAd());
    promo->OnDownloadButtonClick();
    panel->OpenLink();
    banner->OpenAd();
    icon->OpenAd();
    Run(5);
    // Five calls were made on empty lists. Four error lines is a lower bound, so extra lines do
    // not fail the test.
    EXPECT_GE(log.Errors().size(), 4u);
    EXPECT_TRUE(opened.empty());
    // The panel is its own _mainPanel here, so closing it switches off the object that carries the
    // component.
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(HouseAds, ThePanelShowsTwiceARunThenClosesItselfAndOpensOurStorePage) {
    engine::GameObject* holder = nullptr;
    auto* panel = Make<CustomAdsPanel>("Panel", [&](CustomAdsPanel* p) {
        // The object is handed out through `holder` because the lambda runs before Make returns.
        // As _mainPanel it is also what the later SetActive calls hide and show.
        holder = p->gameObject();
        p->_mainPanel = holder;
        auto* ad = engine::GameObject::Create("Ad", &holder->transform())->AddComponent<CustomAd>();
        ad->Title = "Harbour Kites";
        ad->Link = "games.korvalen.harbourkites";
        p->AllAds.push_back(ad);
        p->TitleText = engine::GameObject::Create("Title", &holder->transform())->AddComponent<engine::Text>();
    });
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_EQ(panel->TitleText->text, "Harbour Kites");
    panel->OpenLink();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "store://details?id=games.korvalen.harbourkites");
    // Make already gave the first showing, so each off-and-on pair counts as one more. The third
    // must close inside SetActive(true) itself, as no frame is stepped before the check.
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_TRUE(holder->activeSelf()) << "second showing";
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_FALSE(holder->activeSelf()) << "third showing closes at once";
}

TEST_F(HouseAds, CrossPromotionOpensTheChosenGameAndHides) {
    auto* promo = Make<CVS_Prromo>("Promo", [](CVS_Prromo* p) {
        p->ads = HouseAdCatalogue::Promotions();
        // The panel is a child, so hiding it leaves the promo component's own object active.
        p->adPanel = engine::GameObject::Create("PromoPanel", &p->transform());
        p->gameNameText = engine::GameObject::Create("Name", &p->transform())->AddComponent<engine::Text>();
    });
    runner.Step();
    EXPECT_EQ(CVS_Prromo::_instance.Get(), promo);
    EXPECT_FALSE(promo->adPanel->activeSelf());
    ASSERT_TRUE(promo->ShowRandomAd());
    EXPECT_TRUE(promo->adPanel->activeSelf());
    promo->OnDownloadButtonClick();
    ASSERT_EQ(opened.size(), 1u);
    // The pick is random, so the expected page is built from the address the promo holds rather
    // than from a fixed name.
    EXPECT_EQ(opened[0], StoreLinks::DetailsPage(promo->currentAdURL));
    EXPECT_FALSE(promo->adPanel->activeSelf());
    EXPECT_NE(promo->gameNameText->text.find(' '), std::string::npos);
}

TEST_F(HouseAds, RotatingBannersTurnOnRealTimeWhileTheGameIsPaused) {
    auto* banner = Make<CV_CustomAdManager>("Banner", [](CV_CustomAdManager* b) {
        b->_AdsData = HouseAdCatalogue::Banners();
        b->NameText = engine::GameObject::Create("Name", &b->transform())->AddComponent<engine::Text>();
        b->NameBG = engine::GameObject::Create("NameBG", &b->transform())->AddComponent<engine::Image>();
    });
    auto* shop = Make<ChangeSprite>("ShopBanner", [](ChangeSprite* c) {
        c->_ShopSprites = {"a", "b", "c"};
        c->AdImg = engine::GameObject::Create("Img", &c->transform())->AddComponent<engine::Image>();
    });
    // Scaled time stands still from here on, so the banners can change only if they count real
    // time.
    engine::Time::timeScale = 0;
    EXPECT_EQ(banner->NameText->text, "Harbour Kites");
    EXPECT_EQ(shop->AdImg->sprite, "a");
    Run(3.1);
    EXPECT_EQ(banner->NameText->text, "Tin Lantern Rally");
    EXPECT_EQ(banner->NameBG->color, HouseAdCatalogue::Banners()._ads[1]._color);
    EXPECT_EQ(shop->AdImg->sprite, "b");
    // With the first 3.1 s this makes 12.1 s. At a turn about every 3 s, the four entries go 0, 1,
    // 2, 3 and back to 0.
    Run(9);
    EXPECT_EQ(banner->NameText->text, "Harbour Kites") << "round the four and back to the first";
    banner->OpenAd();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "store://details?id=games.korvalen.harbourkites");
    banner->SetEnabled(false);
    // Six seconds would be two turns, to the third entry, if the loop still ran. A full round of
    // about 12 s would end on the first name again and prove nothing.
    Run(6);
    EXPECT_EQ(banner->NameText->text, "Harbour Kites") << "disabled: the loop stops";
}

TEST_F(HouseAds, TheIconShowsTheChosenGameOrOneAtRandom) {
    const CV_CustomAdData games = HouseAdCatalogue::Banners();
    // Index 2 is valid and must be kept. -1 and 99 lie outside 0 to 3, so the icon must write an
    // index of its own into _i.
    for (int chosen : {2, -1, 99}) {
        auto* icon = Make<CV_CustomIconAdManager>("Icon", [&](CV_CustomIconAdManager* i) {
            i->_AdsData = games;
            i->_i = chosen;
            i->AdIcon = engine::GameObject::Create("AdIcon", &i->transform())->AddComponent<engine::Image>();
        });
        runner.Step();
        // These two are ASSERTs because _i indexes the list below, and a bad value would read
        // outside it.
        ASSERT_GE(icon->_i, 0);
        ASSERT_LT(icon->_i, 4);
        if (chosen == 2) EXPECT_EQ(icon->_i, 2);
        // Link and colour are both compared with the entry at _i, so a mix of two games would
        // fail.
        EXPECT_EQ(icon->_link, games._ads[static_cast<size_t>(icon->_i)]._link);
        EXPECT_EQ(icon->AdIcon->color, games._ads[static_cast<size_t>(icon->_i)]._color);
    }
}

TEST_F(HouseAds, TheBillboardScrollsRestsAndStartsAgain) {
    auto* board = Make<RotateAds>("Billboard", [](RotateAds* r) {
        auto* mr = r->gameObject()->AddComponent<engine::MeshRenderer>();
        mr->SetSharedMaterial(std::make_shared<engine::Material>("Billboard"));
    });
    engine::MeshRenderer* mr = board->gameObject()->GetComponent<engine::MeshRenderer>();
    // The texture offset starts near 1 and slides down to 0. It is above 0.9 after two frames,
    // lower a second later, at rest near 0 by about 2.2 s, and high again by about 4.3 s, when a
    // new scroll has begun.
    runner.Step(2);
    const float early = mr->GetMaterial()->mainTextureOffset.x;
    EXPECT_GT(early, 0.9f);
    Run(1);
    EXPECT_LT(mr->GetMaterial()->mainTextureOffset.x, early) << "sliding";
    Run(1.2);
    EXPECT_NEAR(mr->GetMaterial()->mainTextureOffset.x, 0.0f, 0.02f) << "at rest";
    Run(2.1);
    EXPECT_GT(mr->GetMaterial()->mainTextureOffset.x, 0.5f) << "the next scroll";
}

TEST_F(HouseAds, OnlyStorePackageIdentifiersAreOpened) {
    // The identifier goes in after "id=" in the store link, where an ampersand would start another
    // parameter. Empty text, spaces, slashes and line breaks are refused too, with false returned
    // and nothing opened.
    for (const char* bad : {"", "games korvalen", "id&x=1", "a/b", "x\n"}) EXPECT_FALSE(StoreLinks::OpenDetails(bad)) << bad;
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(StoreLinks::OpenDetails("games.korvalen.mossmarble"));
}

// One row gives the rating stored beforehand and the star tapped, then what the prompt should do.
struct RateCase {
    const char* name;
    int stored;
    int tap;  // 0: no tap
    bool storeOpened;
    bool changeOfMind;
    // Number of star objects expected to be active, not the rating itself: a stored 4 lights none.
    int litStars;
    bool thanks;
};

TEST_F(HouseAds, RatingPrompt) {
    // The rows sit on both sides of two limits. A tap opens the store from 3 upwards, while a
    // stored rating is shown again only up to 3.
    const RateCase cases[] = {
        {"tap 3 opens the store page", 0, 3, true, false, 3, true},
        {"tap 2 does not", 0, 2, false, false, 2, true},
        {"tap 5", 0, 5, true, false, 5, true},
        {"a stored 3 is shown, never sends the player to the store", 3, 0, false, true, 3, false},
        {"a stored 1 is shown", 1, 0, false, true, 1, false},
        {"a stored 4 shows nothing until a tap", 4, 0, false, false, 0, false},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        store().SetInt("StarRating", c.stored);
        // Saved before the prompt is built, so the pending-changes check further down concerns
        // only what the prompt wrote.
        store().Save();
        RateUs* rate = EconomyPanels::BuildRateUs(ui());
        runner.Step();
        if (c.tap) Tap(rate->gameObject()->transform().Find("Star" + std::to_string(c.tap))->gameObject()->GetComponent<engine::Button>());
        Run(1);
        EXPECT_EQ(!opened.empty(), c.storeOpened);
        if (c.storeOpened) EXPECT_EQ(opened[0], "store://details?id=games.korvalen.cricket");
        EXPECT_EQ(rate->messageText->text.find("changed your mind") != std::string::npos, c.changeOfMind);
        int lit = 0;
        for (auto& s : rate->Stars) lit += s->activeSelf() ? 1 : 0;
        EXPECT_EQ(lit, c.litStars);
        EXPECT_EQ(rate->ThanksDialogue->activeSelf(), c.thanks);
        if (c.tap) EXPECT_EQ(store().GetInt("StarRating", 0), c.tap);
        // A tapped rating must be saved as well as set.
        EXPECT_FALSE(store().HasPendingChanges());
        // Together with the second above this makes 2.5 s, past the two seconds the close control
        // waits.
        Run(1.5);
        EXPECT_TRUE(rate->closeBtn->activeSelf()) << "the close control after two seconds";
        engine::Destroy(rate->gameObject());
        // The step lets the destroyed prompt go before the next row builds its own.
        runner.Step();
    }
    RateUs* rate = EconomyPanels::BuildRateUs(ui());
    // Cleared so that the error found below can come only from the rating of 9, which is beyond
    // the five stars.
    log.Clear();
    rate->StarRating(9);
    EXPECT_FALSE(log.Errors().empty());
}

} // namespace
