#pragma once

namespace engine { class RenderSystem; }

// What each graphics quality level changes. The level index is the engine's (it survives scene
// loads); the renderer settings are applied to the running renderer whenever a level is chosen
// and whenever a scene is built, and scenes read crowd and particle budgets from here.
struct QualityProfile {
    float lowDetailPixels;  // characters smaller than this on screen switch to their low-detail mesh
    bool batchCharacters;   // merge each character's plain parts into one draw
    float crowdDensity;     // share of the crowd seats filled with spectators
    float particleScale;    // multiplies every burst's particle count
    float drawDistance;     // far clip of the match cameras, metres
    int maxSceneHeight;     // the 3D views drawn at most this many pixels high (0: the screen's)
    int maxScreenHeight;    // a browser's whole drawing at most this many pixels high (0: the screen's)
};

class GraphicsQuality {
public:
    static constexpr int kDefaultLevel = 2;
    static const QualityProfile& Profile(int level);
    // The current level's profile.
    static const QualityProfile& Current();
    // Sets the engine's level (range-checked) and applies it to the running renderer, if any.
    static void Apply(int level);
    // Re-applies the current level to a renderer (scene builders call it).
    static void ApplyTo(engine::RenderSystem& renderer);
    static int ScaledBurst(int count);
};
