/*
 * Clears the shared flag before playing, so raises between two steps give one clap.
 */
#include "game/stadium/CrowdManager.h"

#include "engine/audio/AudioSource.h"

void CrowdManager::FixedUpdate() {
    if (!onHitBoundary) return;
    onHitBoundary = false;
    if (_ac && _clapping1) _ac->PlayOneShot(_clapping1);
}
