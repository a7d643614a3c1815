// The team introduction's timeline, the intro cameras, the dressing room and re-dressing per ball.
#include <gtest/gtest.h>

#include "engine/camera/CameraRigSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureFactory.h"
#include "engine/store/KeyValueStore.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/figures/CharacterStats.h"
#include "game/figures/ShowPlayer.h"
#include "game/data/AppController.h"
#include "game/data/Teams.h"
#include "game/presentation/BlinkPanel.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/DressingRoomAppearence.h"
#include "game/presentation/IntroCams.h"
#include "game/presentation/LoadIntroPlayers.h"
#include "game/presentation/PresentationRig.h"
#include "game/presentation/ShowTeam.h"
#include "game/figures/TeamKit.h"
#include "game/events/DeliveryEvents.h"

namespace {

using engine::GameObject;

// Supplies the team, engine and runner set-up that the intro tests share. The team choices are
// static and outlive a test, so both SetUp and TearDown put them back to 0 and 1. The runner steps
// the engine by hand, which is why the tests can speak of exact seconds.
class IntroFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Teams is reached through a static instance, so it is created only when none exists; a
        // second one would compete for the same pointer.
        if (!Teams::instance) GameObject::Create("Teams")->AddComponent<Teams>();
        AppController::T1 = 0;
        AppController::T2 = 1;
    }
    void TearDown() override {
        AppController::T1 = 0;
        AppController::T2 = 1;
    }
    // Builds the whole rig from two bare objects and steps one frame, so the components have
    // started before a test touches them. The batting order is captured by value, while the finish
    // callback captures the fixture and counts in finished_, so a flow told twice shows as 2.
    PresentationRig::Refs Build(bool playerBatsFirst) {
        PresentationRig::Inputs in;
        in.mainCamera = GameObject::Create("Main Camera");
        in.wicket = GameObject::Create("Wickets");
        in.batFirst = [playerBatsFirst] { return playerBatsFirst; };
        in.onIntroFinished = [this] { ++finished_; };
        auto r = PresentationRig::Build(in);
        runner_.Step(1);
        return r;
    }
    // The colour the shirt's body is seen in (its material times its cloth), in bytes.
    static glm::u8vec4 Shirt(const ShowPlayer* p) {
        const engine::Material& m = *p->_captain->mShirts->GetSharedMaterial(0);
        // Takes one texel at the left edge, half way up the cloth, and scales its bytes to 0..1
        // before multiplying. A material without a texture counts as white cloth, which leaves its
        // own colour unchanged.
        const glm::vec4 cloth = m.mainTexture ? glm::vec4(m.mainTexture->GetPixel(0, m.mainTexture->Height() / 2)) / 255.0f : glm::vec4(1.0f);
        return engine::TextureFactory::ToBytes(m.color * cloth);
    }
    static glm::u8vec4 Bytes(const engine::Vec4& c) { return engine::TextureFactory::ToBytes(c); }
    engine::VirtualCamera* Live() { return engine::Engine::Get().System<engine::CameraRigSystem>().LiveCamera(); }

    engine::Engine engine_;
    engine::HeadlessRunner runner_{engine_};
    int finished_ = 0;
};

TEST_F(IntroFixture, TheBowlingSideThenTheOpenersWithABlinkBeforeEachAndTheFlowToldOnce) {
    struct Case {
        bool playerBatsFirst;
        int battingTeam, bowlingTeam;
    } cases[] = {{true, 0, 1}, {false, 1, 0}};
    // Team 0 is the player's. When he bats first the openers come from team 0 and the bowling
    // line-up from team 1; otherwise the two swap.
    for (const Case& c : cases) {
        finished_ = 0;
        const PresentationRig::Refs r = Build(c.playerBatsFirst);
        ASSERT_EQ(r.introBatsmen.size(), 2u);
        EXPECT_EQ(r.introBatsmen[1]->_t1ID, c.battingTeam);
        EXPECT_EQ(r.introBatsmen[1]->_captain->_playerStats, Teams::instance->_teams[c.battingTeam]->_players[1]);
        EXPECT_EQ(r.bowlingTeam->_t, Teams::instance->_teams[c.bowlingTeam]);
        r.introCamsObject->SetActive(true);
        r.intro->TeamIntroShow();
        EXPECT_FALSE(r.introCamsObject->activeSelf());
        EXPECT_TRUE(r.blink->Showing());
        // The checks sit just either side of each change: the bowling side is hidden at 0.4 s and
        // shown at 0.6 s, so the swap happens while the blink covers the screen.
        runner_.RunFor(0.4);
        EXPECT_FALSE(r.bowlShow->activeSelf());
        runner_.RunFor(0.2);  // 0.6 s
        EXPECT_TRUE(r.bowlShow->activeSelf());
        EXPECT_EQ(Shirt(r.bowlingLineUp[10].Get()), Bytes(TeamKit::For(*Teams::instance->_teams[c.bowlingTeam]).shirt));
        EXPECT_FALSE(r.bowlingLineUp[3]->_captain->mPads->gameObject()->activeSelf());  // fielders, no pads
        runner_.RunFor(1.6);  // 2.2 s: the first blink is over
        EXPECT_FALSE(r.blink->Showing());
        runner_.RunFor(5.5);  // 7.7 s: the second blink is on, the bowling side still shown
        EXPECT_TRUE(r.blink->Showing());
        EXPECT_TRUE(r.bowlShow->activeSelf());
        EXPECT_FALSE(r.batsManShow->activeSelf());
        runner_.RunFor(0.5);  // 8.2 s
        EXPECT_FALSE(r.bowlShow->activeSelf());
        EXPECT_TRUE(r.batsManShow->activeSelf());
        EXPECT_EQ(Shirt(r.introBatsmen[0].Get()), Bytes(TeamKit::For(*Teams::instance->_teams[c.battingTeam]).shirt));
        // The steps so far add up to 8.2 s, so this one ends at 18.9 s, just short of the finish.
        // The next 0.2 s must carry the show over it.
        runner_.RunFor(10.7);  // 18.9 s
        EXPECT_EQ(finished_, 0);
        runner_.RunFor(0.2);  // 19.1 s
        EXPECT_EQ(finished_, 1);
        EXPECT_TRUE(r.intro->finished);
        // Five more seconds show that the callback does not fire again.
        runner_.RunFor(5.0);
        EXPECT_EQ(finished_, 1);
        // The intro's parent is destroyed, not just the intro, and a frame is stepped before the
        // next case builds its own rig.
        engine::Destroy(r.intro->gameObject()->transform().parent()->gameObject());
        runner_.Step(1);
    }
}

// Follows the live camera through the wide shot, the first team's and the second team's, sampling
// close to each hand-over. Times count from the moment the cameras' object is shown.
TEST_F(IntroFixture, IntroCamerasHandOverByPriorityAndStopWhenHidden) {
    const PresentationRig::Refs r = Build(true);
    IntroCams* ic = r.introCams.Get();
    r.introCamsObject->SetActive(true);
    runner_.Step(1);
    EXPECT_EQ(Live(), ic->_cams.Get());
    // Still the wide shot after one frame and 17.9 s; 0.2 s later the first team's camera has
    // taken over.
    runner_.RunFor(17.9);
    EXPECT_EQ(Live(), ic->_cams.Get());
    runner_.RunFor(0.2);  // 18.1 s
    EXPECT_EQ(Live(), ic->_t1cam.Get());
    EXPECT_EQ(ic->_t1cam->priority, 23);
    runner_.RunFor(15.0);  // 33.1 s
    EXPECT_EQ(Live(), ic->_t2cam.Get());
    EXPECT_EQ(ic->_t2cam->priority, 24);
    // Hidden: its cameras go and the match's bowling view is live again.
    r.introCamsObject->SetActive(false);
    runner_.Step(1);
    EXPECT_EQ(Live(), r.cameras->bcam.Get());
    // Shown again, it starts from the wide shot.
    r.introCamsObject->SetActive(true);
    runner_.Step(1);
    EXPECT_EQ(Live(), ic->_cams.Get());
}

// Covers nothing stored, valid choices and choices out of range. A stored 0 is a real choice and
// must not be taken for a missing one, while 99 and -7 fall back to team 4 with an error.
TEST_F(IntroFixture, DressingRoomShowsTheLastChosenTeamOrTeamFour) {
    struct Case {
        int stored;  // -1: nothing stored
        int shown;
        bool error;
    } cases[] = {{-1, 4, false}, {2, 2, false}, {0, 0, false}, {99, 4, true}, {-7, 4, true}};
    for (const Case& c : cases) {
        // A fresh store for each case, so a choice written by the case before cannot leak into
        // this one.
        engine::KeyValueStore::SetMain(engine::KeyValueStore::InMemory());
        if (c.stored != -1) engine::KeyValueStore::Main().SetInt("lastSelectedTeam", c.stored);
        GameObject* room = GameObject::Create("DressingRoom");
        // Kept inactive while the backdrop, textures and figure are filled in. Activating it is
        // what dresses the room, and the checks follow at once without a frame in between.
        room->SetActive(false);
        auto* d = room->AddComponent<DressingRoomAppearence>();
        d->_bgMat = std::make_shared<engine::Material>("Backdrop");
        for (int t = 0; t < 10; ++t) d->_teamsTexture.push_back(engine::TextureFactory::Solid({t / 10.0f, 0, 0, 1}));
        d->_players.emplace_back(PresentationRig::Figure("Captain", room, {0, 0, 0}, 0));
        engine::LogCapture log;
        room->SetActive(true);
        EXPECT_EQ(d->_t, Teams::instance->_teams[c.shown]) << c.stored;
        EXPECT_EQ(d->_bgMat->mainTexture, d->_teamsTexture[c.shown]);
        EXPECT_EQ(d->_players[0]->_captain->_playerStats, Teams::instance->_teams[c.shown]->_players[0]);
        EXPECT_EQ(!log.Errors().empty(), c.error) << c.stored;
        engine::Destroy(room);
        runner_.Step(1);
    }
    // Takes the in-memory store away again, since the main store is static and would otherwise
    // stay in place for later tests.
    engine::KeyValueStore::SetMain(nullptr);
}

// Dresses a figure as team 0's first player, gives its rig a player of team 1 and raises a new
// ball. With updateEveryBall on, the shirt changes to team 1's colour; with it off, the old player
// and shirt stay.
TEST_F(IntroFixture, RigsReDressEveryBallUnlessToldNot) {
    for (bool every : {true, false}) {
        ShowPlayer* show = PresentationRig::Figure("Batsman", nullptr, {0, 0, 0}, 0);
        CharacterStats* rig = show->_captain.Get();
        rig->updateEveryBall = every;
        show->_t1ID = 0;
        show->_playerID = 0;
        show->UpdateCaptain();
        runner_.Step(1);
        // A new batsman is assigned; he shows at the next delivery when the rig re-dresses.
        rig->_playerStats = Teams::instance->_teams[1]->_players[3];
        // The handler runs inside Raise, so the result is checked without stepping a frame.
        DeliveryEvents::OnNewBall.Raise();
        EXPECT_EQ(rig->dressedAs, every ? rig->_playerStats : Teams::instance->_teams[0]->_players[0]);
        EXPECT_EQ(Shirt(show), Bytes(TeamKit::For(*Teams::instance->_teams[every ? 1 : 0]).shirt));
        engine::Destroy(show->gameObject());
        runner_.Step(1);
    }
}

} // namespace
