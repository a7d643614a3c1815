#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/HouseAdData.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

// The cross-promotion panel shown at the end of some matches: one of our games at random with
// a download button that opens its store page.
class CVS_Prromo : public engine::Component {
public:
    static inline engine::Ref<CVS_Prromo> _instance;

    engine::Ref<engine::GameObject> adPanel;
    engine::Ref<engine::Image> adImageComponent, adiconComponent;
    engine::Ref<engine::Text> gameNameText;
    std::vector<CVS_AdData> ads;
    std::string currentAdURL;

    void Awake() override;
    void Start() override;
    // Shows a random game; returns false (and shows nothing) when the list is empty.
    bool ShowRandomAd();
    void OnDownloadButtonClick();
    void HideAd();
};
