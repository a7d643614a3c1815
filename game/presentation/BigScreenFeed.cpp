/*
 * Swaps a screen's idle object for a live picture and the camera that looks at it, following the
 * board's own active state. Attach builds the picture and the camera as inactive children of the
 * screen, then puts the component on the board. From then on enabling and disabling the board runs
 * Show, which does the swap.
 */
#include "game/presentation/BigScreenFeed.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasTexture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

void BigScreenFeed::OnEnable() { Show(true); }
void BigScreenFeed::OnDisable() { Show(false); }

void BigScreenFeed::Show(bool up) {
    if (engine::GameObject* c = camera.Get()) c->SetActive(up);
    if (engine::GameObject* f = face.Get()) f->SetActive(up);
    if (engine::GameObject* i = idle.Get()) i->SetActive(!up);
}

BigScreenFeed* BigScreenFeed::Attach(engine::GameObject& board, engine::GameObject& screen, engine::GameObject* idle,
                                     const Settings& s) {
    auto* surface = board.GetComponent<engine::CanvasTexture>();
    // Checked before anything is created, so a refused board leaves no stray objects under the
    // screen.
    if (!surface || !surface->canvas()) {
        engine::Log::Error("BigScreenFeed: '" + board.name + "' has no canvas to put on the big screen");
        return nullptr;
    }
    // The picture: a screen gives off its own light, so it is neither shaded nor fogged.
    engine::GameObject* face = engine::GameObject::Create("BigScreenPicture", &screen.transform());
    // The screen faces -Z, so a negative offset brings the picture out in front of it.
    face->transform().SetLocalPosition({0, 0, -s.faceInFront});
    auto* r = face->AddComponent<engine::MeshRenderer>();
    r->mesh = engine::MeshFactory::Quad(s.faceWidth, s.faceHeight);
    auto m = std::make_shared<engine::Material>("BigScreenPicture", engine::Vec4(1.0f), surface->texture());
    m->lit = false;
    m->fog = false;
    r->SetSharedMaterial(m);
    face->SetActive(false);

    // The camera in front of the screen, looking up at it from the field.
    engine::GameObject* cam = engine::GameObject::Create("BigScreenCamera", &screen.transform());
    cam->transform().SetLocalPosition({0, -s.cameraDrop, -s.cameraDistance});
    // Aimed after it is placed, since the direction depends on the camera's own position.
    cam->transform().LookAt(screen.transform().position());
    auto* c = cam->AddComponent<engine::Camera>();
    c->fieldOfView = s.fieldOfView;
    c->nearClipPlane = 0.5f;
    c->farClipPlane = 1000;
    cam->SetActive(false);

    // The board is off while the component is added, so OnEnable does not run before the three
    // references are set. Switching a shown board back on then calls Show(true) with them in
    // place; a board that was hidden stays hidden.
    bool wasActive = board.activeSelf();
    board.SetActive(false);
    auto* feed = board.AddComponent<BigScreenFeed>();
    feed->camera = cam;
    feed->face = face;
    feed->idle = idle;
    board.SetActive(wasActive);
    return feed;
}
