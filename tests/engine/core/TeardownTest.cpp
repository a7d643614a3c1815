// Teardown under callbacks that build, detach, re-parent or load while objects are dying, and the
// lifecycle passes that an object leaves half-way by destroying or hiding itself.
#include "CoreFixture.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

int Count(const Journal& j, const std::string& what) { return int(std::count(j.begin(), j.end(), what)); }

// Does something to its own object while it dies.
struct DyingHook : Component {
    std::function<void(DyingHook&)> onDisable, onDestroy;
    void OnDisable() override {
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
};

struct SelfDestroyInAwake : Component {
    void Awake() override { Destroy(gameObject()); }
};

struct HidesOwnObjectOnEnable : Component {
    int enables = 0;
    void OnEnable() override {
        if (++enables == 1) gameObject()->SetActive(false);
    }
};

struct LoadsOnAwake : Component {
    static inline int target = -1;
    void Awake() override {
        if (target >= 0) SceneManager::LoadScene(target);
    }
};

struct LoadsOnDestroy : Component {
    static inline int target = -1;
    void OnDestroy() override {
        if (target >= 0) SceneManager::LoadScene(target);
    }
};

} // namespace

// Objects and components that a dying object's callbacks create under it are torn down with it
// (OnDisable, OnDestroy, out of every update list) before they are deleted.
TEST_F(CoreTest, WhatADyingObjectCreatesUnderItselfIsTornDownWithIt) {
    struct Case {
        const char* name;
        bool inDestroy;       // else in OnDisable
        bool addComponent;    // else a child object
        Journal expected;     // the newcomer's journal from its creation on
    } cases[] = {
        {"child created in OnDestroy", true, false, {"kid.Awake", "kid.OnEnable", "kid.OnDisable", "kid.OnDestroy"}},
        {"child created in OnDisable", false, false, {"kid.Awake", "kid.OnEnable", "kid.OnDisable", "kid.OnDestroy"}},
        {"component added in OnDestroy", true, true, {}},
        {"component added in OnDisable", false, true, {}},
    };
    for (auto& c : cases) {
        Journal kid;
        GameObject* g = GameObject::Create("Dying");
        auto* hook = g->AddComponent<DyingHook>();
        auto make = [&](DyingHook& h) {
            Recorder* r = c.addComponent
                              ? h.gameObject()->AddComponent<Recorder>(&kid, "kid")
                              : GameObject::Create("Kid", &h.transform())->AddComponent<Recorder>(&kid, "kid");
            r->logUpdates = true;
        };
        (c.inDestroy ? hook->onDestroy : hook->onDisable) = make;
        runner.Step();
        Destroy(g);
        runner.Step(3);
        EXPECT_EQ(kid, c.expected) << c.name;
        EXPECT_EQ(engine.activeScene().objectCount(), 0u) << c.name;
    }
}

// A child detached from its dying parent during the parent's OnDisable goes with the parent (it
// was part of the subtree when the destroy was asked for): torn down once, deleted, never left
// half-dead in the scene, and its OnDestroy does not run a second time at the next unload.
TEST_F(CoreTest, AChildDetachedByItsDyingParentGoesWithIt) {
    struct Case {
        const char* name;
        bool toAnotherParent;  // else to the root
    } cases[] = {{"detached to the root", false}, {"moved under a live object", true}};
    SceneManager::Register(4, {"Other", [] {}});
    for (auto& c : cases) {
        j.clear();
        GameObject* keeper = GameObject::Create("Keeper");
        GameObject* parent = GameObject::Create("Fielder");
        GameObject* child = GameObject::Create("Ball", &parent->transform());
        child->AddComponent<Recorder>(&j, "ball")->logUpdates = true;
        auto* hook = parent->AddComponent<DyingHook>();
        hook->onDisable = [&](DyingHook&) {
            child->transform().SetParent(c.toAnotherParent ? &keeper->transform() : nullptr);
        };
        Ref<GameObject> childRef = child;
        runner.Step();
        j.clear();
        Destroy(parent);
        runner.Step(2);
        EXPECT_FALSE(childRef) << c.name;
        EXPECT_EQ(keeper->transform().childCount(), 0) << c.name;
        EXPECT_EQ(j, (Journal{"ball.OnDisable", "ball.OnDestroy"})) << c.name;
        SceneManager::LoadScene(4);
        EXPECT_EQ(Count(j, "ball.OnDestroy"), 1) << c.name;
    }
    SceneManager::Unregister(4);
}

// A component whose destroy is pending when its scene unloads gets its OnDestroy exactly once.
TEST_F(CoreTest, OnDestroyRunsOnceForAComponentPendingAtUnload) {
    SceneManager::Register(4, {"Other", [] {}});
    Recorder* r = GameObject::Create("Crowd")->AddComponent<Recorder>(&j, "crowd");
    runner.Step();
    j.clear();
    Destroy(r);
    SceneManager::LoadScene(4);  // outside a frame: unloads now, before the destroy point
    runner.Step();
    EXPECT_EQ(j, (Journal{"crowd.OnDisable", "crowd.OnDestroy"}));
    SceneManager::Unregister(4);
}

// Re-parenting moves the child into its new parent's scene, so a load never leaves a survivor
// under a freed parent, or a freed child in a survivor's list.
TEST_F(CoreTest, ReparentingMovesTheChildIntoItsParentsScene) {
    SceneManager::Register(4, {"Other", [] {}});
    struct Case {
        const char* name;
        bool childPersistent;  // else the parent is
    } cases[] = {{"persistent object put under a scene object", true},
                 {"scene object put under a persistent object", false}};
    for (auto& c : cases) {
        GameObject* persistent = GameObject::Create("Manager");
        DontDestroyOnLoad(persistent);
        GameObject* local = GameObject::Create("Panel");
        GameObject* child = c.childPersistent ? persistent : local;
        GameObject* parent = c.childPersistent ? local : persistent;
        child->transform().SetParent(&parent->transform());
        EXPECT_EQ(child->scene(), parent->scene()) << c.name;
        Ref<GameObject> childRef = child, parentRef = parent;
        SceneManager::LoadScene(4);
        runner.Step();
        // Both live or both die, together.
        EXPECT_EQ(bool(childRef), bool(parentRef)) << c.name;
        EXPECT_EQ(bool(parentRef), !c.childPersistent) << c.name;
        if (parentRef) {
            EXPECT_EQ(parentRef->transform().childCount(), 1) << c.name;
            EXPECT_EQ(childRef->transform().parent(), &parentRef->transform()) << c.name;
            Destroy(parentRef.Get());
            runner.Step();
        }
    }
    SceneManager::Unregister(4);
}

// A load asked for from OnDestroy while a scene is being unloaded waits: the unload is never
// re-entered, and the load happens at the end of the next frame.
TEST_F(CoreTest, ALoadAskedForDuringAnUnloadIsDeferred) {
    int builtThree = 0;
    SceneManager::Register(2, {"A", [] { GameObject::Create("Leaver")->AddComponent<LoadsOnDestroy>(); }});
    SceneManager::Register(3, {"B", [&] { ++builtThree; }});
    SceneManager::Register(4, {"C", [] {}});
    struct Case {
        const char* name;
        bool insideFrame;
    } cases[] = {{"load outside a frame", false}, {"load from an invoke", true}};
    for (auto& c : cases) {
        builtThree = 0;
        LoadsOnDestroy::target = -1;
        SceneManager::LoadScene(2);
        LoadsOnDestroy::target = 3;
        if (c.insideFrame) {
            // Asked for from an invoke, the load of 4 runs at this frame's end, inside the frame.
            auto* loader = GameObject::Create("Loader")->AddComponent<Recorder>(&j);
            loader->Invoke([] { SceneManager::LoadScene(4); }, 0);
            runner.Step();
        } else {
            SceneManager::LoadScene(4);
        }
        LoadsOnDestroy::target = -1;
        EXPECT_EQ(SceneManager::ActiveSceneIndex(), 4) << c.name;
        EXPECT_EQ(builtThree, 0) << c.name;
        runner.Step();
        EXPECT_EQ(SceneManager::ActiveSceneIndex(), 3) << c.name;
        EXPECT_EQ(builtThree, 1) << c.name;
    }
    // A destroy carried out outside a frame (fixtures call ProcessDestroys directly): the load it
    // asks for waits too, so the unload never deletes the objects the destroy has in hand.
    LoadsOnDestroy::target = -1;
    SceneManager::LoadScene(2);
    builtThree = 0;
    LoadsOnDestroy::target = 3;
    Destroy(GameObject::Find("Leaver"));
    engine.ProcessDestroys();
    LoadsOnDestroy::target = -1;
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 2);
    EXPECT_EQ(GameObject::Find("Leaver"), nullptr);
    runner.Step();
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 3);
    EXPECT_EQ(builtThree, 1);
    // An engine going away never starts a load from its final teardown.
    {
        Engine local;
        SceneManager::LoadScene(2);
        LoadsOnDestroy::target = 3;
        builtThree = 0;
    }
    LoadsOnDestroy::target = -1;
    EXPECT_EQ(builtThree, 0);
    for (int i : {2, 3, 4}) SceneManager::Unregister(i);
}

// A load asked for while a scene is being built (by its build code, or by an Awake of the build's
// construction pass), outside a frame, runs once that build is whole: nothing the build creates
// after asking lives on in the next scene, and the next scene is built once.
TEST_F(CoreTest, ALoadAskedForInsideASceneBuildWaitsForTheBuildToFinish) {
    int builtNext = 0;
    bool fromAwake = false;
    SceneManager::Register(5, {"Asks", [&] {
                                   GameObject::Create("Before");
                                   if (fromAwake) GameObject::Create("Asker")->AddComponent<LoadsOnAwake>();
                                   else SceneManager::LoadScene(6);
                                   GameObject::Create("After");
                               }});
    SceneManager::Register(6, {"Next", [&] {
                                   ++builtNext;
                                   GameObject::Create("NextObject");
                               }});
    for (bool awake : {false, true}) {
        SCOPED_TRACE(awake ? "asked by an Awake" : "asked by the build");
        fromAwake = awake;
        LoadsOnAwake::target = 6;
        builtNext = 0;
        SceneManager::LoadScene(5);
        LoadsOnAwake::target = -1;
        EXPECT_EQ(SceneManager::ActiveSceneIndex(), 6);
        EXPECT_EQ(builtNext, 1);
        EXPECT_NE(GameObject::Find("NextObject"), nullptr);
        for (const char* left : {"Before", "After", "Asker"}) EXPECT_EQ(GameObject::Find(left), nullptr) << left;
        runner.Step();
        EXPECT_EQ(SceneManager::ActiveSceneIndex(), 6);
        EXPECT_EQ(builtNext, 1) << "loaded once";
    }
    for (int i : {5, 6}) SceneManager::Unregister(i);
}

// An object that destroys itself in Awake inside a construction pass: its other components are
// not woken. An object whose OnEnable hides it: the later components wait for the next showing.
TEST_F(CoreTest, AnObjectLeavingALifecyclePassStopsThePassForItsOtherComponents) {
    struct Case {
        const char* name;
        bool construction;
        bool selfDestroy;  // else hides itself in OnEnable
        Journal expected;
        Journal afterShowingAgain;
    } cases[] = {
        {"destroys itself in Awake, construction", true, true, {}, {}},
        {"hides itself in OnEnable, at first showing", false, false, {}, {"R.Awake", "R.OnEnable"}},
    };
    for (auto& c : cases) {
        j.clear();
        GameObject* g = nullptr;
        if (c.construction) {
            engine.BeginConstruction();
            g = GameObject::Create(c.name);
            if (c.selfDestroy) g->AddComponent<SelfDestroyInAwake>();
            g->AddComponent<Recorder>(&j);
            engine.EndConstruction();
        } else {
            g = GameObject::Create(c.name);
            g->SetActive(false);
            g->AddComponent<HidesOwnObjectOnEnable>();
            g->AddComponent<Recorder>(&j);
            g->SetActive(true);
        }
        Ref<GameObject> ref = g;
        EXPECT_EQ(j, c.expected) << c.name;
        runner.Step();
        if (ref) {
            ref->SetActive(true);
            EXPECT_EQ(j, c.afterShowingAgain) << c.name;
            Destroy(ref.Get());
        } else {
            EXPECT_EQ(j, c.afterShowingAgain) << c.name;
        }
        runner.Step();
    }
}
