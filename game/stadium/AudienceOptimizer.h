#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}
class UVAnimation;

// Stills the animated crowd on a slow device: samples the frame rate ten times at the start of
// the match and, when the average is under the limit, removes the crowd animations a while later.
class AudienceOptimizer : public engine::Component {
public:
    // The stadiums' scene objects; the crowd is looked for under the one shown (with none, every
    // crowd in the scene).
    std::vector<engine::GameObject*> _stadium;
    std::vector<UVAnimation*> _crowd;
    bool optimizing = true;
    float count = 30;
    int _avereageFps = 0;
    int _totalsum = 0;

    int samples = 10;
    float sampleEvery = 0.1f;     // seconds
    int minimumFps = 25;          // below this average the crowd is stilled
    float stillAfter = 10;        // seconds after the measurement

    void Start() override;
    void FixedUpdate() override;
    engine::Routine CheckFPS();
    engine::Routine ChangeCrowdAnimation(float wait, bool animate);

private:
    void CollectCrowd();
    bool stilled_ = false;
};
