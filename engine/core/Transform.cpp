/*
 * Keeps a local pose per node and derives world values on demand by walking up the parent chain,
 * so a parent's change shows at the next read. World setters convert into the parent's space and
 * go through the local setters, which stamp the node; version() condenses the stamps of the chain
 * into one number. SetParent keeps parent_ and the children_ lists in step, then tells the owner.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// One stamp sequence for every transform: a change anywhere gets a stamp larger than all before,
// so the largest stamp along a parent chain moves forward on any change in it, re-parenting
// included.
uint64_t g_stamp = 0;
} // namespace

void Transform::Touch() { localVersion_ = ++g_stamp; }

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(const Quat& q) {
    // Renormalised on each write, so repeated products from Rotate do not let the length drift.
    localRotation_ = glm::normalize(q);
    Touch();
}
void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    Touch();
}

void Transform::RestoreLocalPose(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    // An unchanged pose keeps its stamp, so version() does not signal a move that never happened.
    if (position == localPosition_ && rotation == localRotation_ && scale == localScale_) return;
    localPosition_ = position;
    localRotation_ = rotation;
    localScale_ = scale;
    Touch();
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// Multiplies per axis and ignores the rotation between levels, so under a rotated, unevenly scaled
// parent it only approximates what the matrix does.
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quat& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

// Scale, then rotation, then offset: unrotated with scale 2 and position (1, 0, 0), local (3, 0,
// 0) becomes (7, 0, 0).
Vec3 Transform::TransformPoint(const Vec3& local) const {
    Vec3 p = localRotation_ * (local * localScale_) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    // The recursion undoes the outermost ancestor first; this node's offset, rotation and scale
    // follow, the reverse of TransformPoint.
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 unrotated = glm::inverse(localRotation_) * (p - localPosition_);
    // An axis scaled to 0 has no inverse and yields 0 instead of infinity or NaN.
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::Translate(const Vec3& delta, Space relativeTo) {
    // A Self delta is turned by the world rotation but not scaled, so its length stays in world
    // units.
    SetPosition(position() + (relativeTo == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vec3& e, Space relativeTo) {
    Quat q = math::Euler(e);
    // Multiplying on the right turns about the node's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 d = target - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(math::LookRotation(d, worldUp));
}

void Transform::FaceTowardsYaw(const Vec3& target) {
    Vec3 d = target - position();
    d.y = 0;
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(math::LookRotation(d, math::Up()));
}

void Transform::MoveTowards(const Vec3& target, float maxDelta) {
    SetPosition(math::MoveTowards(position(), target, maxDelta));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make the walks up the parent chain endless.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Error("SetParent refused: '" + (parent->owner_ ? parent->owner_->name : std::string()) +
                   "' is below '" + (owner_ ? owner_->name : std::string()) + "'");
        return;
    }
    // The world pose must be read before parent_ changes, since it is derived through the old
    // chain.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    bool wasActive = owner_ ? owner_->activeInHierarchy() : true;
    if (parent_) {
        auto& c = parent_->children_;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // Under a parent axis of scale 0 the world value is kept as the local one. Otherwise world
        // scale 4 under a parent of 2 gives local 2.
        auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : v; };
        SetLocalScale({safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)});
    }
    // Needed when the local pose is kept: no setter ran, yet the world pose may differ under the
    // new parent.
    Touch();
    if (owner_) owner_->OnParentChanged(wasActive);
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[i];
}

// Matches one name per level, in child order. If the rest of the path fails below one match, the
// search goes on with later siblings of the same name.
Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_ && c->owner_->name == head) {
            if (slash == std::string_view::npos) return c;
            if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

// A node counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Takes the largest stamp from here to the root, so a change in an ancestor raises it without
// touching the descendants.
uint64_t Transform::version() const {
    uint64_t v = localVersion_;
    for (const Transform* t = parent_; t; t = t->parent_) v = std::max(v, t->localVersion_);
    return v;
}

} // namespace engine
