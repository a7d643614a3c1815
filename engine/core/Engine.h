#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Component;
class EngineSystem;
class GameObject;
class Scene;
class Transform;

// The frame loop and the object lifecycle. One engine is current at a time (the game's, or a
// test's); constructing one resets the clock and makes it current.
//
// Frame order: 1 input; 2 pending Starts; 3 zero or more fixed steps, each FixedUpdate, physics,
// contacts, routines waiting for the step, pending destroys (none at time scale 0); 4 Update;
// 5 routines and invokes; 6 LateUpdate; 7 render; 8 end-of-frame routines; 9 pending destroys,
// scene activation.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static Engine* Current();

    // Runs one frame that took `realDeltaSeconds` of real time.
    void Frame(double realDeltaSeconds);
    bool inFrame() const { return inFrame_; }

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    // The engine-owned system of type T, created (and added to the loop) on first use. Owned
    // systems outlive every scene object and are destroyed after the final teardown.
    template <class T>
    T& System() {
        for (auto& s : ownedSystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return *t;
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        ownedSystems_.push_back(std::move(owned));
        AddSystem(&ref);
        return ref;
    }
    template <class T>
    T* FindSystem() {
        for (auto& s : ownedSystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    RoutineScheduler& routines() { return scheduler_; }
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }

    // Collects objects and components created until the matching End: their Awake runs at the
    // end, then their OnEnable. Scene builds and Instantiate use it so authored fields are set
    // before Awake.
    void BeginConstruction();
    void EndConstruction();

    // Lifecycle plumbing used by GameObject and Component.
    GameObject* CreateObject(std::string name, Transform* parent);
    void Attached(Component* c);
    void Refresh(Component* c);
    void ActivationChanged(GameObject* root, bool wasActiveInHierarchy);
    // After a re-parent: the subtree joins its new parent's scene (or the persistent set), so no
    // load can leave a survivor under a freed parent or a freed child in a survivor's list.
    void ParentChanged(GameObject* child, bool wasActiveInHierarchy);
    void RequestDestroy(GameObject* o, float delay);
    void RequestDestroy(Component* c);
    void MakePersistent(GameObject* o);
    void RunPendingStarts();
    void ProcessDestroys();

    // Scene loading (SceneManager forwards here).
    void RequestLoad(int buildIndex);
    std::shared_ptr<AsyncOperation> RequestLoadAsync(int buildIndex);
    void ActivateScene(int buildIndex);
    bool unloading() const { return unloading_; }

    size_t updateCount() const { return update_.size(); }

private:
    class PhaseList {
    public:
        void Add(Component* c, uint32_t& index);
        void Remove(uint32_t index);
        void Compact(int which);
        size_t size() const { return items_.size(); }
        std::vector<Component*> items_;
        size_t holes_ = 0;
    };
    void RemoveFromPhases(Component* c);
    void Teardown(GameObject* o);
    void TeardownObjects(const std::vector<GameObject*>& objects);
    void TeardownComponent(Component* c);
    void DestroyNow(GameObject* o);
    bool NeedsTeardown(const std::vector<GameObject*>& objects) const;
    // Rounds of teardown for objects that teardown callbacks build while their parents die.
    static constexpr int kTeardownRounds = 16;
    void MoveToScene(GameObject* root, Scene* to);
    // Deletes objects whose teardown is done, unhooking them from parents that stay.
    void Delete(const std::vector<GameObject*>& objects, bool releaseFromScenes);
    void UnloadScene(Scene& scene);
    void UpdateAsyncLoads();
    void FixedStep();
    template <class F>
    void RunPhase(PhaseList& list, const char* callback, F&& call);
    template <class F>
    void ForEachSystem(F&& f);

    RoutineScheduler scheduler_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<EngineSystem*> systems_;
    std::vector<std::unique_ptr<EngineSystem>> ownedSystems_;
    PhaseList update_, fixed_, late_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<GameObject>> pendingDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<Component>> construction_;
    int constructionDepth_ = 0;
    bool inFrame_ = false;
    bool unloading_ = false;
    bool shuttingDown_ = false;
    int destroyPass_ = 0;  // inside ProcessDestroys: loads wait, the objects in hand must stay
    int pendingLoad_ = -1;
    int building_ = 0;         // scene builds under way
    int loadAfterBuild_ = -1;  // a load a build asked for outside a frame: runs when it is done
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
    double fixedAccumulator_ = 0;
    Engine* previous_ = nullptr;
};

} // namespace engine
