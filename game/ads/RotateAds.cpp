/*
 * Slides the billboard's texture sideways, lets it rest and begins again. Update starts a Scroll
 * routine whenever none is running, and _bStartRot is the flag that keeps it to one at a time.
 */
#include "game/ads/RotateAds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void RotateAds::Awake() { ThisBannerAd = gameObject()->GetComponent<engine::MeshRenderer>(); }

void RotateAds::Update() {
    if (_bStartRot || !ThisBannerAd) return;
    _bStartRot = true;
    StartRoutine(Scroll());
}

engine::Routine RotateAds::Scroll() {
    while (TimetoRot >= 0) {
        // With the defaults the offset falls from about 1 to 0 (2 * 0.5 down to 0 * 0.5), one full
        // texture width. The last step can end slightly below 0, which the reset after the rest
        // corrects.
        TimetoRot -= engine::Time::deltaTime;
        if (engine::MeshRenderer* r = ThisBannerAd.Get())
            if (engine::Material* m = r->GetMaterial()) m->mainTextureOffset = {TimetoRot * scrollSpeed, 0};
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(WaitTime);
    if (engine::MeshRenderer* r = ThisBannerAd.Get())
        if (engine::Material* m = r->GetMaterial()) m->mainTextureOffset = {0, 0};
    // The countdown is refilled before the flag is cleared, because the next Update may start a
    // new pass.
    TimetoRot = 2;
    _bStartRot = false;
}
