#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

// Progress of an asynchronous scene load. While activation is held the progress rises to 0.9 and
// stops; once allowed, the scenes swap at the end of a frame and isDone becomes true.
struct AsyncOperation {
    int sceneIndex = -1;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
    int stepsDone = 0;
    int steps = 1;
};

struct SceneDefinition {
    std::string name;
    // Authors every object of the scene in code. Runs inside one construction pass: every Awake
    // runs after the whole scene is built, then every OnEnable, then Start before the first
    // update.
    std::function<void()> build;
    // Frames the background load takes before it can be activated (assets it warms up).
    int loadSteps = 4;
};

// Scenes by build index (0 splash, 1 menu, 2 match, 3 practice for the game). A load replaces the
// current scene; objects marked DontDestroyOnLoad, statics, in-memory assets, the store and the
// time scale survive it.
class SceneManager {
public:
    static void Register(int buildIndex, SceneDefinition definition);
    static void Unregister(int buildIndex);
    static bool IsRegistered(int buildIndex);
    static const SceneDefinition* Definition(int buildIndex);

    // Loads at the end of the current frame (at once when called outside a frame). Asked for from
    // a teardown callback while a scene is being unloaded, it waits for the end of the next frame
    // instead of re-entering the unload; asked for by a scene's build outside a frame, it runs
    // when that build is done; an engine being destroyed starts no load.
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static int ActiveSceneIndex();
    static std::string ActiveSceneName();
    // True while the old scene is being torn down by a load (OnDisable/OnDestroy running).
    static bool IsUnloading();

private:
    static std::map<int, SceneDefinition>& Registry();
};

} // namespace engine
