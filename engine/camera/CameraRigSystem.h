#pragma once
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class CameraBrain;
class VirtualCamera;

// Keeps the live virtual cameras and brains of the engine and updates every brain after
// LateUpdate, when the targets the shots follow have moved for the frame.
class CameraRigSystem : public EngineSystem {
public:
    static CameraRigSystem& Get();

    void Add(VirtualCamera* v);
    void Remove(VirtualCamera* v);
    void Add(CameraBrain* b);
    void Remove(CameraBrain* b);

    // Highest priority among live virtual cameras; ties go to the most recently activated. Null
    // when none is live.
    VirtualCamera* LiveCamera() const;

    void AfterLateUpdate() override;

private:
    std::vector<Ref<VirtualCamera>> cameras_;
    std::vector<Ref<CameraBrain>> brains_;
};

} // namespace engine
