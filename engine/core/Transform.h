#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

// Position, rotation and scale of a game object relative to its parent. World values are derived
// from the parent chain on read; writes to world values are converted into the parent's frame.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    // Local pose.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return math::ToEuler(localRotation_); }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(math::Euler(e)); }
    // Puts back a local pose read from the three getters above, to the bit (SetLocalRotation
    // normalises, which can move a stored rotation by a rounding step).
    void RestoreLocalPose(const Vec3& position, const Quat& rotation, const Vec3& scale);

    // World pose.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return math::ToEuler(rotation()); }
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetEulerAngles(const Vec3& e) { SetRotation(math::Euler(e)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * math::Forward(); }
    Vec3 right() const { return rotation() * math::Right(); }
    Vec3 up() const { return rotation() * math::Up(); }

    // Local-to-world matrix (translation, rotation, scale of the whole chain).
    Mat4 localToWorldMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const;

    void Translate(const Vec3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space relativeTo = Space::Self);
    // Turns so forward points at the target (full 3D).
    void LookAt(const Vec3& target, const Vec3& worldUp = math::Up());
    // Turns about the vertical axis only, so forward points at the target in the ground plane.
    void FaceTowardsYaw(const Vec3& target);
    // Moves towards a point by at most maxDelta metres.
    void MoveTowards(const Vec3& target, float maxDelta);

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local pose is.
    // A null parent detaches to the root. Refuses (with an error line) to create a cycle. The
    // child and its subtree join the new parent's scene: a persistent object put under a scene
    // object goes with that scene at the next load, a scene object put under a persistent one
    // survives it. Detached to the root, an object stays in the scene it is in.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Direct child by exact name; a path "a/b" walks down.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    Transform* root();

    // Changes whenever this transform or any ancestor changes (and never returns to an earlier
    // value); physics uses it to notice teleports of kinematic bodies.
    uint64_t version() const;

private:
    friend class GameObject;
    friend class Engine;
    void Touch();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    uint64_t localVersion_ = 0;
};

} // namespace engine
