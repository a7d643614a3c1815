// The shop: ownership, selection, purchases saved whole, and the skins the match applies.
#include "EconomyFixture.h"

#include <filesystem>
#include <unistd.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/economy/BatSkin.h"
#include "game/economy/ShopCategory.h"
#include "game/economy/ShopItem.h"
#include "game/economy/ShopManager.h"
#include "game/economy/UmpireSkins.h"
#include "game/economy/WicketSkins.h"

namespace {

// Drives the real shop panel against the store. Open seeds a balance and builds the shop, the
// tests buy and select by calls or taps, and the results are read back from the item states and
// the saved keys.
class Shop : public EconomyTest {
protected:
    // The balance is stored before the shop is built, because the shop reads it to tell what can
    // be afforded. Category 0, the bats, is open on return.
    ShopManager* Open(int coins) {
        Coins(coins);
        ShopManager* s = EconomyPanels::BuildShop(ui());
        runner.Step();
        s->selectCategory(0);
        return s;
    }
    // Copies the states in item order, so a later purchase does not change a list already taken.
    // The category must be a valid index.
    static std::vector<int> States(ShopManager* s, int cat) {
        std::vector<int> out;
        for (auto& it : s->shopPanel[static_cast<size_t>(cat)]->items) out.push_back(it->state);
        return out;
    }
};

// With nothing stored, item 0 counts as owned and selected in each of the three categories,
// without a purchase key of its own.
TEST_F(Shop, FreshInstallShowsItemZeroSelectedAndTheRestForSale) {
    ShopManager* s = Open(100);
    for (int c = 0; c < 3; ++c) {
        s->selectCategory(c);
        EXPECT_EQ(States(s, c), (std::vector<int>{ShopItem::Selected, ShopItem::ForSale, ShopItem::ForSale, ShopItem::ForSale}));
        EXPECT_TRUE(s->shopPanel[static_cast<size_t>(c)]->gameObject()->activeSelf());
    }
    // The tags are part of the saved keys, as in "bat1" and "Selectedbat", so renaming one would
    // cut players off from what they bought.
    EXPECT_EQ(s->shopPanel[0]->categoryTag, "bat");
    EXPECT_EQ(s->shopPanel[1]->categoryTag, "umpires");
    EXPECT_EQ(s->shopPanel[2]->categoryTag, "wickets");
    // The tests below rely on this price: 400 coins just suffice, 399 do not, and 1000 leave 600.
    EXPECT_EQ(s->shopPanel[0]->items[1]->priceText->text, "400");
}

// tryselect does one thing per call: on an unowned item it buys, on an owned one it selects.
// Choosing a new bat therefore takes two calls.
TEST_F(Shop, BuyingWithExactlyTheBalanceThenSelecting) {
    ShopManager* s = Open(400);
    s->tryselect(1);
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), 0);
    EXPECT_EQ(store().GetInt("bat1", 0), 1);
    EXPECT_FALSE(store().HasPendingChanges()) << "the purchase is saved with its coins";
    EXPECT_EQ(States(s, 0)[1], ShopItem::Owned) << "bought, not selected";
    EXPECT_TRUE(s->unlockedPanel->activeSelf());
    EXPECT_EQ(s->ItemNameText->text, "Night Blade");
    s->tryselect(1);
    EXPECT_EQ(store().GetInt("Selectedbat", 0), 1);
    EXPECT_EQ(States(s, 0), (std::vector<int>{ShopItem::Owned, ShopItem::Selected, ShopItem::ForSale, ShopItem::ForSale}));
    s->tryselect(0);
    EXPECT_EQ(States(s, 0)[1], ShopItem::Owned) << "the old selection returns to its select control";
}

// One coin short of the price: the notice appears, and neither the balance nor the ownership key
// changes.
TEST_F(Shop, TooFewCoinsBuysNothing) {
    ShopManager* s = Open(399);
    s->tryselect(1);
    EXPECT_TRUE(s->insufficientCoins->activeSelf());
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), 399);
    EXPECT_EQ(store().GetInt("bat1", 0), 0);
    EXPECT_FALSE(s->unlockedPanel->activeSelf());
}

TEST_F(Shop, PressingThroughThePanelBuysAndSelects) {
    ShopManager* s = Open(5000);
    engine::GameObject* tab = Child(s->gameObject(), "Tab_umpires");
    Tap(tab->GetComponent<engine::Button>());
    EXPECT_EQ(s->selectedCat, 1);
    ShopItem* crimson = s->shopPanel[1]->items[2].Get();
    Tap(crimson->buyBtn->GetComponent<engine::Button>());
    // The item costs 700, so 5000 becomes 4300.
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), 4300);
    // The purchase notice is dismissed first, as a player would, before the item's own select
    // control is tapped.
    Tap(s->unlockedPanel->GetComponentInChildren<engine::Button>());
    Tap(crimson->selectBtn->GetComponent<engine::Button>());
    EXPECT_EQ(store().GetInt("Selectedumpires", 0), 2);
}

// One stored selection and what the shop should make of it: `bought` adds the ownership key,
// `shown` is the item that must end up selected, and `error` says whether the log must hold an
// error.
struct StoredCase {
    const char* name;
    const char* key;
    int stored;
    bool bought;
    int shown;
    bool error;
};

TEST_F(Shop, StoredSelectionsAreCheckedBeforeUse) {
    const StoredCase cases[] = {
        {"valid and bought", "Selectedbat", 2, true, 2, false},
        {"past the last item", "Selectedbat", 9, false, 0, true},
        {"negative", "Selectedbat", -3, false, 0, true},
        {"an item never bought", "Selectedbat", 3, false, 0, true},
    };
    ShopManager* s = Open(100);
    // The same shop serves all the cases, so each one rebuilds the store from nothing. The
    // first-run flag has to go back in too, or the coin store would look like a new install.
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        store().DeleteAll();
        store().SetInt("firstTimeUpdate", 1);
        store().SetInt("Coins", 100);  // the shop reads the balance for what it can afford
        store().SetInt(c.key, c.stored);
        if (c.bought) store().SetInt("bat" + std::to_string(c.stored), 1);
        log.Clear();
        // Selecting the category again makes the shop read the store afresh.
        s->selectCategory(0);
        EXPECT_EQ(States(s, 0)[static_cast<size_t>(c.shown)], ShopItem::Selected);
        // The three unusable values each fall back to item 0 and log an error, while the bought
        // item 2 is shown without one.
        EXPECT_EQ(!log.Errors().empty(), c.error);
    }
    // Indexes past the end are ignored, and the open category stays as it was.
    s->tryselect(17);
    s->selectCategory(5);
    EXPECT_EQ(s->selectedCat, 0);
}

TEST_F(Shop, MatchSkinsFollowTheSelections) {
    // Bought, then selected, as the shop does it (a selection of an unbought item shows item 0).
    store().SetInt("bat2", 1);
    store().SetInt("umpires1", 1);
    store().SetInt("Selectedbat", 2);
    store().SetInt("bat2", 1);
    store().SetInt("Selectedumpires", 1);
    store().SetInt("umpires1", 1);
    store().SetInt("Selectedwickets", 7);  // out of range: the plain stumps
    engine::Engine::Get().BeginConstruction();
    auto* bats = engine::GameObject::Create("Bats")->AddComponent<BatSkin>();
    // A model's place in the list is its item number in the shop.
    for (int i = 0; i < 4; ++i) bats->Batmodels.push_back(engine::GameObject::Create("Bat" + std::to_string(i), &bats->transform()));
    std::vector<std::shared_ptr<engine::Material>> mats;
    for (int i = 0; i < 4; ++i) mats.push_back(std::make_shared<engine::Material>("m" + std::to_string(i)));
    auto* umpires = engine::GameObject::Create("Umpires")->AddComponent<UmpireSkins>();
    umpires->mats = mats;
    auto* u1 = engine::GameObject::Create("Umpire1", &umpires->transform())->AddComponent<engine::MeshRenderer>();
    auto* stumps = engine::GameObject::Create("Stumps")->AddComponent<WicketSkins>();
    stumps->mats = mats;
    auto* s1 = engine::GameObject::Create("Stump1", &stumps->transform())->AddComponent<engine::MeshRenderer>();
    // Both slots start with material 3, so finding material 0 in them later proves that the skin
    // was applied.
    s1->SetSharedMaterials({mats[3], mats[3]});
    // The fields and children are filled in before construction ends, and the checks follow
    // without a step, so the skins must be in place by now.
    engine::Engine::Get().EndConstruction();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bats->Batmodels[static_cast<size_t>(i)]->activeSelf(), i == 2) << i;
    EXPECT_EQ(u1->GetSharedMaterial(0), mats[1]);
    EXPECT_EQ(s1->GetSharedMaterial(0), mats[0]);
    EXPECT_EQ(s1->GetSharedMaterial(1), mats[0]) << "every slot of a stump";
}

TEST_F(Shop, APurchaseReachesTheDiskWholeInOneSave) {
    // The process id keeps test runs that share the temporary folder apart.
    const auto file = std::filesystem::temp_directory_path() / ("korvalen-shop-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(file);
    engine::KeyValueStore::SetMain(std::make_unique<engine::KeyValueStore>(file));
    int saves = 0;
    // Counting just the first row gives one per save, however many rows that save writes.
    store().SetSaveProgressHook([&](int rows) {
        if (rows == 1) ++saves;
    });
    ShopManager* s = Open(1000);
    // Seeding the coins has already saved, so the count restarts before the purchase.
    saves = 0;
    s->tryselect(1);
    EXPECT_EQ(saves, 1);
    // A second store on the same file sees what reached the disk, not what the first holds in
    // memory: 1000 - 400 coins, together with the bat.
    engine::KeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("Coins", -1), 600);
    EXPECT_EQ(reopened.GetInt("bat1", 0), 1);
    // The memory store takes over before the file is deleted. The two other names removed are
    // SQLite's side files.
    engine::KeyValueStore::SetMain(engine::KeyValueStore::InMemory());
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
}

} // namespace
