#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

// The stadium's scrolling billboard: its texture slides sideways, rests, and starts again.
class RotateAds : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> ThisBannerAd;
    float scrollSpeed = 0.5f;
    float TimetoRot = 2;
    float WaitTime = 2;
    bool _bStartRot = false;

    void Awake() override;
    void Update() override;

private:
    engine::Routine Scroll();
};
