/*
 * Poses a humanoid rig by formula. MotionForState turns a state name into a RigMotion, and
 * Evaluate turns that motion and a phase into bone angles in degrees, building a new RigPose on
 * each call so that no pose depends on the one before. Joint and Parent describe the rest
 * skeleton; the constructor packs them into arrays indexed by RigBone, and Shared hands out one
 * const instance. In the angles used here, negative x swings an arm or thigh forward and positive
 * x bends a knee.
 */
#include "game/figures/HumanoidMotions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>

using engine::RigPose;
using engine::Vec3;

namespace {

constexpr float kTau = 6.2831853f;

Vec3& E(RigPose& p, RigBone b) { return p.euler[static_cast<int>(b)]; }

// Smooth 0→1 between a and b.
float Ramp(float t, float a, float b) {
    // b must be greater than a, since the span divides. The clamp holds 0 before a and 1 after b,
    // and the curve is flat at both ends, so phases join without a jerk. Ramp(0.15, 0, 0.3) has k
    // = 0.5 and returns 0.25 * 2 = 0.5.
    const float k = std::clamp((t - a) / (b - a), 0.0f, 1.0f);
    return k * k * (3.0f - 2.0f * k);
}

// t counts whole cycles and may pass 1, since it is used only inside sines and cosines; stride is
// the thigh's peak angle. Each arm swings against the leg on its own side: at t = 0.25 with stride
// 40 the left thigh is at -40 and the left arm at +36.
void RunCycle(RigPose& p, float t, float stride) {
    const float s = std::sin(t * kTau);
    E(p, RigBone::ThighL).x = -stride * s;
    E(p, RigBone::ThighR).x = stride * s;
    // 1.6 is about a quarter turn in radians, so a knee bends while its thigh swings forward and
    // is straight on the way back. The max stops it from bending the wrong way.
    E(p, RigBone::ShinL).x = stride * 1.1f * std::max(0.0f, std::sin(t * kTau + 1.6f));
    E(p, RigBone::ShinR).x = stride * 1.1f * std::max(0.0f, -std::sin(t * kTau + 1.6f));
    E(p, RigBone::UpperArmL).x = stride * 0.9f * s;
    E(p, RigBone::UpperArmR).x = -stride * 0.9f * s;
    E(p, RigBone::ForeArmL).x = -50.0f;
    E(p, RigBone::ForeArmR).x = -50.0f;
    E(p, RigBone::Chest).x = stride * 0.25f;
    // The body rises twice a cycle, as the legs pass each other: about 0.046 at stride 40 and
    // 0.025 at 22.
    p.rootOffset.y = 0.04f * std::abs(std::cos(t * kTau)) * stride / 35.0f;
}

} // namespace

// Matches parts of the name without regard to case. The first hit wins, so the order of the tests
// is part of the result: "Keeper_Throw" gives Throw and "Keeper_Catch" gives Keep. A name with no
// match gives Idle.
RigMotion HumanoidMotions::MotionForState(std::string_view name) {
    std::string s(name);
    // std::tolower is undefined for negative values, hence the unsigned char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto has = [&](const char* k) { return s.find(k) != std::string::npos; };
    // Signals first: "Signal_NoBall" is no bowling and "Signal_NotOut" no running.
    if (has("signal")) {
        if (has("six")) return RigMotion::SignalSix;
        if (has("four")) return RigMotion::SignalFour;
        // Must come before "out", which "notout" contains.
        if (has("notout")) return RigMotion::SignalNotOut;
        if (has("out")) return RigMotion::SignalOut;
        if (has("noball")) return RigMotion::SignalNoBall;
        if (has("wide")) return RigMotion::SignalWide;
        return RigMotion::Idle;
    }
    if (has("tosscoin") || has("flick")) return RigMotion::TossCoin;
    if (has("disap") || has("dejected")) return RigMotion::Disappointed;
    if (has("lift")) return RigMotion::LiftCup;
    if (has("dance")) return RigMotion::Dance;
    if (has("celebr") || has("win") || has("cheer") || has("appeal")) return RigMotion::Celebrate;
    // "runup" has to be caught here, before the plain "run" test below would take it.
    if (has("bowl") || has("deliver") || has("runup")) return RigMotion::Bowl;
    if (has("throw")) return RigMotion::Throw;
    if (has("shot") || has("swing") || has("hit") || has("drive") || has("loft") || has("defend") || has("pull") ||
        has("cut") || has("sweep"))
        return RigMotion::BatSwing;
    if (has("stance") || has("guard") || has("ready")) return RigMotion::Stance;
    if (has("keep")) return RigMotion::Keep;
    if (has("run") || has("chase") || has("sprint") || has("move")) return RigMotion::Run;
    if (has("walk")) return RigMotion::Walk;
    if (has("field") || has("catch") || has("pick")) return RigMotion::Field;
    return RigMotion::Idle;
}

// t = 1 is one full play of a motion. loop keeps the fraction, so 2.3 becomes 0.3, and suits
// repeating motions; once stops at 1, so a one-shot motion holds its last pose. Bones that a case
// does not set keep the RigPose default.
RigPose HumanoidMotions::Evaluate(RigMotion motion, float t) {
    RigPose p;
    const float loop = t - std::floor(t);
    const float once = std::clamp(t, 0.0f, 1.0f);
    switch (motion) {
    case RigMotion::Idle: {
        const float s = std::sin(loop * kTau);
        E(p, RigBone::UpperArmL).z = -6.0f - 2.0f * s;
        E(p, RigBone::UpperArmR).z = 6.0f + 2.0f * s;
        E(p, RigBone::Chest).x = 1.5f * s;
        break;
    }
    case RigMotion::Walk: RunCycle(p, loop, 22.0f); break;
    case RigMotion::Run: RunCycle(p, loop, 40.0f); break;
    case RigMotion::Stance: {
        // Side-on guard: knees flexed, leaning over the bat held down by the back foot.
        E(p, RigBone::ThighL).x = -18.0f;
        E(p, RigBone::ThighR).x = -18.0f;
        E(p, RigBone::ShinL).x = 30.0f;
        E(p, RigBone::ShinR).x = 30.0f;
        E(p, RigBone::Chest).x = 22.0f;
        E(p, RigBone::UpperArmL).x = -35.0f;
        E(p, RigBone::UpperArmL).z = 25.0f;
        E(p, RigBone::UpperArmR).x = -35.0f;
        E(p, RigBone::UpperArmR).z = -10.0f;
        E(p, RigBone::ForeArmL).x = -20.0f;
        E(p, RigBone::ForeArmR).x = -20.0f;
        E(p, RigBone::Bat).x = 25.0f;
        p.rootOffset.y = -0.05f;
        break;
    }
    case RigMotion::BatSwing: {
        // Back-lift, then the downswing through the line of the ball and a high follow-through.
        const float lift = Ramp(once, 0.0f, 0.3f), swing = Ramp(once, 0.3f, 0.6f), follow = Ramp(once, 0.6f, 0.9f);
        // The arms start at the -35 of Stance, go back to 90 by 0.3, come down to -100 by 0.6 and
        // finish at -140 by 0.9. The ramps add up, so changing one amount shifts every later
        // position.
        const float arm = -35.0f + 125.0f * lift - 190.0f * swing - 40.0f * follow;
        E(p, RigBone::UpperArmL).x = arm;
        E(p, RigBone::UpperArmR).x = arm;
        E(p, RigBone::UpperArmL).z = 25.0f;
        E(p, RigBone::ForeArmL).x = -20.0f;
        E(p, RigBone::ForeArmR).x = -20.0f - 30.0f * swing;
        E(p, RigBone::Chest).y = -25.0f * lift + 70.0f * swing + 20.0f * follow;
        E(p, RigBone::Chest).x = 22.0f - 10.0f * follow;
        E(p, RigBone::ThighL).x = -18.0f - 22.0f * swing;
        E(p, RigBone::ShinL).x = 30.0f;
        E(p, RigBone::ThighR).x = -18.0f + 10.0f * swing;
        E(p, RigBone::ShinR).x = 30.0f + 10.0f * swing;
        E(p, RigBone::Bat).x = 25.0f + 35.0f * lift - 40.0f * swing;
        break;
    }
    case RigMotion::Bowl: {
        // Run-up for the first half, then the delivery stride with the bowling arm over the top.
        if (once < 0.5f) {
            // The factor 4 fits two whole run cycles into the first half, so the thighs are back
            // at 0 when the delivery takes over.
            RunCycle(p, once * 4.0f, 38.0f);
            break;
        }
        const float k = (once - 0.5f) / 0.5f;
        const float gather = Ramp(k, 0.0f, 0.25f), whirl = Ramp(k, 0.2f, 0.7f), finish = Ramp(k, 0.65f, 1.0f);
        // The arm is first drawn back towards +30, then goes through a full turn. -360 ends in the
        // same position as 0, arm hanging, and the (1 - whirl) factor removes the draw-back by
        // then.
        E(p, RigBone::UpperArmR).x = -360.0f * whirl + 30.0f * gather * (1.0f - whirl);
        // The front arm reaches up to about -170, is pulled down past the body, and settles at
        // -170 + 200 * 0.7 = -30.
        E(p, RigBone::UpperArmL).x = -170.0f * gather + 200.0f * whirl * (1.0f - finish * 0.3f);
        E(p, RigBone::Chest).x = -15.0f * gather + 45.0f * whirl;
        E(p, RigBone::Chest).y = -40.0f * gather * (1.0f - whirl) + 25.0f * whirl;
        E(p, RigBone::ThighL).x = -45.0f * gather;
        E(p, RigBone::ShinL).x = 10.0f;
        E(p, RigBone::ThighR).x = 25.0f * gather - 50.0f * finish;
        E(p, RigBone::ShinR).x = 40.0f * gather;
        break;
    }
    case RigMotion::Throw: {
        const float wind = Ramp(once, 0.0f, 0.4f), release = Ramp(once, 0.4f, 0.65f);
        // Wound back to 150 by 0.4, then whipped through to 150 - 240 = -90 by 0.65 and held
        // there, while the elbow below straightens from its -70 bend.
        E(p, RigBone::UpperArmR).x = 150.0f * wind - 240.0f * release;
        E(p, RigBone::UpperArmR).z = -20.0f * wind;
        E(p, RigBone::ForeArmR).x = -70.0f * wind * (1.0f - release);
        E(p, RigBone::UpperArmL).x = -80.0f * wind * (1.0f - release * 0.5f);
        E(p, RigBone::Chest).y = -35.0f * wind + 60.0f * release;
        E(p, RigBone::Chest).x = 25.0f * release;
        E(p, RigBone::ThighL).x = -30.0f * wind;
        E(p, RigBone::ShinL).x = 15.0f * wind;
        break;
    }
    case RigMotion::Celebrate: {
        // Both arms up and waving, small jumps.
        const float s = std::sin(loop * kTau * 2.0f);
        E(p, RigBone::UpperArmL).x = -170.0f;
        E(p, RigBone::UpperArmR).x = -170.0f;
        E(p, RigBone::UpperArmL).z = 15.0f * s;
        E(p, RigBone::UpperArmR).z = -15.0f * s;
        E(p, RigBone::ForeArmL).x = -15.0f;
        E(p, RigBone::ForeArmR).x = -15.0f;
        // Two jumps a loop. The knees use the cosine of the same angle, so they are bent 25 on the
        // ground and straight at the top of the jump.
        p.rootOffset.y = 0.25f * std::abs(std::sin(loop * kTau));
        E(p, RigBone::ShinL).x = 25.0f * std::abs(std::cos(loop * kTau));
        E(p, RigBone::ShinR).x = 25.0f * std::abs(std::cos(loop * kTau));
        break;
    }
    case RigMotion::Keep: {
        E(p, RigBone::ThighL).x = -85.0f;
        E(p, RigBone::ThighR).x = -85.0f;
        E(p, RigBone::ThighL).z = 20.0f;
        E(p, RigBone::ThighR).z = -20.0f;
        E(p, RigBone::ShinL).x = 110.0f;
        E(p, RigBone::ShinR).x = 110.0f;
        E(p, RigBone::Chest).x = 30.0f;
        E(p, RigBone::UpperArmL).x = -60.0f;
        E(p, RigBone::UpperArmR).x = -60.0f;
        E(p, RigBone::ForeArmL).x = -20.0f;
        E(p, RigBone::ForeArmR).x = -20.0f;
        // The thighs lie almost level here, so the body has to come down by nearly their length
        // (0.93 - 0.5 = 0.43 in Joint) or the feet would hang in the air.
        p.rootOffset.y = -0.38f;
        break;
    }
    case RigMotion::SignalSix: {
        // Both arms straight up.
        const float up = Ramp(once, 0.0f, 0.06f);
        E(p, RigBone::UpperArmL).x = -175.0f * up;
        E(p, RigBone::UpperArmR).x = -175.0f * up;
        E(p, RigBone::UpperArmL).z = 8.0f * up;
        E(p, RigBone::UpperArmR).z = -8.0f * up;
        break;
    }
    case RigMotion::SignalFour: {
        // The right arm held out in front, waved from side to side across the chest.
        const float up = Ramp(once, 0.0f, 0.05f);
        E(p, RigBone::UpperArmR).x = -90.0f * up;
        // Four waves of 45 degrees to each side; the first peak is at once = 1/16, when the arm is
        // already fully raised. The sine is back at 0 at the end, so the held arm points straight
        // ahead.
        E(p, RigBone::UpperArmR).y = up * 45.0f * std::sin(once * kTau * 4.0f);
        E(p, RigBone::UpperArmL).z = -6.0f;
        break;
    }
    case RigMotion::SignalOut: {
        // The finger: the right arm raised high in front.
        const float up = Ramp(once, 0.0f, 0.06f);
        E(p, RigBone::UpperArmR).x = -155.0f * up;
        E(p, RigBone::UpperArmL).z = -6.0f;
        E(p, RigBone::Head).x = -5.0f * up;
        break;
    }
    case RigMotion::SignalNotOut: {
        // A shake of the head, hands together in front.
        const float shake = 1.0f - Ramp(once, 0.35f, 0.5f);
        E(p, RigBone::Head).y = 22.0f * shake * std::sin(once * kTau * 5.0f);
        E(p, RigBone::UpperArmL).x = -25.0f;
        E(p, RigBone::UpperArmR).x = -25.0f;
        E(p, RigBone::UpperArmL).z = 18.0f;
        E(p, RigBone::UpperArmR).z = -18.0f;
        E(p, RigBone::ForeArmL).x = -35.0f;
        E(p, RigBone::ForeArmR).x = -35.0f;
        break;
    }
    case RigMotion::SignalNoBall: {
        // The right arm straight out to the side.
        const float up = Ramp(once, 0.0f, 0.06f);
        E(p, RigBone::UpperArmR).z = 90.0f * up;
        E(p, RigBone::UpperArmL).z = -6.0f;
        break;
    }
    case RigMotion::SignalWide: {
        // Both arms straight out to the sides.
        const float up = Ramp(once, 0.0f, 0.06f);
        E(p, RigBone::UpperArmL).z = -90.0f * up;
        E(p, RigBone::UpperArmR).z = 90.0f * up;
        break;
    }
    case RigMotion::LiftCup: {
        // Both hands together over the head, bouncing on the toes.
        const float up = Ramp(once, 0.0f, 0.3f);  // raised in the first loop, held after
        E(p, RigBone::UpperArmL).x = -165.0f * up;
        E(p, RigBone::UpperArmR).x = -165.0f * up;
        E(p, RigBone::UpperArmL).z = 14.0f * up;
        E(p, RigBone::UpperArmR).z = -14.0f * up;
        E(p, RigBone::ForeArmL).x = -20.0f * up;
        E(p, RigBone::ForeArmR).x = -20.0f * up;
        p.rootOffset.y = 0.06f * std::abs(std::sin(loop * kTau));
        break;
    }
    case RigMotion::TossCoin: {
        // The hand low in front, then flicked up and held high while the coin flies.
        const float flick = Ramp(once, 0.15f, 0.35f);
        E(p, RigBone::UpperArmR).x = -30.0f - 140.0f * flick;
        E(p, RigBone::ForeArmR).x = -60.0f * (1.0f - flick);
        E(p, RigBone::Chest).x = -4.0f * flick;
        E(p, RigBone::Head).x = -18.0f * flick;  // watching it go up
        break;
    }
    case RigMotion::Disappointed: {
        // Hands on the hips, the head hanging and shaking slowly.
        const float s = std::sin(loop * kTau);
        E(p, RigBone::UpperArmL).z = -35.0f;
        E(p, RigBone::UpperArmR).z = 35.0f;
        E(p, RigBone::UpperArmL).x = 15.0f;
        E(p, RigBone::UpperArmR).x = 15.0f;
        E(p, RigBone::ForeArmL).x = -100.0f;
        E(p, RigBone::ForeArmR).x = -100.0f;
        E(p, RigBone::Chest).x = 12.0f;
        E(p, RigBone::Head).x = 28.0f;
        E(p, RigBone::Head).y = 14.0f * s;
        break;
    }
    case RigMotion::Dance: {
        // Two beats a loop: the arms pump up in turn, the hips sway, the knees bounce.
        const float beat = std::sin(loop * kTau * 2.0f), sway = std::sin(loop * kTau);
        // Opposite signs make the arms take turns between -60 and -160: one is highest while the
        // other is lowest.
        E(p, RigBone::UpperArmL).x = -110.0f - 50.0f * beat;
        E(p, RigBone::UpperArmR).x = -110.0f + 50.0f * beat;
        E(p, RigBone::UpperArmL).z = -20.0f;
        E(p, RigBone::UpperArmR).z = 20.0f;
        E(p, RigBone::ForeArmL).x = -40.0f;
        E(p, RigBone::ForeArmR).x = -40.0f;
        E(p, RigBone::Hips).z = 8.0f * sway;
        // The chest hangs from the hips, so -10 against their 8 leaves it leaning about 2 the
        // other way, which keeps the sway in the hips.
        E(p, RigBone::Chest).z = -10.0f * sway;
        E(p, RigBone::Head).z = 6.0f * sway;
        const float bounce = std::abs(beat);
        E(p, RigBone::ThighL).x = -15.0f * bounce;
        E(p, RigBone::ThighR).x = -15.0f * bounce;
        E(p, RigBone::ShinL).x = 28.0f * bounce;
        E(p, RigBone::ShinR).x = 28.0f * bounce;
        p.rootOffset.y = -0.05f * bounce;
        break;
    }
    case RigMotion::Field: {
        E(p, RigBone::ThighL).x = -30.0f;
        E(p, RigBone::ThighR).x = -30.0f;
        E(p, RigBone::ShinL).x = 45.0f;
        E(p, RigBone::ShinR).x = 45.0f;
        E(p, RigBone::Chest).x = 35.0f;
        E(p, RigBone::UpperArmL).x = -40.0f;
        E(p, RigBone::UpperArmR).x = -40.0f;
        p.rootOffset.y = -0.1f;
        break;
    }
    }
    return p;
}

// Rest positions share one model space and are not offsets from the parent: the elbow at 1.14 is
// 0.29 below the shoulder at 1.43. Left is negative x.
Vec3 HumanoidMotions::Joint(RigBone bone) {
    switch (bone) {
    case RigBone::Root: return {0.0f, 0.0f, 0.0f};
    case RigBone::Hips: return {0.0f, 0.95f, 0.0f};
    case RigBone::Chest: return {0.0f, 1.05f, 0.0f};
    case RigBone::Head: return {0.0f, 1.5f, 0.0f};
    case RigBone::UpperArmL: return {-0.21f, 1.43f, 0.0f};
    case RigBone::ForeArmL: return {-0.21f, 1.14f, 0.0f};
    case RigBone::UpperArmR: return {0.21f, 1.43f, 0.0f};
    case RigBone::ForeArmR: return {0.21f, 1.14f, 0.0f};
    case RigBone::ThighL: return {-0.1f, 0.93f, 0.0f};
    case RigBone::ShinL: return {-0.1f, 0.5f, 0.0f};
    case RigBone::ThighR: return {0.1f, 0.93f, 0.0f};
    case RigBone::ShinR: return {0.1f, 0.5f, 0.0f};
    // 0.28 below and 0.03 in front of the right elbow, the same hand point as the default
    // handFromElbow in HandHold; change them together, or bat and held ball will sit at different
    // spots.
    case RigBone::Bat: return {0.21f, 0.86f, 0.03f};
    case RigBone::Count: break;
    }
    return {0.0f, 0.0f, 0.0f};
}

// Root is its own parent, so a walk up the chain must stop at Root. The bat hangs from the right
// forearm and follows that arm alone.
RigBone HumanoidMotions::Parent(RigBone bone) {
    switch (bone) {
    case RigBone::Root: return RigBone::Root;
    case RigBone::Hips: return RigBone::Root;
    case RigBone::Chest: return RigBone::Hips;
    case RigBone::Head: return RigBone::Chest;
    case RigBone::UpperArmL: case RigBone::UpperArmR: return RigBone::Chest;
    case RigBone::ForeArmL: return RigBone::UpperArmL;
    case RigBone::ForeArmR: return RigBone::UpperArmR;
    case RigBone::ThighL: case RigBone::ThighR: return RigBone::Hips;
    case RigBone::ShinL: return RigBone::ThighL;
    case RigBone::ShinR: return RigBone::ThighR;
    case RigBone::Bat: return RigBone::ForeArmR;
    case RigBone::Count: break;
    }
    return RigBone::Root;
}

// Each name returned here leads back to the same motion through MotionForState, which is why
// BatSwing is called "Shot". Keep that true when renaming a state or adding a motion.
const char* HumanoidMotions::StateName(RigMotion motion) {
    switch (motion) {
    case RigMotion::Idle: return "Idle";
    case RigMotion::Stance: return "Stance";
    case RigMotion::BatSwing: return "Shot";
    case RigMotion::Bowl: return "Bowl";
    case RigMotion::Run: return "Run";
    case RigMotion::Throw: return "Throw";
    case RigMotion::Celebrate: return "Celebrate";
    case RigMotion::Keep: return "Keep";
    case RigMotion::Field: return "Field";
    case RigMotion::Walk: return "Walk";
    case RigMotion::SignalSix: return "Signal_Six";
    case RigMotion::SignalFour: return "Signal_Four";
    case RigMotion::SignalOut: return "Signal_Out";
    case RigMotion::SignalNotOut: return "Signal_NotOut";
    case RigMotion::SignalNoBall: return "Signal_NoBall";
    case RigMotion::SignalWide: return "Signal_Wide";
    case RigMotion::LiftCup: return "LiftCup";
    case RigMotion::Dance: return "Dance";
    case RigMotion::TossCoin: return "TossCoin";
    case RigMotion::Disappointed: return "Disappointed";
    }
    return "Idle";
}

HumanoidMotions::HumanoidMotions() {
    for (int b = 0; b < kRigBoneCount; ++b) {
        // Pushed in enum order, so a bone's number is its index in both arrays, as it is in
        // RigPose::euler.
        skeleton_.joints.push_back(Joint(static_cast<RigBone>(b)));
        skeleton_.parents.push_back(static_cast<int>(Parent(static_cast<RigBone>(b))));
    }
}

// Built on the first call and kept for the rest of the program; C++ makes that first construction
// happen once even with several threads. The object is const, so figures can share it.
const std::shared_ptr<const HumanoidMotions>& HumanoidMotions::Shared() {
    static const std::shared_ptr<const HumanoidMotions> shared = std::make_shared<const HumanoidMotions>();
    return shared;
}
