#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// What a faded panel holds: an alpha the tween writes.
class Fader : public Component {
public:
    float alpha = 1;
};

// A fade on a "Tweens" object driving the alpha of a panel elsewhere, over 1 s; each case does
// something to the target or the tween halfway and checks the tween afterwards.
struct TargetCase {
    const char* name;
    std::function<void(Tween&, GameObject& panel)> halfway;
    bool killed;      // the tween ended for good
    float alphaAfter; // the panel's alpha one more second on (when it still exists)
};

class TweenTarget : public ::testing::TestWithParam<TargetCase> {
protected:
    Engine engine;
    HeadlessRunner run{engine, 0.05};
};

TEST_P(TweenTarget, BoundTweenFollowsItsTarget) {
    const TargetCase& c = GetParam();
    GameObject* panel = GameObject::Create("Panel");
    Ref<Fader> fader = panel->AddComponent<Fader>();
    Tween* fade = GameObject::Create("Tweens")->AddComponent<Tween>();
    fade->property = TweenProperty::Fade;
    fade->from = Vec3(1.0f);
    fade->to = Vec3(0.0f);
    fade->ease = Ease::Linear;
    fade->SetTarget<Fader>(fader.Get(), [](Fader& f, float a) { f.alpha = a; });
    run.RunFor(0.5);
    ASSERT_NEAR(fader->alpha, 0.5f, 0.06f);
    c.halfway(*fade, *panel);
    run.RunFor(1.0);
    Tween::RewindAll();  // the scene-wide calls leave a dead tween alone
    Tween::PlayAll();
    run.Step(2);
    EXPECT_EQ(fade->isKilled(), c.killed) << c.name;
    if (c.killed) EXPECT_FALSE(fade->isPlaying()) << c.name;
    if (Fader* f = fader.Get()) EXPECT_NEAR(f->alpha, c.alphaAfter, 0.06f) << c.name;
}

const TargetCase kTargetCases[] = {
    {"runs to the end", [](Tween&, GameObject&) {}, false, 0.9f /* rewound, then two frames played */},
    {"target object destroyed", [](Tween&, GameObject& p) { Destroy(&p); }, true, 0},
    {"target component destroyed", [](Tween&, GameObject& p) { Destroy(p.GetComponent<Fader>()); }, true, 0},
    {"target hidden keeps being written", [](Tween&, GameObject& p) { p.SetActive(false); }, false, 0.9f},
    {"killed", [](Tween& t, GameObject&) { t.Kill(); }, true, 0.5f},
    {"killed then restarted stays dead", [](Tween& t, GameObject&) {
         t.Kill();
         t.Restart();
         t.Complete();
     }, true, 0.5f},
};

INSTANTIATE_TEST_SUITE_P(Cases, TweenTarget, ::testing::ValuesIn(kTargetCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// A setter that kills its own tween, and one whose target dies inside its own call, are safe;
// a kill also lets go of what the setter held.
TEST(TweenTargetKill, KillFromTheSetterAndReleaseOfCaptures) {
    Engine engine;
    HeadlessRunner run{engine, 0.05};
    GameObject* panel = GameObject::Create("Panel");
    auto* fader = panel->AddComponent<Fader>();
    Tween* fade = GameObject::Create("Tweens")->AddComponent<Tween>();
    fade->property = TweenProperty::Value;
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    int writes = 0;
    fade->SetTarget<Fader>(fader, [fade, held, &writes](Fader& f, float v) {
        f.alpha = v;
        ++writes;
        if (writes == 3) fade->Kill();
    });
    held.reset();
    run.Step(10);
    EXPECT_EQ(writes, 3);
    EXPECT_TRUE(fade->isKilled());
    EXPECT_TRUE(watch.expired());
    Tween* other = GameObject::Create("More")->AddComponent<Tween>();
    other->property = TweenProperty::Value;
    other->SetTarget<GameObject>(panel, [](GameObject& g, float) { Destroy(&g); });
    run.Step(5);
    EXPECT_EQ(GameObject::Find("Panel"), nullptr);
    EXPECT_TRUE(other->isKilled());
    Tween* none = GameObject::Create("None")->AddComponent<Tween>();
    none->SetTarget<Fader>(nullptr, [](Fader&, float) {});
    EXPECT_TRUE(none->isKilled());
}

} // namespace
