/*
 * Plays one landmark's show as a timed sequence: caption and truck first, the celebration horn
 * after truckHornDelay, and the truck hidden again after a further truckHornTime.
 */
#include "game/scoring/LandmarkTruck.h"

#include "engine/audio/AudioSource.h"
#include "game/scoring/ScoreCardManager.h"

using namespace scoring_ui;

engine::Routine LandmarkTruck::Run(int32_t landmark) {
    const ScoreCardManagerSettings& s = m_.settings;
    engine::Ref<engine::AudioSource> horn =
        m_.CelebTruck ? m_.CelebTruck->GetComponent<engine::AudioSource>() : nullptr;
    // Set before the truck is shown, because showing it starts the source.
    if (horn) horn->clip = m_._SimpleHorn;
    SetText(m_.TruckScoreTxt, std::to_string(landmark) + " UP");
    SetShown(m_.CelebTruck, true);
    co_await engine::WaitForSeconds(s.truckHornDelay);
    if (horn) {
        horn->clip = m_._CelebHorn;
        if (horn->isActiveAndEnabled()) horn->Play();
    }
    co_await engine::WaitForSeconds(s.truckHornTime);
    SetShown(m_.CelebTruck, false);
}
