#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/fielding/FieldingRig.h"

namespace engine {
class CharacterRig;
class Transform;
}  // namespace engine

// Keeps a holding point (a fielder's throwing hand, the keeper's glove) on the figure's animated
// hands, so a ball held there sits in the hands through every pick-up, catch, throw and take
// instead of at a fixed spot beside the body. A figure without a rig (the headless match goes
// without models) keeps the point where it was put.
class HandHold : public engine::Component {
public:
    enum class Hands { Right, Both };

    struct Settings {
        // The hand in the forearm's frame: the forearm bone starts at the elbow and hangs down.
        engine::Vec3 handFromElbow{0.0f, -0.28f, 0.03f};
    };
    Settings settings;
    Hands hands = Hands::Right;

    // Puts a hold on `point`, which must be a child of the figure whose hands it follows.
    static HandHold* Attach(engine::Transform* point, Hands hands);
    // Every fielder's throwing hand and the keeper's glove (right hands).
    static void AttachAll(const FieldingRig::Parts& fielding);

    // Where the hands are now on this rig (world), or nullopt-like `false` when it has no bones.
    static bool HandsAt(const engine::CharacterRig& rig, Hands hands, const engine::Vec3& handFromElbow,
                        engine::Vec3& out);

    void LateUpdate() override;

private:
    engine::Ref<engine::CharacterRig> rig_;
    bool looked_ = false;
};
