/*
 * Simulates short-lived particles on the CPU and turns them into a mesh of quads. Play reseeds the
 * generator, clears old particles and calls Burst; Update then moves and ages them until they
 * expire, and BuildMesh rebuilds the quads from the caller's right and up vectors. The mesh is a
 * member, so the returned pointer shows the contents of the latest call.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureFactory.h"

#include <cmath>

namespace engine {

void ParticleSystem::OnEnable() {
    if (!material) {
        material = std::make_shared<Material>("Particle", Vec4(1.0f), TextureFactory::SoftDot());
        material->blend = BlendMode::Additive;
        material->lit = false;
        material->doubleSided = true;
    }
    Engine::Get().System<RenderSystem>().Register(this);
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    particles_.clear();
    playing_ = false;
    if (auto* s = Engine::Get().FindSystem<RenderSystem>()) s->Unregister(this);
}

float ParticleSystem::Unit() {
    // The top 24 bits divided by 2^24 give a value from 0 up to but not including 1, and 24 bits
    // fit a float exactly.
    rng_ = rng_ * 1664525u + 1013904223u;
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleSystem::Play() {
    // Reseeding here makes Play repeat its sequence; the later bursts of a loop carry on from
    // where it stands and so differ.
    rng_ = seed * 2654435761u + 12345u;
    particles_.clear();
    playing_ = true;
    clock_ = 0.0f;
    Burst();
}

void ParticleSystem::Stop() {
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::Burst() {
    const Vec3 origin = transform().position();
    const Quat rot = transform().rotation();
    const float spread = glm::radians(spreadDegrees);
    for (int i = 0; i < burstCount; ++i) {
        // The square root offsets crowding near the axis: with a 35 degree spread, a draw of 0.25
        // tilts the particle by 17.5 degrees.
        const float a = Unit() * 6.2831853f, c = std::cos(spread * std::sqrt(Unit()));
        const float s = std::sqrt(std::max(0.0f, 1.0f - c * c));
        const Vec3 dir = rot * Vec3(s * std::cos(a), c, s * std::sin(a));
        Particle p;
        p.position = origin;
        p.velocity = dir * startSpeed * (0.6f + 0.4f * Unit());
        // Three colours and a draw of 0.5 give 1.5, so index 1. An empty list draws nothing, which
        // shifts the numbers used after it.
        p.color = startColors.empty() ? Vec4(1.0f) : startColors[static_cast<size_t>(Unit() * startColors.size()) % startColors.size()];
        p.age = 0.0f;
        p.lifetime = startLifetime * (0.7f + 0.3f * Unit());
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    if (!playing_) return;
    const float dt = Time::deltaTime;
    for (Particle& p : particles_) {
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    clock_ += dt;
    if (clock_ >= duration) {
        if (loop) {
            // Keeping the overshoot holds the rhythm: 2.03 against a duration of 2 restarts at
            // 0.03.
            clock_ -= duration;
            Burst();
        } else if (particles_.empty()) {
            playing_ = false;
        }
    }
}

const Mesh* ParticleSystem::BuildMesh(const Vec3& right, const Vec3& up) {
    mesh_.vertices.clear();
    mesh_.indices.clear();
    if (particles_.empty()) return nullptr;
    for (const Particle& p : particles_) {
        const float k = p.age / p.lifetime;
        const float size = glm::mix(startSize, endSize, k) * 0.5f;
        const Vec4 c = p.color * colorOverLifetime.Evaluate(k);
        const Vec3 n = glm::cross(up, right);
        const auto base = static_cast<uint32_t>(mesh_.vertices.size());
        mesh_.vertices.push_back(Vertex{p.position - right * size - up * size, n, {0, 1}, c});
        mesh_.vertices.push_back(Vertex{p.position + right * size - up * size, n, {1, 1}, c});
        mesh_.vertices.push_back(Vertex{p.position + right * size + up * size, n, {1, 0}, c});
        mesh_.vertices.push_back(Vertex{p.position - right * size + up * size, n, {0, 0}, c});
        mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh_.MarkChanged();
    return &mesh_;
}

} // namespace engine
