#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/ads/RotateAds.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/SelectStadium.h"
#include "game/menus/StadiumBtn.h"
#include "game/menus/MenuScene.h"
#include "game/scoring/GameClock.h"
#include "game/match/MatchManager.h"
#include "game/data/AppController.h"
#include "game/stadium/StadiumSet.h"
#include "game/stadium/AudienceOptimizer.h"
#include "game/stadium/LookatCamera.h"
#include "game/stadium/UVAnimation.h"
#include "game/events/MatchState.h"

using namespace engine;

namespace {

// The engine is a member and so exists before SetUp runs; the settings and statics reset there are
// shared by the whole process and would otherwise carry over from the test before.
class StadiumTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Random::Seed(5);
        AppController::ResetToDefaults();
        MatchState::ResetStatics();
        GameClock::Reset();
    }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    std::vector<bool> Shown(const StadiumSet::Built& set) {
        std::vector<bool> on;
        // A root that is null counts as not shown, so a missing stadium fails the comparison
        // instead of crashing it.
        for (auto* r : set.Roots()) on.push_back(r && r->activeSelf());
        return on;
    }
    // The pattern Shown must give when stadium k alone is up: with three stadiums, k = 1 gives
    // false, true, false. The index k must lie within the list.
    std::vector<bool> Only(int k) {
        std::vector<bool> on(size_t(StadiumLook::Count()), false);
        on[size_t(k)] = true;
        return on;
    }
    // The flow's stadium and pitch set-up, run to its end on the virtual clock.
    MatchManager* Flow(StadiumSet::Built& set, MeshRenderer* ground) {
        // The fields are filled before the first step, so the manager finds them when its set-up
        // runs. A null ground is allowed for tests that do not look at the outfield.
        auto* m = GameObject::Create("Flow")->AddComponent<MatchManager>();
        m->_stadium = set.Roots();
        m->_groundMat = set.groundLooks;
        m->_ground = ground;
        m->_AllStadiumsANimCrowd = set.AllCrowd();
        // The runner makes 30 frames a second, so the delay becomes that many frames plus 10 to
        // spare: a delay of 2 seconds would give 70 frames.
        runner.Step(int(m->settings.stadiumDelay * 30) + 10);
        return m;
    }

    // The runner keeps to the engine it is given, so the engine must be declared before it;
    // members are built in this order and destroyed in reverse.
    LogCapture log;
    Engine engine;
    HeadlessRunner runner{engine, 1.0 / 30};
};

TEST_F(StadiumTest, EachIndexShowsItsStadiumAloneWithItsOwnSky) {
    ASSERT_EQ(StadiumLook::Count(), 3);
    auto set = StadiumSet::Build({});
    auto& rs = engine.System<RenderSystem>();
    // Shown in an order that revisits each, so each is enabled afresh and puts up its own sky.
    for (int k : {2, 0, 1, 2, 1, 0}) {
        StadiumSet::Show(set, k);
        EXPECT_EQ(Shown(set), Only(k)) << k;
        // The sky belongs to the render system and not to a stadium, so a stadium that failed to
        // put up its own would leave the last one's here.
        EXPECT_EQ(rs.sky.top, StadiumLook::All()[size_t(k)].skyTop) << k;
    }
    EXPECT_TRUE(log.Errors().empty());
}

// The field shows its first stadium from the match settings before the flow runs: a stored index
// past either end of the list shows stadium 0 with an error line instead of reading past it.
TEST_F(StadiumTest, TheFieldsFirstStadiumOutsideTheListFallsBackToTheFirst) {
    const int n = StadiumLook::Count();
    for (int stored : {n, n + 1, -1}) {
        SCOPED_TRACE(stored);
        // Each round must log its own error line; without this a line from an earlier round could
        // satisfy the check.
        log.Clear();
        auto set = StadiumSet::Build({.shown = stored, .ground = 0, .looks = false});
        EXPECT_EQ(set.shown, 0);
        EXPECT_EQ(Shown(set), Only(0));
        EXPECT_TRUE(log.Contains("stadium " + std::to_string(stored) + " does not exist (0.." + std::to_string(n - 1) + "); showing stadium 0"));
        // Built roots stay in the engine after the set goes out of scope, so each round clears its
        // own away.
        for (auto* r : set.Roots()) Destroy(r);
        runner.Step(1);
    }
}

TEST_F(StadiumTest, TheFlowShowsTheStoredStadiumAndABadOneFallsBackWithAnErrorLine) {
    struct Case {
        int stored, shown;
        const char* error;
    };
    const Case cases[] = {{0, 0, nullptr}, {1, 1, nullptr}, {2, 2, nullptr},
                          {3, 0, "stadium 3 does not exist (0..2); showing stadium 0"},
                          {-1, 0, "stadium -1 does not exist (0..2); showing stadium 0"}};
    for (const Case& c : cases) {
        log.Clear();
        // The field shows the stored stadium from the start (stand-ins here); the flow's set-up
        // shows it again after its wait, whatever was shown meanwhile.
        auto set = StadiumSet::Build({.shown = c.stored, .ground = 0, .looks = false});
        // Puts up a wrong stadium on purpose: for a stored 1 it shows 2, and for a stored 3, which
        // should end as 0, it shows 1. The final check can then pass only if the flow itself
        // changes the stadium.
        StadiumSet::Show(set, (c.shown + 1) % 3);
        // Building with a bad index has already logged the same error line. Clearing it here means
        // the line looked for below must come from the flow.
        log.Clear();
        AppController::stadium = c.stored;
        Flow(set, nullptr);
        EXPECT_EQ(Shown(set), Only(c.shown)) << c.stored;
        if (c.error) EXPECT_TRUE(log.Contains(c.error)) << c.stored;
        else EXPECT_FALSE(log.Contains("does not exist")) << c.stored;
        for (auto* r : set.Roots()) Destroy(r);
        runner.Step(1);
    }
}

TEST_F(StadiumTest, TheFlowGivesTheOutfieldALookWithoutTouchingTheGamesRandomStream) {
    // Runs the whole set-up from one seed and returns the next number of the game's stream. One
    // extra draw anywhere in between would shift that number.
    auto pick = [&](uint64_t seed, bool withLooks, Material** picked) {
        Random::Seed(seed);
        auto set = StadiumSet::Build({.shown = 0, .ground = 0, .looks = false});
        auto* ground = GameObject::Create("Outfield")->AddComponent<MeshRenderer>();
        // The flow then has nothing to choose from, which gives the stream position to compare
        // against.
        if (!withLooks) set.groundLooks.clear();
        Flow(set, ground);
        // The set is gone once this lambda returns, but the Outfield object is left alive and its
        // renderer still holds the material, so the caller can read the name.
        if (picked) *picked = ground->GetSharedMaterial().get();
        const auto after = Random::NextU32();
        if (withLooks) {
            const auto& looks = set.groundLooks;
            EXPECT_TRUE(std::any_of(looks.begin(), looks.end(), [&](auto& m) { return m.get() == ground->GetSharedMaterial().get(); }));
        }
        return after;
    };
    std::set<std::string> names;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Material* m = nullptr;
        const auto withLooks = pick(seed, true, &m);
        ASSERT_NE(m, nullptr);
        names.insert(m->name);
        // The same seed without any looks to choose from leaves the stream where it is too.
        EXPECT_EQ(withLooks, pick(seed, false, nullptr)) << seed;
    }
    // Over twelve seeds both looks must turn up and no other, so the choice does vary although it
    // draws nothing from the game's stream.
    EXPECT_EQ(names, (std::set<std::string>{"OutfieldStripes", "OutfieldChecks"}));
}

TEST_F(StadiumTest, TheOutfieldTakesTheLookAskedForAndABadOneFallsBack) {
    auto set = StadiumSet::Build({.shown = 0, .ground = 0, .looks = true});
    auto* ground = GameObject::Create("Outfield")->AddComponent<MeshRenderer>();
    struct Case {
        int index;
        const char* look;
        bool error;
    };
    // Indices 0 and 1 are the whole list; 2 lies just past its end and -3 before its start, and
    // both must end on look 0.
    for (const Case& c : {Case{0, "OutfieldStripes", false}, Case{1, "OutfieldChecks", false}, Case{2, "OutfieldStripes", true},
                          Case{-3, "OutfieldStripes", true}}) {
        log.Clear();
        StadiumSet::ApplyGround(set, ground, c.index);
        EXPECT_EQ(ground->GetSharedMaterial()->name, c.look) << c.index;
        // Compared with the flag in both directions, so a good index that logs the error fails as
        // well as a bad one that stays silent.
        EXPECT_EQ(log.Contains("outfield look " + std::to_string(c.index) + " does not exist (0..1); using look 0"), c.error);
    }
    // Both looks are pictures, and different ones.
    ASSERT_EQ(set.groundLooks.size(), 2u);
    ASSERT_TRUE(set.groundLooks[0]->mainTexture && set.groundLooks[1]->mainTexture);
    EXPECT_NE(set.groundLooks[0]->mainTexture->Pixels(), set.groundLooks[1]->mainTexture->Pixels());
}

// What a stadium is made of, to compare one with another.
struct Signature {
    StadiumLook::Shape shape;
    int tiers, crowd, towers, roofPanels, lamps, cards, structures;
    Vec4 structure, trim;
    Vec3 sky;
};

TEST_F(StadiumTest, TheThreeStadiumsAreClearlyDifferent) {
    auto set = StadiumSet::Build({});
    std::vector<Signature> sig;
    for (int k = 0; k < 3; ++k) {
        const auto& b = set.stadiums[size_t(k)];
        const auto& look = StadiumLook::All()[size_t(k)];
        // The values are matched to the fields of Signature by position alone, so the order here
        // must follow the order there. Sizes are cast to int because braces do not allow the
        // narrowing.
        sig.push_back({look.shape, b.tiers, int(b.crowd.size()), b.floodlightTowers, b.roofPanels, b.lamps, int(b.cards.size()),
                       b.structures, look.structure, look.trim, look.skyTop});
        // Every stadium has a moving crowd, scrolling boards, cards that turn to the camera and a
        // big screen with its own name on it.
        EXPECT_GE(b.crowd.size(), 4u) << k;
        EXPECT_EQ(b.boards.size(), 1u) << k;
        EXPECT_FALSE(b.cards.empty()) << k;
        ASSERT_TRUE(b.bigScreen) << k;
        auto words = b.bigScreen->GetComponentsInChildren<TextRenderer>(true);
        ASSERT_EQ(words.size(), 1u);
        std::string upper = look.name;
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char can hold.
        for (char& ch : upper) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_NE(words[0]->text.find(upper), std::string::npos) << k;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) {
            const Signature &a = sig[size_t(i)], &b = sig[size_t(j)];
            // Different stand shapes, and at least four further visible differences.
            EXPECT_NE(a.shape, b.shape);
            // Each comparison adds 1 when the two values differ, so the sum runs from 0 to 10. The
            // shape is checked on its own above and does not count towards the 5 required.
            const int differences = (a.tiers != b.tiers) + (a.crowd != b.crowd) + (a.towers != b.towers) +
                                    (a.roofPanels != b.roofPanels) + (a.lamps != b.lamps) + (a.cards != b.cards) +
                                    (a.structures != b.structures) + (a.structure != b.structure) + (a.trim != b.trim) +
                                    (a.sky != b.sky);
            EXPECT_GE(differences, 5) << i << " vs " << j;
        }
    // Lights: towers round the bowl, lamps along the roof of the double tier, none at the park.
    EXPECT_GT(sig[0].towers, 0);
    EXPECT_EQ(sig[0].roofPanels, 0);
    // Index 1 is the one without lamps, though it has a roof. Index 2 is the one with two tiers,
    // lit by lamps and without towers.
    EXPECT_EQ(sig[1].lamps, 0);
    EXPECT_GT(sig[1].roofPanels, 0);
    EXPECT_EQ(sig[2].towers, 0);
    EXPECT_GT(sig[2].lamps, 0);
    EXPECT_EQ(sig[2].tiers, 2);
}

TEST_F(StadiumTest, StadiumsAreOnlyLooksAndNeverTouchThePhysics) {
    auto set = StadiumSet::Build({});
    for (auto* root : set.Roots()) {
        // A collider or a body in a stand could take part in collisions and change where a ball
        // goes, so each root is searched through its children for all three kinds.
        EXPECT_TRUE(root->GetComponentsInChildren<BoxCollider>(true).empty()) << root->name;
        EXPECT_TRUE(root->GetComponentsInChildren<SphereCollider>(true).empty()) << root->name;
        EXPECT_TRUE(root->GetComponentsInChildren<Rigidbody>(true).empty()) << root->name;
    }
}

TEST_F(StadiumTest, TheCrowdGuardFindsTheCrowdOfTheStadiumShown) {
    for (int k = 0; k < 3; ++k) {
        // The stored stadium and the one shown are kept the same, as the field would have them.
        AppController::stadium = k;
        auto set = StadiumSet::Build({.shown = k, .ground = 0, .looks = true});
        GameObject* holder = GameObject::Create("Holder");
        AudienceOptimizer* guard = StadiumSet::AddAudienceOptimizer(set, holder->transform());
        runner.Step(1);
        std::vector<UVAnimation*> want;
        for (auto& c : set.stadiums[size_t(k)].crowd) want.push_back(c.Get());
        ASSERT_FALSE(want.empty());
        // Compares whole lists, so a missing stand, a stand of another stadium or a different
        // order fails.
        EXPECT_EQ(guard->_crowd, want) << k;
        for (auto* r : set.Roots()) Destroy(r);
        Destroy(holder);
        runner.Step(1);
    }
}

// Every crowd has to be moving first, those of the hidden stadiums included; otherwise finding
// them still at the end would prove nothing.
TEST_F(StadiumTest, TheFlowStillsEveryStadiumsCrowdAtTheEndAndOnLeaving) {
    enum class How { EndOfMatch, Home, SceneLeft };
    for (How how : {How::EndOfMatch, How::Home, How::SceneLeft}) {
        auto set = StadiumSet::Build({});
        auto* m = Flow(set, nullptr);
        // Home would ask for another scene; the empty function takes that request, so the test's
        // objects stay in place for the checks.
        m->loadScene = [](int) {};
        const auto crowd = set.AllCrowd();
        ASSERT_GT(crowd.size(), 12u);
        for (auto& c : crowd) EXPECT_TRUE(c->animateCrowd);
        if (how == How::EndOfMatch) m->StopCrowdAnimations();
        if (how == How::Home) m->Home();
        // Switching off the manager's object stands for the scene being left, with no call to a
        // method of the manager.
        if (how == How::SceneLeft) m->gameObject()->SetActive(false);
        for (auto& c : crowd) EXPECT_FALSE(c->animateCrowd) << int(how);
        Destroy(m->gameObject());
        for (auto* r : set.Roots()) Destroy(r);
        runner.Step(1);
    }
}

TEST_F(StadiumTest, StandInsKeepTheCountsWithoutAnyPictures) {
    auto set = StadiumSet::Build({.shown = 1, .ground = 0, .looks = false});
    ASSERT_EQ(set.stadiums.size(), 3u);
    EXPECT_EQ(Shown(set), Only(1));
    for (auto* r : set.Roots()) {
        EXPECT_TRUE(r->GetComponentsInChildren<MeshRenderer>(true).empty());
        EXPECT_TRUE(r->GetComponentsInChildren<UVAnimation>(true).empty());
    }
    ASSERT_EQ(set.groundLooks.size(), 2u);
    for (auto& m : set.groundLooks) EXPECT_FALSE(m->mainTexture);
}

TEST_F(StadiumTest, DressedStandsLeaveTheGamesRandomStreamAlone) {
    // The crowd's start delays are its own: a seeded game draws the same numbers with or without it.
    auto next = [&](bool dressed) {
        Random::Seed(77);
        auto set = StadiumSet::Build({.shown = 2, .ground = 0, .looks = dressed});
        // 90 frames at 30 a second are 3 seconds.
        runner.Step(90);  // the stands start, wait their delays and play rows
        const auto n = Random::NextU32();
        // Makes sure the dressed crowd really played; if it had never started, equal numbers would
        // say nothing about it.
        if (dressed) EXPECT_GT(set.stadiums[2].crowd[0]->rowsPlayed, 0);
        for (auto* r : set.Roots()) Destroy(r);
        runner.Step(1);
        return n;
    };
    // Each call seeds the generator afresh and clears its roots, so it does not matter which
    // argument is evaluated first.
    EXPECT_EQ(next(true), next(false));
}

TEST_F(StadiumTest, CardsTurnToWhicheverCameraRenders) {
    auto set = StadiumSet::Build({.shown = 1, .ground = 0, .looks = true});
    GameObject* cam = GameObject::Create("BroadcastCamera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    cam->transform().SetPosition({0, 6, -26});
    runner.Step(120);
    const auto& cards = set.stadiums[1].cards;
    ASSERT_FALSE(cards.empty());
    for (auto& c : cards) {
        Vec3 to = cam->transform().position() - c->transform().position();
        // Only the heading counts: the height is dropped here and from the card's forward
        // direction below, so a card that stays upright passes although the camera is higher or
        // lower.
        to.y = 0;
        const Vec3 forward = c->transform().rotation() * Vec3(0, 0, 1);
        // A dot product of unit vectors above 0.99 allows about 8 degrees between the card's
        // facing and the camera.
        EXPECT_GT(glm::dot(glm::normalize(to), glm::normalize(Vec3(forward.x, 0, forward.z))), 0.99f) << c->name();
    }
}

} // namespace

namespace {

TEST(StadiumMenu, TheMenuOffersEveryStadiumTheMatchBuildsByItsName) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    HeadlessRunner runner{engine, 1.0 / 30};
    KeyValueStore::SetMain(KeyValueStore::InMemory());
    MenuScene::Build();
    runner.Step(1);
    // The stadium panel, opened as the menu opens it (it reads its controls when it wakes).
    ASSERT_TRUE(MainMenuManager::instance);
    GameObject* stadiums = MainMenuManager::instance->_stadiumSelection.Get();
    ASSERT_NE(stadiums, nullptr);
    stadiums->SetActive(true);
    runner.Step(1);
    SelectStadium* panel = SelectStadium::Instance.Get();
    ASSERT_NE(panel, nullptr);
    // Stops the test when the counts differ, so the loop below cannot index past the buttons.
    ASSERT_EQ(int(panel->stadiumBtns.size()), StadiumLook::Count());
    for (int i = 0; i < StadiumLook::Count(); ++i) {
        StadiumBtn* b = panel->stadiumBtns[size_t(i)].Get();
        ASSERT_NE(b, nullptr);
        // The id must equal the position in StadiumLook::All(), since the label is checked against
        // that same entry.
        EXPECT_EQ(b->id, i);
        auto labels = b->gameObject()->GetComponentsInChildren<Text>(true);
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                [&](Text* t) { return t->text == StadiumLook::All()[size_t(i)].name; }))
            << i;
    }
    KeyValueStore::SetMain(nullptr);
    Log::SetConsoleEnabled(true);
}

} // namespace
