// Many volumes over a field of many small colliders: every volume hears exactly the colliders
// it overlaps, step after step (answers remembered for still pairs must stay each pair's own),
// and again after the volumes move.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "PhysicsTestUtil.h"

using namespace phystest;

namespace {

constexpr float kRadius = 0.05f;
constexpr Vec3 kVolumeSize{0.9f, 0.4f, 0.9f};

// Does a sphere at `c` overlap the volume at `at`, turned `yaw` degrees? -1 when too close to
// call (the test leaves such spheres out).
int Expected(const Vec3& c, const Vec3& at, float yaw) {
    const Vec3 local = glm::inverse(math::Euler(0, yaw, 0)) * (c - at);
    const Vec3 h = kVolumeSize * 0.5f;
    const Vec3 q = glm::clamp(local, -h, h);
    const float d = glm::length(q - local);
    const bool inside = local == q;
    if (inside) {
        const float depth = std::min({h.x - std::abs(local.x), h.y - std::abs(local.y), h.z - std::abs(local.z)});
        return depth < 0.005f ? -1 : 1;
    }
    if (std::abs(d - kRadius) < 0.005f) return -1;
    return d < kRadius ? 1 : 0;
}

struct Volume {
    GameObject* object;
    ContactProbe* probe;
    Vec3 at;
    float yaw;
};

TEST(ManyTriggers, EachVolumeHearsExactlyTheCollidersItOverlaps) {
    World w;
    std::vector<Vec3> grid;
    for (int i = 0; i < 20; ++i)
        for (int k = 0; k < 20; ++k) grid.push_back({-2.0f + 0.2f * i + 0.013f * (k % 3), 0.5f, -2.0f + 0.2f * k + 0.007f * (i % 5)});
    std::vector<Volume> volumes;
    uint32_t lcg = 12345;
    auto next = [&lcg] {
        lcg = lcg * 1664525u + 1013904223u;
        return float(lcg >> 8) / float(1u << 24);
    };
    for (int v = 0; v < 12; ++v) {
        const Vec3 at{-1.5f + 3.0f * next(), 0.5f + 0.1f * (next() - 0.5f), -1.5f + 3.0f * next()};
        volumes.push_back({nullptr, nullptr, at, 15.0f * float(v)});
    }
    // Spheres no volume is sure about now or after the move are left out.
    const Vec3 move{0.37f, 0, 0.11f};
    std::vector<Vec3> kept;
    for (const Vec3& c : grid) {
        bool clear = true;
        for (const Volume& v : volumes) clear = clear && Expected(c, v.at, v.yaw) >= 0 && Expected(c, v.at + move, v.yaw) >= 0;
        if (clear) kept.push_back(c);
    }
    ASSERT_GT(kept.size(), 350u);
    for (size_t i = 0; i < kept.size(); ++i) {
        GameObject* g = GameObject::Create("S" + std::to_string(i));
        g->transform().SetPosition(kept[i]);
        g->AddComponent<SphereCollider>()->radius = kRadius;
    }
    for (Volume& v : volumes) {
        v.object = Box("Volume", v.at, kVolumeSize, true);
        v.object->transform().SetRotation(math::Euler(0, v.yaw, 0));
        v.probe = v.object->AddComponent<ContactProbe>();
    }
    auto expectedCount = [&](const Volume& v, const Vec3& at) {
        int n = 0;
        for (const Vec3& c : kept) n += Expected(c, at, v.yaw);
        return n;
    };
    int total = 0;
    w.Step(5);
    for (const Volume& v : volumes) {
        const int want = expectedCount(v, v.at);
        total += want;
        EXPECT_EQ(int(v.probe->enters.size()), want) << "volume turned " << v.yaw;
        EXPECT_TRUE(v.probe->exits.empty());
        // Each collider heard once, however many steps the pair stays.
        EXPECT_EQ(std::set<std::string>(v.probe->enters.begin(), v.probe->enters.end()).size(), v.probe->enters.size());
    }
    ASSERT_GT(total, 100) << "the volumes must cover many colliders";

    for (Volume& v : volumes) v.object->transform().SetPosition(v.at + move);
    w.Step(5);
    for (const Volume& v : volumes) {
        const int now = int(v.probe->enters.size()) - int(v.probe->exits.size());
        EXPECT_EQ(now, expectedCount(v, v.at + move)) << "volume turned " << v.yaw << " after the move";
    }
}

} // namespace
