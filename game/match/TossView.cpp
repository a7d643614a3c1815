/*
 * Gives the toss its own camera, switched on and off by watching the coin's state each frame.
 * LateUpdate notices the throw, remembers where the coin was, and turns the camera after it until
 * isGrounded is set or the coin is hidden.
 */
#include "game/match/TossView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/match/TossManager.h"

TossView* TossView::Attach(TossManager& toss) {
    auto* view = toss.gameObject()->AddComponent<TossView>();
    view->toss = &toss;
    engine::GameObject* g = engine::GameObject::Create("TossViewCamera", &toss.transform());
    auto* cam = g->AddComponent<engine::Camera>();
    cam->fieldOfView = view->settings.fieldOfView;
    cam->depth = view->settings.depth;
    cam->nearClipPlane = 0.05f;
    cam->farClipPlane = 800.0f;
    cam->SetEnabled(false);
    view->camera_ = cam;
    return view;
}

void TossView::LateUpdate() {
    TossManager* t = toss.Get();
    engine::Camera* cam = camera_.Get();
    if (!t || !cam || !t->TossCoin) return;
    // TosstheCoin makes the body non-kinematic, and that is the only sign of the throw used here,
    // so the coin must wait as kinematic.
    auto* rb = t->TossCoin->GetComponent<engine::Rigidbody>();
    const bool thrown = rb && !rb->isKinematic();
    if (thrown && !started_) {
        started_ = true;
        from_ = t->TossCoin->transform().position();
    }
    // On from the throw until the toss has settled (the flow then opens its choice).
    const bool on = started_ && !TossManager::isGrounded && t->TossCoin->activeInHierarchy();
    if (cam->enabled() != on) cam->SetEnabled(on);
    if (!on) return;
    engine::Transform& view = cam->transform();
    // Measured from the remembered start, so the camera stands still and only its aim moves.
    view.SetPosition(from_ + settings.offset);
    view.LookAt(t->TossCoin->transform().position());
}
