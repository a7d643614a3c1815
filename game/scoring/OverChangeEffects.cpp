/*
 * Carries out an over change's side effects on the ads, the bowling panel and the field, skipping
 * each one whose object is absent.
 */
#include "game/scoring/OverChangeEffects.h"

#include "engine/core/Random.h"
#include "game/ads/AdsManager.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/fielding/FieldingManager.h"
#include "game/scoring/ScoreCardManager.h"

void OverChangeEffects::RequestInterstitial() {
    if (AdsManager::instance) AdsManager::instance->ShowInterstitialAd();
}

void OverChangeEffects::DrawComputerSideAndField() {
    BowlingUiManager* bowling = m_._bowlinguiManager.Get();
    if (!bowling || !bowling->BowlingAi) return;
    // Both draws rely on Range leaving out its upper bound: 0 or 1 here, an index below size() for
    // the presets.
    bowling->_bowlingside = static_cast<BowlingUiManager::bowlingSide>(engine::Random::Range(0, 2));
    bowling->ToggleSide();
    FieldingManager* field = m_._fieldingmanager.Get();
    if (field && !field->_fieldingPresets.empty())
        field->SetFielding(engine::Random::Range(0, static_cast<int>(field->_fieldingPresets.size())));
}
