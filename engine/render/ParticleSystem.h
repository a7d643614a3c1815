#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine {

// Bursts of camera-facing quads: fireworks, confetti, dust. Every activation of the object plays
// the burst again; a looping system re-bursts every `duration` seconds. Motion is simulated in
// scaled time with its own seeded generator, so runs repeat exactly.
class ParticleSystem : public Component {
public:
    int burstCount = 40;
    float duration = 2.0f;
    bool loop = false;
    bool playOnEnable = true;
    float startLifetime = 1.5f;
    float startSpeed = 6.0f;
    float startSize = 0.25f;
    float endSize = 0.05f;
    float spreadDegrees = 35.0f;  // cone half-angle about the object's up axis
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    Gradient colorOverLifetime = Gradient::TwoColor({1, 0.9f, 0.3f, 1}, {1, 0.3f, 0.1f, 0});
    std::vector<Vec4> startColors;  // each particle picks one; empty: white
    std::shared_ptr<Material> material;
    uint32_t seed = 1;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    size_t particleCount() const { return particles_.size(); }

    const Mesh* BuildMesh(const Vec3& cameraRight, const Vec3& cameraUp);

private:
    struct Particle {
        Vec3 position, velocity;
        Vec4 color;
        float age, lifetime;
    };
    void Burst();
    float Unit();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float clock_ = 0.0f;
    uint32_t rng_ = 1;
    Mesh mesh_;
};

} // namespace engine
