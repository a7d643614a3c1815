#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"

// The options box: music and effects volumes on the mixer (in dB), and the graphics quality.
// It applies the stored settings when the menu starts, then hides itself if asked to.
class OptionsMenu : public engine::Component {
public:
    static constexpr float kSliderMin = 0.0001f;  // -80 dB: silent, never log10(0)
    static constexpr float kDefaultVolume = 0.75f;
    static constexpr int kLowLevel = 0, kMedLevel = 2, kHighLevel = 3;  // what each toggle applies

    engine::Ref<engine::Slider> MusicSlider, SfxSlider;
    engine::Ref<engine::Text> musicVolText, sfxVolText;
    engine::Ref<engine::Toggle> low, med, high;
    bool HideOnStart = true;

    void Awake() override;
    void SetMusicLevel();
    void SetSfxLevel();
    void SetQuality(int q);
    // A stored volume as a slider value: bad or non-positive values clamp to the minimum.
    static float StoredVolume(const char* key);

private:
    void ApplyVolumes();
};
