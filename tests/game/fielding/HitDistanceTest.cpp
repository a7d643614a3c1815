/*
 * Launches a ball off the bat and follows the carry display frame by frame until a landing or a
 * catch ends the measurement. The tests write those ending facts into the ball's record
 * themselves, then check that the static distance stays put and the box is hidden.
 */
#include "FieldingFixture.h"

#include "engine/ui/Text.h"
#include "game/delivery/HitDistance.h"

using namespace fieldtest;

namespace {

class HitDistanceTest : public FieldingTest {
protected:
    // A ball leaving the bat at the striker's crease, with the carry display on it.
    HitDistance* Hit(Vec3 v) {
        Ball* b = MakeBall({0, 1, FieldGeometry::kStrikerCreaseZ}, v);
        b->_bathitpos = b->transform().position();
        auto* h = b->gameObject()->AddComponent<HitDistance>();
        label = GameObject::Create("Label")->AddComponent<Text>();
        box = GameObject::Create("Box");
        // Starting hidden means that an active box later on can only have been switched on during
        // the run.
        box->SetActive(false);
        h->sixDistanceText = label;
        h->_g = box;
        ball = b;
        return h;
    }
    Ball* ball = nullptr;
    Text* label = nullptr;
    GameObject* box = nullptr;
};

TEST_F(HitDistanceTest, ALongCarryIsShownInMetresAndStopsAtTheLanding) {
    HitDistance::distance = 0;
    HitDistance* h = Hit({0, 14, -24});
    bool shown = false;
    while (!ball->_balldata.hitbyGround && Time::time < 10) {
        runner.Step(1);
        shown = shown || box->activeSelf();
        // Landing is declared by height, just above a resting ball's centre; the ten-second cap
        // stops the loop if it never comes down.
        if (ball->transform().position().y <= 0.04f) ball->_balldata.hitbyGround = true;
    }
    runner.RunFor(0.2);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_FALSE(h->calculating);
    // About 2.85 s of flight at 24 m/s: some 68 m to the point a metre under the ball.
    EXPECT_GT(HitDistance::distance, 60);
    EXPECT_LT(HitDistance::distance, 75);
    // The cast drops the fraction, so 68.9 is shown as "68m".
    EXPECT_EQ(label->text, std::to_string(int(HitDistance::distance)) + "m");
}

TEST_F(HitDistanceTest, ACatchHalfASecondAfterTheHitNeverShowsTheLabelButKeepsTheCarry) {
    HitDistance::distance = 0;
    Hit({0, 8, -20});
    bool shown = false;
    const double start = Time::time;
    while (Time::time - start < 0.5) {
        runner.Step(1);
        shown = shown || box->activeSelf();
    }
    ball->_balldata.pickedUp = true;
    const float atCatch = HitDistance::distance;
    runner.RunFor(0.5);
    EXPECT_FALSE(shown);
    EXPECT_GT(atCatch, 5);
    // The ball is still flying after the catch flag, so exact equality proves that measuring has
    // stopped.
    EXPECT_EQ(HitDistance::distance, atCatch);
}

}  // namespace
