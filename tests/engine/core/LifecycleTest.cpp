/*
 * Pins down when lifecycle callbacks run and what survives hiding, destruction, scene loads and
 * exceptions. A test builds objects, advances the loop with runner.Step or runner.RunFor, then
 * checks the journal j, which Recorder components write to, or the fields of small probe
 * components. Adding a component to an active object wakes and enables it at once, while Start and
 * the real removal of destroyed objects wait for a step. Static probe fields outlive a test, so
 * the tests that use them set them first.
 */
#include "CoreFixture.h"

#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <stdexcept>

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

struct Ball : Component {
    int speed = 0;
    void Awake() override { speed = 42; }
};

// Persistent registry: the first one wins; later copies destroy themselves in Awake.
struct Registry : Component {
    static inline Ref<Registry> instance;
    static inline int starts = 0, updates = 0, enables = 0;
    void Awake() override {
        if (instance && instance.Get() != this) {
            // Destroy only marks the object, so the return is needed: without it the duplicate
            // would go on to replace instance and make itself persistent.
            Destroy(gameObject());
            return;
        }
        instance = this;
        DontDestroyOnLoad(gameObject());
    }
    void OnEnable() override { ++enables; }
    void Start() override { ++starts; }
    void Update() override { ++updates; }
};

struct ClearsFlagOnEnable : Component {
    static inline bool flag = true;
    void OnEnable() override { flag = false; }
};

struct LongRoutine : Component {
    bool finished = false;
    Routine Run() {
        co_await WaitForSeconds(4.0f);
        finished = true;
    }
};

} // namespace

// Ball sets speed in Awake, so reading 42 right after the call, with no step in between, proves
// that Awake has already run.
TEST_F(CoreTest, InstantiateRunsAwakeBeforeReturning) {
    Prefabs::Register("Ball", [](GameObject& root) { root.AddComponent<Ball>(); });
    GameObject* g = Instantiate("Ball", Vec3(1, 2, 3));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->name, "Ball(Clone)");
    EXPECT_EQ(g->GetComponent<Ball>()->speed, 42);
    EXPECT_FLOAT_EQ(g->transform().position().y, 2.0f);
    EXPECT_EQ(Instantiate("NoSuchThing"), nullptr);
    EXPECT_TRUE(log.Contains("Instantiate: unknown prefab 'NoSuchThing'"));
}

TEST_F(CoreTest, HiddenObjectWakesAtFirstActivationAndStartsNextFrame) {
    // Holds back Awake while the panel is assembled. Without it AddComponent would wake the
    // Recorder at once, since the object is still active then, and the journal would not stay
    // empty.
    engine.BeginConstruction();
    GameObject* g = GameObject::Create("Panel");
    g->AddComponent<Recorder>(&j);
    g->SetActive(false);
    engine.EndConstruction();
    runner.Step(2);
    EXPECT_TRUE(j.empty());
    g->SetActive(true);
    EXPECT_EQ(j, (Journal{"R.Awake", "R.OnEnable"}));
    runner.Step();
    EXPECT_EQ(j, (Journal{"R.Awake", "R.OnEnable", "R.Start"}));
}

TEST_F(CoreTest, HidingAParentDisablesBelowAndStopsRoutines) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->transform());
    auto* rec = child->AddComponent<Recorder>(&j);
    auto* lr = child->AddComponent<LongRoutine>();
    lr->StartRoutine(lr->Run());
    runner.Step();
    j.clear();
    parent->SetActive(false);
    EXPECT_EQ(j, (Journal{"R.OnDisable"}));
    EXPECT_FALSE(rec->isActiveAndEnabled());
    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"R.OnDisable", "R.OnEnable"}));
    // 5 seconds outlast the 4 second wait, so a routine that had only been paused would have
    // finished by now.
    runner.RunFor(5);
    EXPECT_FALSE(lr->finished) << "deactivation stops the routine for good";
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(CoreTest, DisablingAComponentKeepsItsRoutinesRunning) {
    GameObject* g = GameObject::Create("Bowler");
    auto* lr = g->AddComponent<LongRoutine>();
    lr->StartRoutine(lr->Run());
    lr->SetEnabled(false);
    runner.RunFor(4.1);
    EXPECT_TRUE(lr->finished);
}

TEST_F(CoreTest, DestroyIsDeferredThenHandlesReadAbsent) {
    GameObject* g = GameObject::Create("Ball");
    g->AddComponent<Recorder>(&j);
    GameObject* child = GameObject::Create("Trail", &g->transform());
    Ref<GameObject> ref = g, childRef = child;
    Ref<Recorder> comp = g->GetComponent<Recorder>();
    runner.Step();
    j.clear();
    // Only queues the object. The Ref stays true until the next step, which runs OnDisable and
    // OnDestroy once despite the second call and takes the child along.
    Destroy(g);
    EXPECT_TRUE(ref) << "still present until the destroy point";
    Destroy(g);  // twice is harmless
    runner.Step();
    EXPECT_EQ(j, (Journal{"R.OnDisable", "R.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(comp);
    EXPECT_EQ(comp.Get(), nullptr);
}

TEST_F(CoreTest, DelayedDestroyAndComponentDestroy) {
    GameObject* g = GameObject::Create("CaughtBall");
    Ref<GameObject> ref = g;
    Destroy(g, 1.5f);
    // 1.4 seconds falls short of the 1.5 second delay; 0.2 more makes 1.6 and passes it.
    runner.RunFor(1.4);
    EXPECT_TRUE(ref);
    runner.RunFor(0.2);
    EXPECT_FALSE(ref);

    GameObject* h = GameObject::Create("Crowd");
    Ref<Recorder> rec = h->AddComponent<Recorder>(&j);
    Destroy(rec.Get());
    runner.Step();
    EXPECT_FALSE(rec);
    EXPECT_EQ(h->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(j.back(), "R.OnDestroy");
}

TEST_F(CoreTest, DuplicatePersistentObjectDiesInAwakeAndOriginalSurvivesLoads) {
    Registry::instance = nullptr;
    Registry::starts = Registry::updates = Registry::enables = 0;
    auto build = [] { GameObject::Create("Teams")->AddComponent<Registry>(); };
    SceneManager::Register(0, {"Splash", build});
    SceneManager::Register(1, {"Menu", build});
    SceneManager::LoadScene(0);
    runner.Step(3);
    Ref<Registry> original = Registry::instance;
    ASSERT_TRUE(original);
    SceneManager::LoadScene(1);
    runner.Step(3);
    EXPECT_EQ(Registry::instance, original);
    EXPECT_EQ(Registry::starts, 1);
    EXPECT_EQ(Registry::enables, 1) << "the duplicate never enables";
    // Three frames after each load give 3 + 3 = 6, all from the original. The counter is shared,
    // so an updated duplicate would push it higher.
    EXPECT_EQ(Registry::updates, 6);
    SceneManager::Unregister(0);
    SceneManager::Unregister(1);
}

TEST_F(CoreTest, OnEnableRunsInsideSetActive) {
    ClearsFlagOnEnable::flag = true;
    GameObject* g = GameObject::Create("WinTeamShow");
    g->SetActive(false);
    g->AddComponent<ClearsFlagOnEnable>();
    EXPECT_TRUE(ClearsFlagOnEnable::flag);
    g->SetActive(true);
    EXPECT_FALSE(ClearsFlagOnEnable::flag);
}

TEST_F(CoreTest, FrameOrderIsFixedThenUpdateThenLate) {
    // Matches the physics step to the runner's 1/60 second frame, so this one frame holds exactly
    // one FixedUpdate.
    Time::fixedDeltaTime = 1.0f / 60.0f;
    GameObject* g = GameObject::Create("A");
    auto* r = g->AddComponent<Recorder>(&j);
    r->logUpdates = true;
    runner.Step();
    EXPECT_EQ(j, (Journal{"R.Awake", "R.OnEnable", "R.Start", "R.FixedUpdate", "R.Update", "R.LateUpdate"}));
}

TEST_F(CoreTest, ReparentingKeepsOrDropsWorldPose) {
    GameObject* hand = GameObject::Create("Hand");
    hand->transform().SetPosition({1, 1, 0});
    hand->transform().SetRotation(math::Euler(0, 90, 0));
    struct Case {
        bool keepWorld;
        Vec3 expectWorld;
    } cases[] = {{true, {0, 0, 5}}, {false, {1 + 5, 1, 0}}};
    // With the world pose kept, the ball stays at (0, 0, 5). Otherwise that becomes its local
    // position: the hand's 90 degree turn about Y maps it to (5, 0, 0), and adding (1, 1, 0) gives
    // (6, 1, 0).
    for (auto c : cases) {
        GameObject* ball = GameObject::Create("Ball");
        ball->transform().SetPosition({0, 0, 5});
        ball->transform().SetParent(&hand->transform(), c.keepWorld);
        Vec3 p = ball->transform().position();
        EXPECT_NEAR(p.x, c.expectWorld.x, 1e-4) << c.keepWorld;
        EXPECT_NEAR(p.y, c.expectWorld.y, 1e-4);
        EXPECT_NEAR(p.z, c.expectWorld.z, 1e-4);
    }
    // A cycle is refused.
    hand->transform().SetParent(&hand->transform().children()[0]->gameObject()->transform());
    // children()[0] is a ball from the cases above, so accepting it as parent would make the hand
    // its own ancestor. The hand stays a root.
    EXPECT_EQ(hand->transform().parent(), nullptr);
    EXPECT_FALSE(log.Errors().empty());
}

TEST_F(CoreTest, ComponentLookupIncludesHiddenChildrenByDefault) {
    GameObject* stadium = GameObject::Create("Stadium");
    GameObject* stand = GameObject::Create("Stand", &stadium->transform());
    stand->SetActive(false);
    stand->AddComponent<Recorder>(&j);
    EXPECT_NE(stadium->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(stadium->GetComponentInChildren<Recorder>(false), nullptr);
    EXPECT_EQ(stadium->GetComponentsInChildren<Recorder>().size(), 1u);
    // The upward search starts at the object itself, so the stand finds its own Recorder, even
    // while hidden.
    EXPECT_EQ(stand->GetComponentInParent<Recorder>(), stand->GetComponent<Recorder>());
    EXPECT_EQ(stadium->transform().Find("Stand"), &stand->transform());
}

namespace {
// Throws from the one lifecycle callback it is told to.
struct ThrowsIn : Component {
    static inline std::string which;
    // which is a std::string, so == compares the text and not the pointers. An empty which matches
    // no callback.
    void Boom(const char* cb) {
        if (which == cb) throw std::runtime_error("boom");
    }
    void Awake() override { Boom("Awake"); }
    void OnEnable() override { Boom("OnEnable"); }
    void Start() override { Boom("Start"); }
    void Update() override { Boom("Update"); }
    void FixedUpdate() override { Boom("FixedUpdate"); }
    void LateUpdate() override { Boom("LateUpdate"); }
    void OnDisable() override { Boom("OnDisable"); }
    void OnDestroy() override { Boom("OnDestroy"); }
};
} // namespace

// A lifecycle callback that throws is logged with its object's name; the frame goes on, the
// other components keep their callbacks and the thrower's lifecycle continues.
TEST_F(CoreTest, ALifecycleCallbackThatThrowsIsLoggedAndTheFrameGoesOn) {
    for (const char* cb : {"Awake", "OnEnable", "Start", "Update", "FixedUpdate", "LateUpdate", "OnDisable", "OnDestroy"}) {
        log.Clear();
        j.clear();
        ThrowsIn::which = cb;
        GameObject* g = GameObject::Create("Thrower");
        g->AddComponent<ThrowsIn>();
        // Sits on the thrower's own object and is added after it, so its OnDestroy entry shows
        // that an exception does not cut off the remaining components. Other checks the same
        // across objects.
        g->AddComponent<Recorder>(&j, "same");
        auto* other = GameObject::Create("Other")->AddComponent<Recorder>(&j, "other");
        EXPECT_NO_THROW(runner.Step(2)) << cb;
        EXPECT_EQ(other->updates, 2) << cb;
        // Destroy itself only queues, so exceptions from OnDisable and OnDestroy can surface only
        // in the step that follows.
        EXPECT_NO_THROW(Destroy(g)) << cb;
        EXPECT_NO_THROW(runner.Step()) << cb;
        EXPECT_EQ(std::count(j.begin(), j.end(), "same.OnDestroy"), 1) << cb;
        EXPECT_EQ(other->updates, 3) << cb;
        const std::string line = std::string(cb) + " of 'Thrower' failed: boom";
        EXPECT_GE(log.Count(line), 1) << cb;
        Destroy(other->gameObject());
        runner.Step();
    }
    // Static, so a leftover name would make a ThrowsIn created later throw too.
    ThrowsIn::which.clear();
}
