// The match's participants hear the delivery's events only while they exist: one destroyed
// earlier in the same raise (its destruction still deferred to the end of the frame) is not
// called by that raise.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/AppController.h"
#include "game/events/DeliveryEvents.h"
#include "game/events/MatchState.h"
#include "game/fielding/Fielder.h"
#include "game/fielding/GoalKeeper.h"
#include "game/match/MatchScene.h"
#include "game/match/MatchSceneRig.h"

using namespace engine;

namespace {

// Runs one action from inside a frame's update, where destruction is deferred.
class InFrame : public Component {
public:
    std::function<void()> action;
    void Update() override {
        if (auto a = std::exchange(action, nullptr)) a();
    }
};

TEST(OwnedSubscriptions, AParticipantDestroyedEarlierInARaiseIsNotCalledByIt) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    Random::Seed(1);
    KeyValueStore::SetMain(KeyValueStore::InMemory());
    AppController::ResetToDefaults();
    MatchState::ResetStatics();
    MatchSceneRig::Options options;
    options.characters = false;
    MatchSceneRig::Install(options);
    MatchScene::Register();
    SceneManager::LoadScene(MatchScene::kBuildIndex);
    HeadlessRunner runner(engine, 1.0 / 60.0);
    runner.Step(2);
    auto& live = MatchSceneRig::Current();
    ASSERT_FALSE(live.fielding.fielders.empty());
    ASSERT_NE(live.fielding.keeper, nullptr);
    InFrame* frame = GameObject::Create("InFrame")->AddComponent<InFrame>();

    // A new ball puts each of them back at his place; destroyed first, they stay where they were.
    struct Case {
        const char* name;
        Component* participant;
    };
    const Case cases[] = {{"a fielder", live.fielding.fielders[0]}, {"the keeper", live.fielding.keeper}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* g = c.participant->gameObject();
        const Vec3 away{55, 0, 55};
        auto killer = DeliveryEvents::OnNewBall.Add([g, away] {
            g->transform().SetPosition(away);
            Destroy(g);
        });
        // Shown again, the participant subscribes anew and so hears the new ball after the killer.
        g->SetActive(false);
        g->SetActive(true);
        Vec3 seen{0, 0, 0};
        frame->action = [&] {
            DeliveryEvents::OnNewBall.Raise();
            seen = g->transform().position();
        };
        runner.Step(1);
        DeliveryEvents::OnNewBall.Remove(killer);
        EXPECT_EQ(seen, away) << "called after its destruction";
    }
    SceneManager::Unregister(MatchScene::kBuildIndex);
    KeyValueStore::SetMain(nullptr);
    Log::SetConsoleEnabled(true);
}

} // namespace
