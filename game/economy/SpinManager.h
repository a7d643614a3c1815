#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class GameObject;
class Text;
} // namespace engine
class SpinWheel;

// The free-spin timer and the three spin controls. A free spin comes on a timer (and on the
// very first run), or from a rewarded ad ("hasFreeSpin"); a paid spin costs coins.
//
// The timer runs on the device clock. A clock set back never brings the free spin early: the
// wait restarts from the new time, and the countdown never shows more than the interval or less
// than zero.
class SpinManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> FreeSpinBtn, SpinBtn, AdSpinBtn, Exclamatory_Mark;
    engine::Ref<engine::Text> timeText, MainTimeTxt;
    engine::Ref<engine::Component> TimeAnimator;
    engine::Ref<engine::GameObject> _spinPanel;
    engine::Ref<SpinWheel> _spinWheel;
    engine::Ref<engine::AudioSource> _As;
    bool isSpinPanelOpened = false;

    // Milliseconds between free spins.
    double TimeToOpen = 3.0 * 3600.0 * 1000.0;
    // Device-clock ticks (100 ns since year 1) of the last free spin.
    uint64_t lastFreeSpinUsed = 0;

    void Start() override;
    void Update() override;

    void UseFreeSpin();
    void UsePaidSpin();
    void OpenSpinPanel();
    void CloseSpinPanel();

    bool HasFreeSpin();
    // Seconds until the timed free spin, 0 to the interval.
    double RemainingSeconds();
    static std::string FormatCountdown(double seconds);

private:
    void ShowReady();
    void ShowSpinButtons(bool freeSpinDue);
    void Click();
};
