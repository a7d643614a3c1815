#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

// The 3D corner of a menu panel: the captains stand in the scene behind the interface, which is
// drawn over every camera. While the panel is shown, its stage (the figures and their camera) is
// on, and whatever the panel's canvas drew before it — the menu's background, the panels below on
// the stack — is made see-through, so the figures show wherever the panel itself draws nothing.
// Hidden again, everything is put back as it was.
class CaptainStage : public engine::Component {
public:
    engine::Ref<engine::GameObject> stage;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Faded {
        engine::Ref<engine::CanvasGroup> group;
        float alpha = 1;
    };
    std::vector<Faded> faded_;
};
