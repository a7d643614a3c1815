// One delivery per row: style × aim × side × swing. Each must pitch on the marker, bounce, and end
// with the outcome its path decides (the stumps reached first: bowled; the active wide marker
// reached untouched: wide; otherwise a dot ball).
#include <gtest/gtest.h>

#include <cstdio>

#include "DeliveryFixture.h"
#include "PathChecks.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/delivery/BowlingUiManager.h"

using namespace engine;
using namespace deliverytest;
using BT = PlayerStats::BowlerType;

namespace {

struct Aim {
    const char* name;
    float length, line;  // marker's local x and z
};
const Aim kAims[] = {{"off", -0.2f, -0.044f},  {"middle", -0.2f, 0.0f}, {"leg", -0.2f, 0.044f},
                     {"wide_off", -0.2f, -0.35f}, {"short", -0.45f, 0.0f}, {"full", -0.05f, 0.0f}};
const Bowling kStyles[] = {{BT::RF, 380, 30, 30}, {BT::RMF, 320, 15, 25}, {BT::ROS, 270, 6, 10}};
const char* kStyleNames[] = {"fast", "medium", "spin"};

struct Row {
    int style;
    int aim;
    BowlingUiManager::bowlingSide side;
    float swing;
};

std::string RowName(const Row& r) {
    std::string s = std::string(kStyleNames[r.style]) + "_" + kAims[r.aim].name + "_" +
                    (r.side == BowlingUiManager::bowlingSide::OTW ? "otw" : "rtw") + "_swing";
    s += r.swing < 0 ? "left" : r.swing > 0 ? "right" : "none";
    return s;
}

std::vector<Row> AllRows() {
    std::vector<Row> rows;
    for (int s = 0; s < 3; ++s)
        for (int a = 0; a < 6; ++a)
            for (auto side : {BowlingUiManager::bowlingSide::OTW, BowlingUiManager::bowlingSide::RTW})
                for (float sw : {-1.0f, 0.0f, 1.0f}) rows.push_back({s, a, side, sw});
    return rows;
}

Aabb BoxOf(const Ref<GameObject>& g) {
    auto* c = g->GetComponent<BoxCollider>();
    const Vec3 centre = c->WorldCenter();
    return {centre - c->size * 0.5f, centre + c->size * 0.5f};
}

// What the path says the delivery was, in the Parts' order: nothing intercepts here (no
// batsman), so the stumps first make it bowled; else the wide marker, reached untouched.
Outcome FromPath(const Result& r, const MatchField::Refs& f, float rad) {
    auto stumps = FirstReach(r.path, StumpsBox(), rad);
    auto wide = FirstReach(r.path, BoxOf(f.rightHanded.wideColliders), rad);
    auto cond = FirstReach(r.path, BoxOf(f.rightHanded.wideOnCondition), rad);
    auto off = FirstReach(r.path, BoxOf(f.rightHanded.offSide), rad);
    auto before = [](const std::optional<size_t>& a, const std::optional<size_t>& b) { return a && (!b || *a < *b); };
    if (before(stumps, wide) && before(stumps, cond)) return Outcome::Bowled;
    if (wide) return Outcome::Wide;
    if (cond && !before(off, cond)) return Outcome::Wide;
    return Outcome::Dot;
}

class DeliveryTable : public ::testing::TestWithParam<Row> {};

TEST_P(DeliveryTable, PitchesOnTheMarkerBouncesAndEndsAsItsPathSays) {
    const Row row = GetParam();
    DeliveryFixture fx;
    fx.SetBowler(kStyles[row.style]);
    if (fx.rig.ui->_bowlingside != row.side) fx.rig.ui->ToggleSide();
    const Aim& aim = kAims[row.aim];
    Result r = fx.Bowl(aim.length, aim.line, row.swing, 0.6f);

    ASSERT_TRUE(r.ended) << "the delivery never ended";
    ASSERT_TRUE(r.pitchedAt.has_value()) << "never touched the pitch";
    const float miss = math::HorizontalDistance(*r.pitchedAt, r.aimWorld);
    EXPECT_LT(miss, 0.3f) << "pitched at (" << r.pitchedAt->x << ", " << r.pitchedAt->z << "), aimed at ("
                          << r.aimWorld.x << ", " << r.aimWorld.z << ")";
    EXPECT_TRUE(r.record.hitByPitch);
    EXPECT_GT(r.heightAfterPitch, FieldGeometry::kBallRadius + 0.05f) << "no bounce";
    // The physics layer's trigger volumes carry a collision margin of up to 4 cm: a path that
    // grazes a volume within that margin may be decided either way.
    const Outcome exact = FromPath(r, fx.field, FieldGeometry::kBallRadius);
    const Outcome grazing = FromPath(r, fx.field, FieldGeometry::kBallRadius + 0.045f);
    EXPECT_TRUE(r.outcome == exact || r.outcome == grazing)
        << "ended " << Name(r.outcome) << "; its path says " << Name(exact) << " (grazing: " << Name(grazing) << ")";
    EXPECT_EQ(r.record._noBall, false);
    EXPECT_FALSE(PassesThrough(r.path, StumpsBox(), FieldGeometry::kBallRadius, 0.01f,
                               std::find(r.wicketHitAt.begin(), r.wicketHitAt.end(), true) - r.wicketHitAt.begin()))
        << "went through the stumps";
    std::printf("%-32s pitched %.2f m off the marker, %s\n", RowName(row).c_str(), miss, Name(r.outcome));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DeliveryTable, ::testing::ValuesIn(AllRows()),
                         [](const auto& info) { return RowName(info.param); });

} // namespace
