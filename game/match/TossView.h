#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}  // namespace engine
class TossManager;

// A close view of the toss: from the coin leaving the umpire's hand until the toss is settled,
// a camera a few metres off keeps the coin in the middle of the picture, over the field's own
// camera. From the broadcast position a coin is smaller than a pixel; the player would see
// nothing fly and could not read the face that landed.
class TossView : public engine::Component {
public:
    struct Settings {
        engine::Vec3 offset{2.5f, 4.5f, -3.5f};  // from the coin's start, metres: above it, so the grass is behind it
        float fieldOfView = 22;                  // degrees: the coin some 20 pixels across at 720
        float depth = 20;                        // drawn after the field cameras, over them
    };
    Settings settings;
    engine::Ref<TossManager> toss;

    // Adds the view to the toss's object, its camera off until the coin is thrown.
    static TossView* Attach(TossManager& toss);

    void LateUpdate() override;

private:
    engine::Ref<engine::Camera> camera_;
    engine::Vec3 from_{0};
    bool started_ = false;
};
