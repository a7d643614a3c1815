#include "game/fielding/HandHold.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CharacterRig.h"
#include "game/fielding/Fielder.h"
#include "game/figures/HumanoidMotions.h"
#include "game/fielding/GoalKeeper.h"

HandHold* HandHold::Attach(engine::Transform* point, Hands hands) {
    if (!point) return nullptr;
    auto* hold = point->gameObject()->AddComponent<HandHold>();
    hold->hands = hands;
    return hold;
}

void HandHold::AttachAll(const FieldingRig::Parts& fielding) {
    for (Fielder* f : fielding.fielders)
        if (f) Attach(f->_ref, Hands::Right);
    // The keeper takes the ball in his right glove: his stance keeps the hands apart, and the
    // point between them would hold the ball in front of his hips, in neither glove.
    if (fielding.keeper) Attach(fielding.keeper->_handRef, Hands::Right);
}

bool HandHold::HandsAt(const engine::CharacterRig& rig, Hands hands, const engine::Vec3& handFromElbow,
                       engine::Vec3& out) {
    if (rig.BoneCount() <= static_cast<int>(RigBone::ForeArmR)) return false;
    const glm::vec4 local(handFromElbow, 1.0f);
    const engine::Vec3 right(rig.BoneWorld(static_cast<int>(RigBone::ForeArmR)) * local);
    if (hands == Hands::Right) {
        out = right;
        return true;
    }
    const engine::Vec3 left(rig.BoneWorld(static_cast<int>(RigBone::ForeArmL)) * local);
    out = (left + right) * 0.5f;
    return true;
}

void HandHold::LateUpdate() {
    if (!looked_) {
        looked_ = true;
        if (engine::Transform* parent = transform().parent())
            rig_ = parent->gameObject()->GetComponentInChildren<engine::CharacterRig>();
    }
    engine::CharacterRig* rig = rig_.Get();
    if (!rig) return;
    // This frame's pose, not the one last drawn: a turning or running figure would leave the
    // ball a step behind his hand.
    rig->UpdateBones();
    engine::Vec3 at;
    if (HandsAt(*rig, hands, settings.handFromElbow, at)) transform().SetPosition(at);
}
