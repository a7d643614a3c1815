#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Everything that hears about a collider's contacts: the components of its object, then those of
// its body's object when that is another one. Held as handles: a callback may destroy any of them.
std::vector<Ref<Component>> Receivers(Collider* c) {
    std::vector<Ref<Component>> out;
    GameObject* g = c->gameObject();
    if (!g) return out;
    for (auto& comp : g->components()) out.emplace_back(comp.get());
    if (Rigidbody* rb = c->attachedRigidbody(); rb && rb->gameObject() != g)
        for (auto& comp : rb->gameObject()->components()) out.emplace_back(comp.get());
    return out;
}

// Each receiver's callback is guarded: one that throws is logged and the others, and every later
// contact, are still delivered.
template <class F>
void ForEachReceiver(Collider* c, std::string_view what, F&& f) {
    for (auto& r : Receivers(c))
        if (Component* comp = r.Get(); comp && comp->isActiveAndEnabled()) CallGuarded(what, [&] { f(*comp); });
}

Collision MakeCollision(Collider* self, Collider* other, const Vec3& point, const Vec3& normalTowardsSelf,
                        const Vec3& selfVelocity, const Vec3& otherVelocity) {
    Collision c;
    c.collider = other;
    c.gameObject = other->gameObject();
    c.rigidbody = other->attachedRigidbody();
    c.thisCollider = self;
    c.point = point;
    c.normal = normalTowardsSelf;
    c.relativeVelocity = otherVelocity - selfVelocity;
    return c;
}

bool Unloading() {
    Engine* e = Engine::Current();
    return e && e->unloading();
}

} // namespace

void ContactTracker::AddTouch(ContactRecord r) {
    if (r.idA > r.idB) {
        std::swap(r.a, r.b);
        std::swap(r.idA, r.idB);
        std::swap(r.velocityA, r.velocityB);
        r.normal = -r.normal;
    }
    stepTouches_.push_back(r);
}

void ContactTracker::AddOverlap(Collider* trigger, uint32_t triggerId, Collider* other, uint32_t otherId) {
    ContactRecord r;
    r.a = trigger;
    r.idA = triggerId;
    r.b = other;
    r.idB = otherId;
    if (r.idA > r.idB) {
        std::swap(r.a, r.b);
        std::swap(r.idA, r.idB);
    }
    stepOverlaps_.push_back(r);
}

void ContactTracker::SortUnique(std::vector<ContactRecord>& v, Order& order) {
    bool same = v.size() == order.keys.size();
    for (size_t i = 0; same && i < v.size(); ++i) same = v[i].key() == order.keys[i];
    if (!same) {
        // Sorting keys with their places rather than the records themselves: the records are
        // large. The place breaks ties, so the first record of a pair comes first.
        order.keys.clear();
        order_.clear();
        for (size_t i = 0; i < v.size(); ++i) {
            order.keys.push_back(v[i].key());
            order_.emplace_back(v[i].key(), uint32_t(i));
        }
        std::sort(order_.begin(), order_.end());
        order.firsts.clear();
        for (size_t i = 0; i < order_.size(); ++i)
            if (i == 0 || order_[i].first != order_[i - 1].first) order.firsts.push_back(order_[i].second);
    }
    sorted_.clear();
    for (uint32_t i : order.firsts) sorted_.push_back(v[i]);
    v.swap(sorted_);
}

void ContactTracker::EndStep() {
    SortUnique(stepTouches_, touchOrder_);
    SortUnique(stepOverlaps_, overlapOrder_);

    // A solid pair stays touching through a short gap (a box rocking on landing, a rolling ball
    // skipping on a seam), so enter comes once per real meeting, not once per chatter.
    ++step_;
    std::vector<Pair>& touching = nextPairs_;
    touching.clear();
    size_t p = 0;
    for (const ContactRecord& r : stepTouches_) {
        while (p < touching_.size() && touching_[p].key < r.key()) {
            if (step_ - touching_[p].lastSeen <= kTouchGraceSteps) touching.push_back(touching_[p]);
            ++p;
        }
        if (p < touching_.size() && touching_[p].key == r.key()) {
            touching.push_back({r.key(), r.a, r.b, step_});
            ++p;
            continue;
        }
        touching.push_back({r.key(), r.a, r.b, step_});
        events_.push_back({Kind::CollisionEnter, r.key(), r.a, r.b, r});
    }
    for (; p < touching_.size(); ++p)
        if (step_ - touching_[p].lastSeen <= kTouchGraceSteps) touching.push_back(touching_[p]);
    touching_.swap(touching);

    std::vector<Pair>& overlapping = nextPairs_;
    overlapping.clear();
    size_t q = 0;
    for (const ContactRecord& r : stepOverlaps_) {
        overlapping.push_back({r.key(), r.a, r.b, step_});
        // Pairs of the last step that sort before this one and are gone: exits.
        while (q < overlapping_.size() && overlapping_[q].key < r.key()) {
            const Pair& gone = overlapping_[q++];
            events_.push_back({Kind::TriggerExit, gone.key, gone.a, gone.b, {}});
        }
        if (q < overlapping_.size() && overlapping_[q].key == r.key()) {
            ++q;
            continue;
        }
        events_.push_back({Kind::TriggerEnter, r.key(), r.a, r.b, r});
    }
    for (; q < overlapping_.size(); ++q)
        events_.push_back({Kind::TriggerExit, overlapping_[q].key, overlapping_[q].a, overlapping_[q].b, {}});
    overlapping_.swap(overlapping);

    stepTouches_.clear();
    stepOverlaps_.clear();
}

void ContactTracker::Dispatch() {
    if (dispatching_) return;
    dispatching_ = true;
    // Index loop: events ended by a callback are cancelled in place, and nothing is appended while
    // delivering (ended pairs are reported directly).
    for (next_ = 0; next_ < events_.size(); ) {
        Event e = events_[next_++];
        if (!e.cancelled) Deliver(e);
    }
    events_.clear();
    next_ = 0;
    dispatching_ = false;
}

void ContactTracker::Deliver(Event& e) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b || Unloading()) return;
    switch (e.kind) {
        case Kind::CollisionEnter: {
            const ContactRecord& d = e.data;
            Collision forA = MakeCollision(a, b, d.point, d.normal, d.velocityA, d.velocityB);
            ForEachReceiver(a, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(forA); });
            Collision forB = MakeCollision(b, a, d.point, -d.normal, d.velocityB, d.velocityA);
            ForEachReceiver(b, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(forB); });
            break;
        }
        case Kind::TriggerEnter:
            ForEachReceiver(a, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(*b); });
            ForEachReceiver(b, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(*a); });
            break;
        case Kind::TriggerExit:
            DeliverExitNow(a, b);
            break;
    }
}

void ContactTracker::DeliverExitNow(Collider* a, Collider* b) {
    if (Unloading()) return;
    Ref<Collider> ra(a), rb(b);
    ForEachReceiver(a, "OnTriggerExit", [&](Component& c) {
        if (Collider* other = rb.Get()) c.OnTriggerExit(*other);
    });
    if (!ra || !rb) return;
    ForEachReceiver(b, "OnTriggerExit", [&](Component& c) {
        if (Collider* other = ra.Get()) c.OnTriggerExit(*other);
    });
}

void ContactTracker::Forget(Collider* c, uint32_t id) {
    auto involves = [id](uint64_t key) { return uint32_t(key >> 32) == id || uint32_t(key) == id; };
    touching_.erase(std::remove_if(touching_.begin(), touching_.end(), [&](const Pair& p) { return involves(p.key); }),
                    touching_.end());
    std::vector<Pair> ended;
    for (auto it = overlapping_.begin(); it != overlapping_.end();) {
        if (involves(it->key)) {
            ended.push_back(*it);
            it = overlapping_.erase(it);
        } else {
            ++it;
        }
    }
    // Events of this step not delivered yet: an enter of an ended pair goes with it; exits queued
    // for other pairs of this collider are still due.
    for (const Pair& p : ended) {
        bool dropped = false;
        for (size_t i = next_; i < events_.size(); ++i) {
            Event& e = events_[i];
            if (!e.cancelled && e.key == p.key && e.kind == Kind::TriggerEnter) {
                e.cancelled = true;
                dropped = true;
            }
        }
        if (!dropped) DeliverExitNow(p.a, p.b);
    }
    // Enter events of solid pairs still go out: the hit happened. Nothing else refers to c.
}

} // namespace engine
