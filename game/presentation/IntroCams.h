#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class VirtualCamera;
}

// The cameras of the team introduction: a wide shot of the ground, then the first team, then the
// second, each taking over from the last by a higher priority. Stopped when disabled.
class IntroCams : public engine::Component {
public:
    struct Settings {
        int widePriority = 20;     // _cams
        int firstPriority = 23;    // _t1cam
        int secondPriority = 24;   // _t2cam
        float wideSeconds = 18;    // on the wide shot before the first team
        float firstSeconds = 15;   // on the first team
        float secondSeconds = 15;  // on the second team
    };

    engine::Ref<engine::VirtualCamera> _cams, _t1cam, _t2cam;
    engine::Ref<engine::GameObject> _t1Ref, _t2Ref;
    Settings settings;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Run();
};
