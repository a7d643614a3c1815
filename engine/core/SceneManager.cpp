/*
 * Keeps scene definitions in a table by build index and passes load requests and active-scene
 * queries on to the engine.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

std::map<int, SceneDefinition>& SceneManager::Registry() {
    // Function-local, so the map is built on first use and is ready even for a Register call made
    // during static initialisation.
    static std::map<int, SceneDefinition> registry;
    return registry;
}

void SceneManager::Register(int buildIndex, SceneDefinition definition) {
    Registry()[buildIndex] = std::move(definition);
}
void SceneManager::Unregister(int buildIndex) { Registry().erase(buildIndex); }
bool SceneManager::IsRegistered(int buildIndex) { return Registry().count(buildIndex) > 0; }

const SceneDefinition* SceneManager::Definition(int buildIndex) {
    // The returned pointer goes stale once Unregister erases that index.
    auto it = Registry().find(buildIndex);
    return it == Registry().end() ? nullptr : &it->second;
}

void SceneManager::LoadScene(int buildIndex) { Engine::Get().RequestLoad(buildIndex); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return Engine::Get().RequestLoadAsync(buildIndex);
}

int SceneManager::ActiveSceneIndex() { return Engine::Get().activeScene().buildIndex(); }
std::string SceneManager::ActiveSceneName() { return Engine::Get().activeScene().name(); }
bool SceneManager::IsUnloading() {
    // Current may give null here, and then the answer is false.
    auto* e = Engine::Current();
    return e && e->unloading();
}

} // namespace engine
