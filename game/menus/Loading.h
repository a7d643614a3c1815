#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine { struct AsyncOperation; }

// Every scene change goes through here: shows the loading panel, loads the scene in the
// background with its activation held, shows the progress, and lets the new scene in once it is
// ready and the ads gate is open.
class Loading : public engine::Component {
public:
    engine::Ref<engine::GameObject> LoadingPanel;
    engine::Ref<engine::Image> sliderBar;
    engine::Ref<engine::Text> loadingText;
    float waitTime = 0.2f;  // seconds the panel shows before the load begins

    void LoadNewScene(int scenetoLoad);
    engine::Routine loadNewScene(int sceneNum);

    // The load under way (null before LoadNewScene); for tests and the benchmark.
    std::shared_ptr<engine::AsyncOperation> operation() const { return op_; }
    bool loading() const { return loading_; }
    // The progress line for a raw progress value ("Loading: 50.0%" at 0.45).
    static float Shown(float progress);

private:
    std::shared_ptr<engine::AsyncOperation> op_;
    bool loading_ = false;
};
