/*
 * Builds one hidden effect object for each kind of scoring event, each with three particle
 * emitters placed around the ground. A table gives the name, colours and particle count of each
 * kind. The finished effects go both into the CricketParticles list and into the returned one, and
 * activating an effect's object brings up its three emitters together.
 */
#include "game/presentation/ScoringBursts.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureFactory.h"
#include "game/presentation/CricketParticles.h"

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

namespace {

// One burst of the scoring events, at both ends of the ground so each of the match's views sees
// it: above the striker's end stands for the bowling and broadcast views, behind the umpire for
// his close-up.
GameObject* Effect(const std::string& name, engine::Transform* parent, std::vector<Vec4> colours, int count, uint32_t seed) {
    GameObject* e = GameObject::Create(name, parent);
    // One material is shared by the three emitters of an effect, so a change to it shows in all of
    // them.
    auto look = std::make_shared<engine::Material>("Burst", Vec4(1.0f), engine::TextureFactory::SoftDot(32));
    look->blend = engine::BlendMode::Additive;
    look->lit = false;
    look->fog = false;
    look->doubleSided = true;  // the quads face the camera either way round
    int i = 0;
    for (const Vec3& at : {Vec3(-14.0f, 10.0f, 50.0f), Vec3(14.0f, 10.0f, 50.0f), Vec3(-20.0f, 2.0f, -40.0f)}) {
        // The child's name adds to the effect's own, so SixBurst holds three objects called
        // SixBurstBurst.
        GameObject* g = GameObject::Create(name + "Burst", &e->transform());
        // A world position, so the parent's own placement does not shift the burst when it is
        // built.
        g->transform().SetPosition(at);
        auto* ps = g->AddComponent<engine::ParticleSystem>();
        ps->burstCount = count;
        ps->loop = true;
        ps->duration = 1.2f;
        // Particles outlive the 1.2 s cycle by 0.4 s, so while the effect loops a new burst begins
        // before the last has faded.
        ps->startLifetime = 1.6f;
        ps->startSpeed = 11.0f;
        ps->startSize = 0.9f;
        ps->endSize = 0.3f;
        ps->spreadDegrees = 55.0f;
        ps->gravity = {0.0f, -5.0f, 0.0f};
        ps->startColors = colours;
        ps->colorOverLifetime = engine::Gradient::TwoColor({1, 1, 1, 1}, {1, 1, 1, 0});
        ps->material = look;
        // Each emitter gets its own seed, so the three do not throw identical patterns.
        ps->seed = seed + static_cast<uint32_t>(i++);
    }
    e->SetActive(false);
    return e;
}

} // namespace

std::vector<engine::Ref<GameObject>> ScoringBursts::Build(CricketParticles& particles, engine::Transform* parent) {
    std::vector<engine::Ref<GameObject>> built;
    const Vec4 gold{1.0f, 0.8f, 0.2f, 1}, red{1.0f, 0.2f, 0.15f, 1}, white{1, 1, 1, 1}, blue{0.2f, 0.5f, 1.0f, 1},
        green{0.3f, 1.0f, 0.4f, 1}, purple{0.75f, 0.35f, 1.0f, 1};
    // The count is for each emitter: a six with 70 throws 210 particles over its three places.
    const struct {
        const char* name;
        std::vector<Vec4> colours;
        int count;
    } kinds[] = {{"SixBurst", {gold, red, white}, 70},        {"FourBurst", {blue, white}, 50},
                 {"OutBurst", {red, white}, 50},              {"NotOutBurst", {green, white}, 30},
                 {"FiftyBurst", {gold, white}, 60},           {"CenturyBurst", {gold, red, blue, green}, 90},
                 {"OneFiftyBurst", {gold, purple, white}, 90}, {"DoubleCenturyBurst", {gold, purple, red, green, blue}, 110}};
    uint32_t seed = 101;
    for (const auto& k : kinds) {
        GameObject* e = Effect(k.name, parent, k.colours, k.count, seed);
        // A step of 7 keeps the seeds of the kinds apart, as each uses three: SixBurst has 101 to
        // 103, FourBurst 108 to 110. More than seven emitters in an effect would make them
        // overlap.
        seed += 7;
        // Both lists follow the table's order, but their indexes agree only if the particles' list
        // was empty before, since this appends.
        particles.cricketParticls.push_back(e);
        built.emplace_back(e);
    }
    return built;
}
