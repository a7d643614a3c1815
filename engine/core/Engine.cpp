#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;

template <class F>
void VisitSubtree(GameObject* g, F&& f) {
    f(g);
    // Copy: a callback may re-parent or create children.
    auto children = g->transform().children();
    for (Transform* c : children) VisitSubtree(c->gameObject(), f);
}

void CollectSubtree(GameObject* g, std::vector<GameObject*>& out) {
    out.push_back(g);
    for (Transform* c : g->transform().children()) CollectSubtree(c->gameObject(), out);
}

void LogCallbackFailure(const char* callback, const Component* c) {
    detail::LogCurrentException(std::string(callback) + " of '" + c->name() + "'");
}

// Runs one lifecycle callback of a component; what it throws is logged ("OnEnable of 'Ball'
// failed: ...") and the lifecycle goes on as if it had returned.
template <class F>
void Guarded(const char* callback, Component* c, F&& f) {
    try {
        f();
    } catch (...) {
        LogCallbackFailure(callback, c);
    }
}
} // namespace

// ---- phase lists -------------------------------------------------------------------------

void Engine::PhaseList::Add(Component* c, uint32_t& index) {
    index = static_cast<uint32_t>(items_.size());
    items_.push_back(c);
}

void Engine::PhaseList::Remove(uint32_t index) {
    if (index < items_.size() && items_[index]) {
        items_[index] = nullptr;
        ++holes_;
    }
}

void Engine::PhaseList::Compact(int which) {
    if (holes_ == 0 || holes_ * 4 < items_.size()) return;
    size_t w = 0;
    for (size_t r = 0; r < items_.size(); ++r) {
        if (!items_[r]) continue;
        items_[r]->phaseIndex_[which] = static_cast<uint32_t>(w);
        items_[w++] = items_[r];
    }
    items_.resize(w);
    holes_ = 0;
}

// Index loop: a hook may add a system (created on first use) while the loop runs.
template <class F>
void Engine::ForEachSystem(F&& f) {
    for (size_t i = 0; i < systems_.size(); ++i) f(systems_[i]);
}

// ---- construction ------------------------------------------------------------------------

Engine::Engine() : previous_(g_engine) {
    Time::Reset();
    active_ = std::make_unique<Scene>(-1, "Untitled");
    persistent_ = std::make_unique<Scene>(-2, "DontDestroyOnLoad");
    g_engine = this;
}

Engine::~Engine() {
    shuttingDown_ = true;  // teardown callbacks may ask for loads: none starts now
    unloading_ = true;
    UnloadScene(*active_);
    UnloadScene(*persistent_);
    active_.reset();
    persistent_.reset();
    scheduler_.StopEverything();
    systems_.clear();
    while (!ownedSystems_.empty()) ownedSystems_.pop_back();  // newest first
    if (g_engine == this) g_engine = previous_;
}

Engine& Engine::Get() {
    if (!g_engine) {
        // Engine services used before any engine exists (tools, static initialisers) get one.
        static Engine fallback;
        return fallback;
    }
    return *g_engine;
}

Engine* Engine::Current() { return g_engine; }

void Engine::AddSystem(EngineSystem* s) {
    if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}

void Engine::RemoveSystem(EngineSystem* s) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end());
}

void Engine::BeginConstruction() { ++constructionDepth_; }

void Engine::EndConstruction() {
    if (constructionDepth_ == 0) return;
    if (--constructionDepth_ > 0) return;
    auto batch = std::move(construction_);
    construction_.clear();
    for (auto& r : batch)
        if (Component* c = r.Get()) c->constructing_ = false;
    // Every Awake first, then every OnEnable, so authored cross-references are all in place.
    for (auto& r : batch) {
        Component* c = r.Get();
        // An object that destroyed itself in an earlier Awake of the batch wakes no further.
        if (!c || c->awoken_ || c->destroying_ || c->gameObject_->destroying() ||
            !c->gameObject_->activeInHierarchy())
            continue;
        c->awoken_ = true;
        Guarded("Awake", c, [c] { c->Awake(); });
    }
    for (auto& r : batch)
        if (Component* c = r.Get()) Refresh(c);
}

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* g = owned.get();
    Scene* scene = parent ? parent->gameObject()->scene() : active_.get();
    scene->Adopt(std::move(owned));
    if (parent) g->transform().SetParent(parent, false);
    return g;
}

void Engine::Attached(Component* c) {
    if (c->phases_ & kPhaseUpdate) update_.Add(c, c->phaseIndex_[0]);
    if (c->phases_ & kPhaseFixedUpdate) fixed_.Add(c, c->phaseIndex_[1]);
    if (c->phases_ & kPhaseLateUpdate) late_.Add(c, c->phaseIndex_[2]);
    if (constructionDepth_ > 0) {
        c->constructing_ = true;
        construction_.push_back(c);
        return;
    }
    if (c->gameObject_->activeInHierarchy() && !c->gameObject_->destroying()) {
        c->awoken_ = true;
        Guarded("Awake", c, [c] { c->Awake(); });
        Refresh(c);
    }
}

void Engine::RemoveFromPhases(Component* c) {
    if (c->phases_ & kPhaseUpdate) update_.Remove(c->phaseIndex_[0]);
    if (c->phases_ & kPhaseFixedUpdate) fixed_.Remove(c->phaseIndex_[1]);
    if (c->phases_ & kPhaseLateUpdate) late_.Remove(c->phaseIndex_[2]);
    c->phases_ = 0;
}

// Brings the component's OnEnable/OnDisable state in line with its flags.
void Engine::Refresh(Component* c) {
    if (!c->awoken_ || c->constructing_) return;
    GameObject* g = c->gameObject_;
    bool active = g->activeInHierarchy();
    bool pendingDestroy = c->destroying_ || g->destroying();
    bool should = c->enabled_ && active;
    if (!c->live_ && should && !pendingDestroy) {
        c->live_ = true;
        Guarded("OnEnable", c, [c] { c->OnEnable(); });
        if (!c->started_ && !c->startQueued_ && c->live_) {
            c->startQueued_ = true;
            pendingStarts_.push_back(c);
        }
    } else if (c->live_ && !should) {
        c->live_ = false;
        Guarded("OnDisable", c, [c] { c->OnDisable(); });
    }
}

void Engine::ActivationChanged(GameObject* root, bool wasActive) {
    bool nowActive = root->activeInHierarchy();
    if (wasActive == nowActive) return;
    // prev/now activity of each object follows its own flag below the root.
    struct Item {
        GameObject* g;
        bool prev;
    };
    std::vector<Item> items;
    std::function<void(GameObject*, bool)> collect = [&](GameObject* g, bool parentPrev) {
        bool prev = (g == root) ? wasActive : (parentPrev && g->activeSelf());
        items.push_back({g, prev});
        for (Transform* c : g->transform().children()) collect(c->gameObject(), prev);
    };
    collect(root, wasActive);
    for (auto& it : items) {
        GameObject* g = it.g;
        bool now = g->activeInHierarchy();
        if (it.prev == now) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            // A callback hid or showed the object again: that call brought the remaining
            // components in line with the new state; they wait for the next change.
            if (g->activeInHierarchy() != now) break;
            Component* c = g->components_[i].get();
            if (now && !c->awoken_ && !c->constructing_ && !c->destroying_ && !g->destroying_) {
                c->awoken_ = true;
                Guarded("Awake", c, [c] { c->Awake(); });
            }
            Refresh(c);
            if (!now) scheduler_.StopAllOf(c);
        }
    }
}

void Engine::ParentChanged(GameObject* child, bool wasActive) {
    Transform* parent = child->transform().parent();
    Scene* to = parent ? parent->gameObject()->scene() : nullptr;
    // A dying object stays in its scene and is deleted with it (unhooked from its new parent).
    if (to && to != child->scene() && !child->destroying_) MoveToScene(child, to);
    ActivationChanged(child, wasActive);
}

void Engine::MoveToScene(GameObject* root, Scene* to) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* g : subtree) {
        Scene* from = g->scene();
        if (!from || from == to) continue;
        if (auto owned = from->Release(g)) to->Adopt(std::move(owned));
    }
}

void Engine::RunPendingStarts() {
    // Starts may create objects whose Starts join the queue: loop until it is empty.
    while (!pendingStarts_.empty()) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (auto& r : batch) {
            Component* c = r.Get();
            if (!c) continue;
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            Guarded("Start", c, [c] { c->Start(); });
        }
    }
}

// ---- destruction -------------------------------------------------------------------------

void Engine::RequestDestroy(GameObject* o, float delay) {
    if (!o || o->destroying_) return;
    if (delay > 0) {
        delayedDestroys_.push_back({o, Time::time + delay});
        return;
    }
    // Marked at once: it receives no further OnEnable, Start, updates or contacts.
    VisitSubtree(o, [](GameObject* g) { g->destroying_ = true; });
    pendingDestroys_.push_back(o);
}

void Engine::RequestDestroy(Component* c) {
    if (!c || c->destroying_) return;
    c->destroying_ = true;
    pendingComponentDestroys_.push_back(c);
}

void Engine::TeardownComponent(Component* c) {
    if (c->tornDown_) return;  // OnDestroy runs once, whichever path gets here first
    c->tornDown_ = true;
    c->destroying_ = true;
    if (c->live_) {
        c->live_ = false;
        Guarded("OnDisable", c, [c] { c->OnDisable(); });
    }
    scheduler_.StopAllTouching(c, c);
    scheduler_.CancelInvokes(c);
    if (c->awoken_) Guarded("OnDestroy", c, [c] { c->OnDestroy(); });
    scheduler_.StopAllTouching(c, c);  // OnDestroy may not start routines that outlive the component
    RemoveFromPhases(c);
}

void Engine::Teardown(GameObject* o) {
    std::vector<GameObject*> subtree;
    CollectSubtree(o, subtree);
    TeardownObjects(subtree);
}

// Every OnDisable of the set first, then every OnDestroy.
void Engine::TeardownObjects(const std::vector<GameObject*>& objects) {
    std::vector<Ref<GameObject>> refs(objects.begin(), objects.end());
    for (auto& r : refs)
        if (GameObject* g = r.Get()) {
            g->destroying_ = true;
            for (size_t i = 0; i < g->components_.size(); ++i) {
                Component* c = g->components_[i].get();
                if (c->live_) {
                    c->live_ = false;
                    Guarded("OnDisable", c, [c] { c->OnDisable(); });
                }
            }
        }
    for (auto& r : refs)
        if (GameObject* g = r.Get()) {
            for (size_t i = 0; i < g->components_.size(); ++i) TeardownComponent(g->components_[i].get());
            scheduler_.StopAllTouching(g, nullptr);
        }
}



bool Engine::NeedsTeardown(const std::vector<GameObject*>& objects) const {
    for (GameObject* g : objects)
        for (auto& c : g->components_)
            if (!c->tornDown_) return true;
    return false;
}

void Engine::DestroyNow(GameObject* o) {
    std::vector<GameObject*> doomed;
    CollectSubtree(o, doomed);
    TeardownObjects(doomed);
    // The callbacks may have built under the dying objects (children, components) or put other
    // objects below them: those go too, torn down first. A child taken out of the subtree stays
    // doomed: it was marked when the destroy was asked for and has had its OnDestroy. Rounds are
    // capped so callbacks that keep building cannot hang the frame.
    std::unordered_set<GameObject*> known(doomed.begin(), doomed.end());
    for (int round = 0; round < kTeardownRounds; ++round) {
        std::vector<GameObject*> now;
        for (GameObject* g : doomed) CollectSubtree(g, now);
        for (GameObject* g : now)
            if (known.insert(g).second) {
                g->destroying_ = true;
                doomed.push_back(g);
            }
        if (!NeedsTeardown(doomed)) break;
        TeardownObjects(doomed);
    }
    Delete(doomed, true);
}

void Engine::Delete(const std::vector<GameObject*>& objects, bool release) {
    std::unordered_set<const GameObject*> going(objects.begin(), objects.end());
    for (GameObject* g : objects) {
        // Whatever the capped rounds left: out of every list, without further callbacks.
        for (auto& c : g->components_) {
            if (c->tornDown_) continue;
            if (c->awoken_ || c->live_)
                Log::Error("teardown of '" + g->name + "' gave up on callbacks that kept building");
            c->tornDown_ = c->destroying_ = true;
            c->live_ = false;
            scheduler_.StopAllTouching(c.get(), c.get());
            scheduler_.CancelInvokes(c.get());
            RemoveFromPhases(c.get());
        }
        scheduler_.StopAllTouching(g, nullptr);
        Transform& t = g->transform();
        if (t.parent_ && !going.count(t.parent_->gameObject())) {
            auto& siblings = t.parent_->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
        }
        for (Transform* c : t.children_)
            if (!going.count(c->gameObject())) c->parent_ = nullptr;  // stays, as a root
    }
    for (GameObject* g : objects) {
        g->transform().children_.clear();
        g->transform().parent_ = nullptr;
    }
    if (!release) return;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if (Scene* s = (*it)->scene()) s->Release(*it);  // the returned owner deletes it here
}

void Engine::ProcessDestroys() {
    ++destroyPass_;
    if (!delayedDestroys_.empty()) {
        for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
            if (!it->object) {
                it = delayedDestroys_.erase(it);
            } else if (Time::time >= it->due) {
                GameObject* g = it->object.Get();
                it = delayedDestroys_.erase(it);
                RequestDestroy(g, 0);
            } else {
                ++it;
            }
        }
    }
    while (!pendingDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        auto comps = std::move(pendingComponentDestroys_);
        pendingComponentDestroys_.clear();
        for (auto& r : comps) {
            Component* c = r.Get();
            if (!c) continue;
            TeardownComponent(c);
            GameObject* g = c->gameObject_;
            auto& list = g->components_;
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->get() == c) {
                    list.erase(it);
                    break;
                }
        }
        auto objs = std::move(pendingDestroys_);
        pendingDestroys_.clear();
        for (auto& r : objs)
            if (GameObject* g = r.Get()) DestroyNow(g);
    }
    --destroyPass_;
}

void Engine::MakePersistent(GameObject* o) {
    if (o->transform().parent()) {
        Log::Error("DontDestroyOnLoad only works for root objects: '" + o->name + "'");
        return;
    }
    if (o->scene() == persistent_.get()) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(o, subtree);
    for (GameObject* g : subtree) {
        Scene* from = g->scene();
        if (!from) continue;
        auto owned = from->Release(g);
        if (owned) persistent_->Adopt(std::move(owned));
    }
}

// ---- scenes ------------------------------------------------------------------------------

void Engine::UnloadScene(Scene& scene) {
    std::vector<GameObject*> all;
    for (GameObject* root : scene.RootObjects()) CollectSubtree(root, all);
    TeardownObjects(all);
    // Teardown callbacks may have created objects in the dying scene (or put objects under its
    // objects, which moves them into it): they are torn down too before anything is deleted.
    for (int round = 0; round < kTeardownRounds; ++round) {
        std::vector<GameObject*> now;
        for (auto& o : scene.objects_) now.push_back(o.get());
        if (!NeedsTeardown(now)) break;
        for (GameObject* g : now) g->destroying_ = true;
        TeardownObjects(now);
    }
    std::vector<GameObject*> going;
    for (auto& o : scene.objects_) going.push_back(o.get());
    Delete(going, false);
    auto objects = std::move(scene.objects_);  // deleted together, not one search each
    scene.objects_.clear();
    objects.clear();
    update_.Compact(0);
    fixed_.Compact(1);
    late_.Compact(2);
}

void Engine::ActivateScene(int buildIndex) {
    const SceneDefinition* def = SceneManager::Definition(buildIndex);
    if (!def) {
        Log::Error("LoadScene: no scene registered with build index " + std::to_string(buildIndex));
        return;
    }
    ForEachSystem([&](EngineSystem* s) { s->OnSceneUnloading(); });
    unloading_ = true;
    UnloadScene(*active_);
    unloading_ = false;
    pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(),
                                        [](const Ref<Component>& r) { return !r; }),
                         pendingStarts_.end());
    active_ = std::make_unique<Scene>(buildIndex, def->name);
    ++building_;
    BeginConstruction();
    if (def->build) def->build();
    EndConstruction();
    --building_;
    // A load the build asked for outside a frame runs now that the build is whole (inside a frame
    // it waits for the frame's end, as any other load does).
    if (building_ == 0 && loadAfterBuild_ >= 0) {
        const int next = loadAfterBuild_;
        loadAfterBuild_ = -1;
        ActivateScene(next);
    }
}

void Engine::RequestLoad(int buildIndex) {
    if (!SceneManager::IsRegistered(buildIndex)) {
        Log::Error("LoadScene: no scene registered with build index " + std::to_string(buildIndex));
        return;
    }
    if (shuttingDown_) return;
    // Inside a frame, or asked for by a teardown callback of an unload under way: at the end of
    // the (next) frame, never re-entering the unload. Asked for by a scene's build: once the
    // build is done, never inside it.
    if (inFrame_ || unloading_ || destroyPass_ > 0)
        pendingLoad_ = buildIndex;
    else if (building_ > 0)
        loadAfterBuild_ = buildIndex;
    else
        ActivateScene(buildIndex);
}

std::shared_ptr<AsyncOperation> Engine::RequestLoadAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneIndex = buildIndex;
    const SceneDefinition* def = SceneManager::Definition(buildIndex);
    if (!def) {
        Log::Error("LoadSceneAsync: no scene registered with build index " + std::to_string(buildIndex));
        op->isDone = true;
        return op;
    }
    op->steps = std::max(1, def->loadSteps);
    asyncLoads_.push_back(op);
    return op;
}

void Engine::UpdateAsyncLoads() {
    if (asyncLoads_.empty()) return;
    auto op = asyncLoads_.front();
    if (op->stepsDone < op->steps) {
        ++op->stepsDone;
        op->progress = 0.9f * float(op->stepsDone) / float(op->steps);
    }
    if (op->stepsDone >= op->steps && op->allowSceneActivation) {
        asyncLoads_.erase(asyncLoads_.begin());
        ActivateScene(op->sceneIndex);
        op->progress = 1.0f;
        op->isDone = true;
    }
}

// ---- frame loop --------------------------------------------------------------------------

// One per-frame callback over a phase list. The try sits outside the loop, so the normal path
// pays nothing per component; a callback that throws is logged and the loop resumes after it.
// Components added meanwhile wait for the next frame.
template <class F>
void Engine::RunPhase(PhaseList& list, const char* callback, F&& call) {
    auto& items = list.items_;
    const size_t n = items.size();
    size_t i = 0;
    for (;;) {
        try {
            for (; i < n; ++i) {
                Component* c = items[i];
                if (c && c->started_ && c->isActiveAndEnabled()) call(c);
            }
            return;
        } catch (...) {
            if (Component* c = items[i]) LogCallbackFailure(callback, c);
            ++i;
        }
    }
}

void Engine::FixedStep() {
    Time::inFixedStep = true;
    Time::deltaTime = Time::fixedDeltaTime;
    // The step's own time, the time it advances the world to: waits, invokes and delayed destroys
    // started in it measure from here. It never runs behind the previous frame's time.
    Time::time = Time::fixedTime + Time::fixedDeltaTime;
    RunPendingStarts();
    RunPhase(fixed_, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
    fixed_.Compact(1);
    ForEachSystem([&](EngineSystem* s) { s->PhysicsStep(Time::fixedDeltaTime); });
    ForEachSystem([&](EngineSystem* s) { s->PhysicsContacts(); });
    scheduler_.ResumeFixedStep();
    ProcessDestroys();
    Time::fixedTime += Time::fixedDeltaTime;
    Time::inFixedStep = false;
}

void Engine::Frame(double realDt) {
    inFrame_ = true;
    if (!(realDt >= 0)) realDt = 0;
    if (!std::isfinite(Time::timeScale) || Time::timeScale < 0) {
        Log::Error("time scale " + std::to_string(Time::timeScale) + " is not valid; using 0");
        Time::timeScale = 0;
    }
    ++Time::frameCount;
    Time::unscaledDeltaTime = static_cast<float>(realDt);
    Time::unscaledTime += realDt;
    Time::realtimeSinceStartup += realDt;
    const double clamped = std::min(realDt, double(Time::maximumDeltaTime));
    const double scaled = clamped * Time::timeScale;

    // 1. input
    ForEachSystem([&](EngineSystem* s) { s->SampleInput(); });
    // 2. starts
    RunPendingStarts();
    // 3. fixed steps, catching physics time up with the new game time
    const double frameTime = Time::time + scaled;
    if (Time::timeScale > 0 && Time::fixedDeltaTime > 0) {
        fixedAccumulator_ += scaled;
        const double step = Time::fixedDeltaTime;
        int guard = static_cast<int>(std::ceil(Time::maximumDeltaTime / step)) + 1;
        while (fixedAccumulator_ + 1e-9 >= step && guard-- > 0) {
            fixedAccumulator_ -= step;
            FixedStep();
        }
        if (guard <= 0) fixedAccumulator_ = 0;
    }
    Time::time = frameTime;
    Time::deltaTime = static_cast<float>(scaled);
    // 4. update
    RunPendingStarts();
    RunPhase(update_, "Update", [](Component* c) { c->Update(); });
    update_.Compact(0);
    // 5. routines, invokes, real-time continuations
    scheduler_.ResumeFramePhase();
    scheduler_.RunDueInvokes();
    scheduler_.RunDueRealtime();
    ForEachSystem([&](EngineSystem* s) { s->AfterUpdate(); });
    // 6. late update
    RunPhase(late_, "LateUpdate", [](Component* c) { c->LateUpdate(); });
    late_.Compact(2);
    ForEachSystem([&](EngineSystem* s) { s->AfterLateUpdate(); });
    // 7. render
    ForEachSystem([&](EngineSystem* s) { s->Render(); });
    // 8. end of frame
    scheduler_.ResumeEndOfFrame();
    // 9. destroys, scene activation
    ProcessDestroys();
    UpdateAsyncLoads();
    if (pendingLoad_ >= 0) {
        int idx = pendingLoad_;
        pendingLoad_ = -1;
        ActivateScene(idx);
    }
    ForEachSystem([&](EngineSystem* s) { s->EndFrame(); });
    inFrame_ = false;
}

} // namespace engine
