/*
 * Checks the match's visual extras by building small scenes, raising delivery events or changing
 * state, and running the engine for a measured time. Components are added first and their fields
 * filled in, then a frame is stepped or the object activated so that they start with everything in
 * place. The umpire and the particles are driven through the static DeliveryEvents, the crowd by
 * its frame guard, and the cup by physics and an animation event. Time scale, the key-value store
 * and the end-box flag are static, so tests set or restore them to stay independent of each other.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/AppController.h"
#include "game/presentation/UmpireFigure.h"
#include "game/stadium/AudienceOptimizer.h"
#include "game/presentation/CricketParticles.h"
#include "game/presentation/PickUpCup.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/stadium/UVAnimation.h"
#include "game/presentation/Umpire.h"
#include "game/presentation/WinTeamShow.h"
#include "game/events/DeliveryEvents.h"

using namespace engine;
using Kind = DeliveryEvents::cricketeventType;

namespace {

// Members are built in the order log, engine, runner and destroyed in reverse, so the capture is
// in place for the engine's whole life. The constructor's body runs after that and resets the
// static state a previous test may have changed.
class VisualsTest : public ::testing::Test {
protected:
    VisualsTest() {
        // Only the console is silenced; the capture still collects errors, and several tests count
        // them.
        Log::SetConsoleEnabled(false);
        Random::Seed(11);
        Time::timeScale = 1;
        AppController::ResetToDefaults();
    }
    ~VisualsTest() override { Log::SetConsoleEnabled(true); }
    // A crowd stand with a sheet of `across` x 2 frames.
    UVAnimation* Stand(Transform* parent, float across) {
        GameObject* g = GameObject::Create("Stand", parent);
        g->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("crowd"));
        auto* uv = g->AddComponent<UVAnimation>();
        // Set after the component is added but before any frame runs, so a bad sheet is met when
        // the animation starts, not here.
        uv->textureMatrix = {across, 2};
        return uv;
    }
    LogCapture log;
    Engine engine;
    HeadlessRunner runner{engine, 1.0 / 60};
};

// The close-ups run 5 s each and overlap from 2.5 s to 5 s. At 5.2 s the first has ended, yet the
// camera must stay on for the second; at 7.7 s both are over and it goes off.
TEST_F(VisualsTest, OverlappingCloseUpsKeepTheCameraUntilTheLastEnds) {
    auto* u = GameObject::Create("Umpire")->AddComponent<Umpire>();
    u->_camera = GameObject::Create("UmpireCam");
    u->_camera->SetActive(false);
    runner.Step(1);
    DeliveryEvents::OnHitEvent.Raise(Kind::Four, 0);
    runner.RunFor(2.5);
    DeliveryEvents::OnHitEvent.Raise(Kind::Fifty, 0);  // starts while the first close-up runs
    runner.RunFor(2.7);                                   // the first has ended (5 s)
    EXPECT_TRUE(u->_camera->activeSelf());
    runner.RunFor(2.5);                                   // the second ends at 7.5 s
    EXPECT_FALSE(u->_camera->activeSelf());
    EXPECT_FALSE(u->showingEmpire);
}

TEST_F(VisualsTest, AMissMovesNeitherTheUmpireNorTheCamera) {
    auto* u = GameObject::Create("Umpire")->AddComponent<Umpire>();
    u->_camera = GameObject::Create("UmpireCam");
    u->_camera->SetActive(false);
    runner.Step(1);
    DeliveryEvents::OnHitEvent.Raise(Kind::Miss, 0);
    runner.RunFor(3);
    EXPECT_FALSE(u->showingEmpire);
    EXPECT_FALSE(u->_camera->activeSelf());
}

// The six starts effect 0, and a wicket one second later must leave effect 2 off. By 5.2 s the
// first effect has ended and checking is cleared again.
TEST_F(VisualsTest, AWicketDuringABoundaryEffectGetsNoEffectOfItsOwn) {
    auto* p = GameObject::Create("Particles")->AddComponent<CricketParticles>();
    for (int i = 0; i < 8; ++i) {
        p->cricketParticls.push_back(GameObject::Create("Effect" + std::to_string(i)));
        p->cricketParticls.back()->SetActive(false);
    }
    runner.Step(1);
    DeliveryEvents::OnHitEvent.Raise(Kind::Six, 0);
    runner.RunFor(1);
    DeliveryEvents::OnHitEvent.Raise(Kind::Out, 0);
    EXPECT_TRUE(p->cricketParticls[0]->activeSelf());
    EXPECT_FALSE(p->cricketParticls[2]->activeSelf());
    runner.RunFor(4.2);
    EXPECT_FALSE(p->cricketParticls[0]->activeSelf());
    EXPECT_FALSE(p->checking);
}

// Exactly one error after two seconds of frames: the sheet is turned down once and not reported
// again every frame.
TEST_F(VisualsTest, ACrowdSheetWithNoFramesAcrossIsRefused) {
    UVAnimation* uv = Stand(nullptr, 0);
    runner.RunFor(2);
    EXPECT_FALSE(uv->animate);
    EXPECT_EQ(uv->rowsPlayed, 0);
    EXPECT_EQ(log.Errors().size(), 1u);
}

// With the time scale at 0 the row count still grows, so the animation cannot be running on scaled
// time. Clearing animateCrowd only asks it to stop; animate turns false once the current row is
// through, within the half second given here.
TEST_F(VisualsTest, ACrowdStepsOnRealTimeAndFinishesItsRowWhenStopped) {
    UVAnimation* uv = Stand(nullptr, 4);
    runner.RunFor(1.5);
    Time::timeScale = 0;  // paused: the crowd goes on
    const int rows = uv->rowsPlayed;
    runner.RunFor(1.0);
    EXPECT_GT(uv->rowsPlayed, rows);
    uv->animateCrowd = false;
    runner.RunFor(0.5);
    EXPECT_FALSE(uv->animate);
    Time::timeScale = 1;
}

// The frame-rate guard: 25 frames a second keeps the crowd moving, 24 stills it ten seconds after
// the measurement, stands shown after the start included, and the stilled loops stop.
TEST_F(VisualsTest, TheGuardStillsTheCrowdOfASlowDeviceOnly) {
    for (auto [fps, stilled] : {std::pair{25, false}, std::pair{24, true}}) {
        SCOPED_TRACE(fps);
        // A second runner drives the same engine with a longer frame, 0.04 s for 25 frames a
        // second and about 0.0417 s for 24, so the guard measures exactly the rate under test.
        HeadlessRunner slow(engine, 1.0 / fps);
        GameObject* stadium = GameObject::Create("Stadium");
        UVAnimation* early = Stand(&stadium->transform(), 4);
        auto* guard = GameObject::Create("Guard")->AddComponent<AudienceOptimizer>();
        guard->_stadium = {stadium};
        slow.RunFor(0.5);
        UVAnimation* later = Stand(&stadium->transform(), 4);  // shown after the guard started
        slow.RunFor(1.5);
        EXPECT_EQ(guard->_avereageFps, fps);
        // This ends 12.5 s after the start, past the measurement and the ten seconds that follow
        // it.
        slow.RunFor(10.5);
        // Inactive children are included, so an empty list means the animations were removed and
        // not merely hidden. The two stand pointers may dangle by now and must not be read.
        const auto left = stadium->GetComponentsInChildren<UVAnimation>(true);
        EXPECT_EQ(left.empty(), stilled);
        (void)early;
        (void)later;
        Destroy(stadium);
        Destroy(guard->gameObject());
        slow.Step(1);
    }
}

// A ground whose stands are not grouped by stadium: the guard takes every crowd in the scene.
TEST_F(VisualsTest, WithoutStadiumsTheGuardTakesEveryCrowdInTheScene) {
    HeadlessRunner slow(engine, 1.0 / 20);
    GameObject* left = GameObject::Create("LeftStand");
    GameObject* right = GameObject::Create("RightStand");
    Stand(&left->transform(), 4);
    Stand(&right->transform(), 4);
    Stand(&right->transform(), 2);
    auto* guard = GameObject::Create("Guard")->AddComponent<AudienceOptimizer>();
    slow.RunFor(0.2);
    // One crowd on the left and two on the right, found although _stadium was never filled.
    EXPECT_EQ(guard->_crowd.size(), 3u);
    slow.RunFor(12.0);
    EXPECT_TRUE(left->GetComponentsInChildren<UVAnimation>(true).empty());
    EXPECT_TRUE(right->GetComponentsInChildren<UVAnimation>(true).empty());
}

// The flag is static, so it starts as true here to prove that showing the ceremony clears it. It
// must still be false at 17.5 s, with the second stage up, and true by 18.5 s.
TEST_F(VisualsTest, TheCeremonyHoldsTheEndBoxForItsWholeLength) {
    WinTeamShow::ShowEndBox = true;  // left over from an earlier match
    GameObject* g = GameObject::Create("Winners");
    g->SetActive(false);
    auto* show = g->AddComponent<WinTeamShow>();
    show->Stage1 = GameObject::Create("Stage1");
    show->Stage2 = GameObject::Create("Stage2");
    g->SetActive(true);
    EXPECT_FALSE(WinTeamShow::ShowEndBox);
    runner.RunFor(17.5);
    EXPECT_FALSE(WinTeamShow::ShowEndBox);
    EXPECT_TRUE(show->Stage2->activeSelf());
    runner.RunFor(1);
    EXPECT_TRUE(WinTeamShow::ShowEndBox);
}

// The captain walks into the cup's stand: he stops there, and the pick-up puts the cup in his hand.
TEST_F(VisualsTest, TheCaptainStopsAtTheCupStandAndTheCupGoesInHisHand) {
    // Only the tag differs between the cases, so the same overlap has to be ignored for any tag
    // but PickCup.
    const struct {
        const char* standTag;
        bool stops;
    } cases[] = {{"PickCup", true}, {"Ground", false}, {"Untagged", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standTag);
        GameObject* stand = GameObject::Create("Stand");
        stand->tag = c.standTag;
        stand->transform().SetPosition({0, 0, 3});
        stand->AddComponent<BoxCollider>()->size = {0.6f, 1.6f, 0.6f};
        GameObject* cup = GameObject::Create("Cup", &stand->transform());
        GameObject* hand = GameObject::Create("Hand");
        hand->transform().SetPosition({0.3f, 2.2f, 0});

        GameObject* captain = GameObject::Create("Captain");
        auto* anim = captain->AddComponent<Animator>();
        // Walk defaults to true, so the captain is walking from the first frame and a stop shows
        // as the parameter turning false.
        anim->SetController(AnimatorController::Parse(
            R"({"parameters": [{"name": "Walk", "type": "bool", "default": 1}], "states": [{"name": "Walk", "loop": true}]})"));
        auto* reach = captain->AddComponent<BoxCollider>();
        reach->isTrigger = true;
        reach->size = {0.5f, 1.6f, 0.3f};
        // Kinematic, so gravity leaves him alone and he moves only when the test sets his
        // position.
        captain->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* pick = captain->AddComponent<PickUpCup>();
        pick->_anim = anim;
        pick->HandObj = &hand->transform();
        pick->Cup = cup;
        runner.RunFor(0.2);
        EXPECT_TRUE(anim->GetBool("Walk"));
        // The stand's box spans z 2.7 to 3.3 and his trigger, 0.3 deep, now spans 2.65 to 2.95, so
        // they overlap. At the origin they were well apart.
        captain->transform().SetPosition({0, 0, 2.8f});  // into the stand
        runner.RunFor(0.2);
        EXPECT_EQ(anim->GetBool("Walk"), !c.stops);

        // The ceremony's animation event closes the hand on the cup.
        captain->SendAnimationEvent("SetCupParent");
        EXPECT_EQ(cup->transform().parent(), &hand->transform());
        const Vec3 at = cup->transform().position();
        EXPECT_NEAR(at.y, 2.2f, 1e-4);
        // Moving only the hand shows that the cup really hangs from it and was not just placed
        // there once.
        hand->transform().SetPosition({0.3f, 2.6f, 0});
        EXPECT_NEAR(cup->transform().position().y, 2.6f, 1e-4);
        // The cup is the hand's child by now, so it goes with the hand and not with the stand.
        Destroy(captain);
        Destroy(stand);
        Destroy(hand);
        runner.Step(1);
    }
}

TEST_F(VisualsTest, APickUpWithoutACupSaysSoAndGoesOn) {
    GameObject* captain = GameObject::Create("Captain");
    auto* pick = captain->AddComponent<PickUpCup>();
    pick->SetCupParent();
    // An assertion, because the next line reads the first error and there must be one.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "PickUpCup: no cup or no hand to put it in");
}

// The umpire wears the outfit chosen in the shop only when it was bought: a stored choice of an
// outfit never bought shows the plain one, with an error line, as the shop itself does.
TEST_F(VisualsTest, TheUmpireWearsTheChosenOutfitOnlyWhenItWasBought) {
    struct Case {
        int selected;
        bool bought;
        int worn;
    };
    std::vector<glm::vec4> outfits;  // as worn with each selection that is bought
    // Learns the hat colour of each outfit by building the umpire with that outfit selected and
    // bought, so the test needs no colours of its own.
    for (int i = 0; i < 4; ++i) {
        KeyValueStore::SetMain(KeyValueStore::InMemory());
        KeyValueStore::Main().SetInt("Selectedumpires", i);
        KeyValueStore::Main().SetInt("umpires" + std::to_string(i), 1);
        GameObject* u = UmpireFigure::Build({0, 0, 0}, nullptr);
        outfits.push_back(u->transform().Find("Outfit")->Find("hat")->gameObject()->GetComponent<MeshRenderer>()
                              ->GetSharedMaterial(0)->color);
    }
    // If outfits 2 and 0 looked alike, the fallback from 2 to the plain one could not be seen.
    ASSERT_NE(outfits[2], outfits[0]);
    for (const Case& c : {Case{2, true, 2}, Case{2, false, 0}, Case{3, false, 0}, Case{1, true, 1}}) {
        SCOPED_TRACE(c.selected * 10 + c.bought);
        // Outfit 2 is bought in the first case and not in the second; a fresh store keeps that
        // purchase from carrying over.
        KeyValueStore::SetMain(KeyValueStore::InMemory());
        KeyValueStore::Main().SetInt("Selectedumpires", c.selected);
        if (c.bought) KeyValueStore::Main().SetInt("umpires" + std::to_string(c.selected), 1);
        // Drops earlier messages so that the count below belongs to this one build.
        log.Clear();
        GameObject* u = UmpireFigure::Build({0, 0, 0}, nullptr);
        const auto* hat = u->transform().Find("Outfit")->Find("hat")->gameObject()->GetComponent<MeshRenderer>();
        EXPECT_EQ(hat->GetSharedMaterial(0)->color, outfits[size_t(c.worn)]);
        EXPECT_EQ(log.Errors().size(), c.bought ? 0u : 1u);
    }
    KeyValueStore::SetMain(nullptr);
}

}  // namespace
