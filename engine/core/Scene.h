/*
 * Declares the owner of a scene's game objects, identified by build index and name. Ownership
 * passes in and out through the private Adopt and Release, which Engine reaches as a friend.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: owns its objects. The persistent scene holds DontDestroyOnLoad objects.
class Scene {
public:
    Scene(int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    size_t objectCount() const { return objects_.size(); }
    std::vector<GameObject*> RootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

private:
    friend class Engine;
    void Adopt(std::unique_ptr<GameObject> o);
    // Gives null when the object is not in this scene; otherwise the caller becomes its owner.
    std::unique_ptr<GameObject> Release(GameObject* o);

    int buildIndex_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

} // namespace engine
