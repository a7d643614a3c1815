#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class Button;
class FullScreenAd;
class GameObject;
class Text;

// The full-screen ad on screen: a canvas above everything with a backdrop that catches every
// press, the word "Advertisement", the countdown and a close button. It counts real time, so it
// runs while the game's time scale is 0, and it lives outside the scenes so a scene change
// under it does not tear it down.
class AdOverlay : public Component {
public:
    struct Settings {
        int sortingOrder = 30000;      // above every game canvas
        double closeEarlyAfter = 1.0;  // a scripted early close happens this many seconds in
    };
    static Settings settings;

    // Builds the overlay for `ad` and returns its root object.
    static GameObject* Open(const std::shared_ptr<FullScreenAd>& ad);

    Text* countdownText = nullptr;
    Text* captionText = nullptr;
    Button* closeButton = nullptr;

    void Update() override;
    // What the close button does.
    void Close();

private:
    std::weak_ptr<FullScreenAd> ad_;
    double elapsed_ = 0;
    bool finished_ = false;
    bool closing_ = false;
    void Refresh();
};

} // namespace engine
