/*
 * Carries the volume and quality settings between the key-value store, the controls and the
 * engine. Awake reads the store and pushes the values out to the controls, the mixer and the
 * quality level, while the setters save a change and apply it. Both volumes go through
 * ApplyVolumes, which keeps mixer and labels in step with the sliders.
 */
#include "game/menus/OptionsMenu.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Quality.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "game/menus/GraphicsQuality.h"
#include "game/menus/StoredIndex.h"

#include <cmath>
#include <fmt/format.h>

using namespace engine;

float OptionsMenu::StoredVolume(const char* key) {
    const float v = KeyValueStore::Main().GetFloat(key, kDefaultVolume);
    // NaN compares false with everything, so the isfinite test is needed to catch it. Values above
    // 1 are lowered to 1 without a log entry.
    if (!std::isfinite(v) || v < kSliderMin) {
        Log::Error(fmt::format("Options: stored \"{}\" {} is below the slider's range; using {}", key, v, kSliderMin));
        return kSliderMin;
    }
    return std::min(v, 1.0f);
}

void OptionsMenu::Awake() {
    for (auto* s : {MusicSlider.Get(), SfxSlider.Get()})
        if (s) s->SetRange(kSliderMin, 1.0f);
    if (MusicSlider) MusicSlider->SetValue(StoredVolume("MusicVolume"));
    if (SfxSlider) SfxSlider->SetValue(StoredVolume("SfxVolume"));
    const int q = StoredIndex::Read("Quality", GraphicsQuality::kDefaultLevel, Quality::Count());
    // A stored level 1 is applied as it is, but has no toggle of its own, so the chain below shows
    // it as med.
    GraphicsQuality::Apply(q);
    // Switching the toggle from code runs no handler, so the stored level is not written back.
    if (q == kLowLevel && low)
        low->SetIsOn(true);
    else if (q == kHighLevel && high)
        high->SetIsOn(true);
    else if (med)
        med->SetIsOn(true);
    ApplyVolumes();
    if (HideOnStart) {
        if (auto* g = gameObject()->GetComponent<CanvasGroup>()) g->alpha = 1;
        gameObject()->SetActive(false);
    }
}

void OptionsMenu::ApplyVolumes() {
    auto& mixer = AudioMixer::Main();
    const float music = MusicSlider ? MusicSlider->value() : kDefaultVolume;
    const float sfx = SfxSlider ? SfxSlider->value() : kDefaultVolume;
    // A slider at 0.75 gives about -2.5 dB and the label "75 %"; at the minimum it gives -80 dB
    // and "0 %", as the cast drops the fraction.
    mixer.SetFloat("MusicVol", 20.0f * std::log10(std::max(music, kSliderMin)));
    mixer.SetFloat("SfxVol", 20.0f * std::log10(std::max(sfx, kSliderMin)));
    if (musicVolText) musicVolText->SetText(fmt::format("{} %", static_cast<int>(music * 100.0f)));
    if (sfxVolText) sfxVolText->SetText(fmt::format("{} %", static_cast<int>(sfx * 100.0f)));
}

void OptionsMenu::SetMusicLevel() {
    if (!MusicSlider) return;
    auto& store = KeyValueStore::Main();
    store.SetFloat("MusicVolume", MusicSlider->value());
    store.Save();
    ApplyVolumes();
}

void OptionsMenu::SetSfxLevel() {
    if (!SfxSlider) return;
    auto& store = KeyValueStore::Main();
    store.SetFloat("SfxVolume", SfxSlider->value());
    store.Save();
    ApplyVolumes();
}

void OptionsMenu::SetQuality(int q) {
    // Checked before anything is written, so an index out of range never reaches the store.
    if (q < 0 || q >= Quality::Count()) {
        Log::Error(fmt::format("Options: no quality level {}", q));
        return;
    }
    auto& store = KeyValueStore::Main();
    store.SetInt("Quality", q);
    GraphicsQuality::Apply(q);
    store.Save();
}
