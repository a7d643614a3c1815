// Steering the aim marker as the player does: the stick's axes, read by the marker on the field
// the game builds, seen through the cameras the player bowls with.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DeliveryFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/delivery/Pointer.h"

using namespace engine;
using namespace deliverytest;

namespace {

constexpr Vec2 kScreen{1920, 1080};

Vec2 OnScreen(GameObject* cameraObject, const Vec3& world) {
    const Vec3 p = cameraObject->GetComponent<Camera>()->WorldToScreenPoint(world, kScreen);
    return {p.x, p.y};
}

// Holds the stick at (horizontal, vertical) for the given seconds, then lets go.
void Push(DeliveryFixture& f, float horizontal, float vertical, double seconds) {
    Input::SetVirtualAxis("Horizontal", horizontal);
    Input::SetVirtualAxis("Vertical", vertical);
    f.runner.RunFor(seconds);
    Input::SetVirtualAxis("Horizontal", 0);
    Input::SetVirtualAxis("Vertical", 0);
}

} // namespace

// Up sends the marker down the pitch and right to the right, in both bowling views; a short push
// (0.15 s) moves it a step a thumb can place, not across the whole pitch; and it stays where it
// was put for the next delivery.
TEST(Aim, TheStickSteersTheMarkerAsTheBowlerSeesThePitch) {
    struct Case {
        const char* push;
        float horizontal, vertical;
        Vec2 onScreen;  // the way the marker must move on screen
    };
    const std::vector<Case> cases = {
        {"up", 0, 1, {0, 1}}, {"down", 0, -1, {0, -1}}, {"right", 1, 0, {1, 0}}, {"left", -1, 0, {-1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.push);
        DeliveryFixture f;
        f.NewBall();
        Transform& marker = f.rig.aim->transform();
        const Vec3 localBefore = marker.localPosition();
        const Vec3 before = marker.position();
        Push(f, c.horizontal, c.vertical, 0.15);
        const Vec3 localAfter = marker.localPosition();
        const Vec3 after = marker.position();
        for (GameObject* cam : {f.field.broadcastCamera.Get(), f.field.bowlerEndCamera.Get()}) {
            const Vec2 moved = OnScreen(cam, after) - OnScreen(cam, before);
            ASSERT_GT(glm::length(moved), 1.0f) << cam->name;
            EXPECT_GT(glm::dot(moved / glm::length(moved), c.onScreen), 0.95f) << cam->name;
        }
        // Length runs 0.5 of the frame, line 0.7: a 0.15 s push is a step of some 5 to 15 percent.
        const float range = c.vertical != 0 ? 0.5f : 0.7f;
        const float step = c.vertical != 0 ? std::fabs(localAfter.x - localBefore.x) : std::fabs(localAfter.z - localBefore.z);
        EXPECT_GT(step / range, 0.05f);
        EXPECT_LT(step / range, 0.15f);
        // The next delivery starts where this one was aimed.
        f.NewBall();
        EXPECT_LT(glm::length(marker.localPosition() - localAfter), 1e-5f);
    }
}

// From the bowler's end a disk on the pitch is a sliver; the marker must stand out at a good
// length in the view the player bowls with: a few tens of pixels on a 1080-line screen.
TEST(Aim, TheMarkerIsBigEnoughToSeeAndSteer) {
    DeliveryFixture f;
    f.NewBall();
    GameObject* cam = f.field.broadcastCamera.Get();
    GameObject* look = f.rig.aim->gameObject()->transform().GetChild(0)->gameObject();
    GameObject* post = look->transform().GetChild(0)->gameObject();
    const Vec3 foot = look->transform().position();
    const Vec3 top = post->transform().position() * 2.0f - foot;
    const float tall = OnScreen(cam, top).y - OnScreen(cam, foot).y;
    const float radius = DeliveryRig::Settings{}.aimMarkerRadius;
    const float wide = OnScreen(cam, foot + Vec3(radius, 0, 0)).x - OnScreen(cam, foot - Vec3(radius, 0, 0)).x;
    EXPECT_GT(tall, 20.0f);
    EXPECT_GT(wide, 20.0f);
}
