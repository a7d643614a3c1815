/*
 * Dresses a rig from the PlayerStats assigned to it, once at the start and again on new balls.
 * ApplyPhyisque is the centre: it fills missing part references, builds the kit from the player's
 * team, then colours each part through Tint. ApplyHairs and changeBack run at its end, because one
 * reads whether the helmet is showing and the other turns the shirt texture that has just been
 * set.
 */
#include "game/figures/CharacterStats.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/figures/AnimatedFigure.h"
#include "game/data/Teams.h"
#include "game/figures/HumanoidRig.h"
#include "game/figures/KitTexture.h"
#include "game/events/DeliveryEvents.h"

using engine::GameObject;
using engine::MeshRenderer;
using engine::Transform;

namespace {

// Depth-first search for a descendant by exact name.
Transform* FindBelow(Transform& t, const std::string& name) {
    // The start object itself is not tested. With duplicate names the earlier branch wins, since a
    // child's whole subtree is searched before its next sibling.
    for (Transform* c : t.children()) {
        if (c->gameObject()->name == name) return c;
        if (Transform* d = FindBelow(*c, name)) return d;
    }
    return nullptr;
}

void Tint(MeshRenderer* r, const engine::Vec4& colour) {
    if (!r) return;
    if (engine::Material* m = r->GetMaterial(0)) m->color = colour;
}

// A second material slot for an overlay (face mask, shirt number); clear until art is drawn on it.
void EnsureOverlay(MeshRenderer* r, const std::string& name) {
    // An existing second slot is left alone, so dressing the rig again does not replace an overlay
    // already there.
    if (!r || r->MaterialCount() >= 2) return;
    auto overlay = std::make_shared<engine::Material>(name, engine::Vec4(1, 1, 1, 0));
    overlay->blend = engine::BlendMode::Transparent;
    r->SetSharedMaterial(overlay, 1);
}

engine::Vec4 ToVec4(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

} // namespace

// A player assigned after this point is dressed on the next new ball, or by calling ApplyPhyisque
// directly.
void CharacterStats::Start() {
    BindParts();
    if (_playerStats) ApplyPhyisque();
}

// The handler captures this, so the token must be kept for OnDisable to take it off the event
// again.
void CharacterStats::OnEnable() {
    newBall_ = DeliveryEvents::OnNewBall.Add(this, [this] {
        if (updateEveryBall && _playerStats) ApplyPhyisque();
    });
}

void CharacterStats::OnDisable() { DeliveryEvents::OnNewBall.Remove(newBall_); }

void CharacterStats::BindParts() {
    Transform& root = transform();
    auto bind = [&](engine::Ref<MeshRenderer>& slot, const char* part) {
        // References that are already set win over the name search; empty ones are tried again on
        // every dressing.
        if (slot) return;
        if (Transform* t = FindBelow(root, part)) slot = t->gameObject()->GetComponent<MeshRenderer>();
    };
    bind(mBat, "bat");
    bind(mBody, "body");
    bind(mFace, "face");
    bind(mGlasses, "glasses");
    bind(mGloves, "gloves");
    bind(mGloves1, "gloves1");
    bind(mHands, "hands");
    bind(mHelmet, "helmet");
    bind(mPads, "pads");
    bind(mPants, "pants");
    bind(mShirts, "shirts");
    bind(mShoes, "shoes");
    bind(mKeeperGloves, "keepergloves");
    if (_hairs.empty()) {
        for (int i = 0; i < HumanoidRig::kHairStyles; ++i) {
            Transform* t = FindBelow(root, "hair" + std::to_string(i));
            // Stopping at the first gap keeps the list index equal to the style number: with
            // hair0, hair1 and hair3 only two styles are listed.
            if (!t) break;
            _hairs.emplace_back(t->gameObject());
        }
    }
}

void CharacterStats::ApplyPhyisque() {
    BindParts();
    // Set before the null check, so dressing without a player clears it.
    dressedAs = _playerStats;
    if (!_playerStats) return;
    const PlayerStats& p = *_playerStats;
    Team* team = nullptr;
    if (!Teams::instance) {
        engine::Log::Error("CharacterStats: no team registry to dress " + p._playerName + " from");
    } else {
        team = Teams::instance->TeamAt(p.TeamID);
        if (!team) engine::Log::Error("CharacterStats: " + p._playerName + " has no team " + std::to_string(p.TeamID));
    }
    // An unknown team still dresses the player, in plain white, so he is never left in another
    // side's colours.
    const TeamKit kit = team ? TeamKit::For(*team, kitSettings) : TeamKit::For(engine::Vec4(1.0f), kitSettings);

    // Skin goes by the player's skin type and not his team, so an unknown team id still gets it;
    // without a registry the parts keep their colour.
    if (Teams::instance) {
        const engine::Vec4 skin = ToVec4(Teams::instance->BodyColor(p._skinType));
        for (MeshRenderer* r : {mFace.Get(), mBody.Get(), mHands.Get(), mGloves1.Get()}) Tint(r, skin);
    }
    if (MeshRenderer* face = mFace.Get()) {
        // Dropping back to one material removes the overlay of a player dressed here before.
        if (p._faceMaskTexture.empty()) face->KeepMaterials(1);
        else EnsureOverlay(face, "face overlay");
    }
    if (MeshRenderer* shirt = mShirts.Get()) {
        if (p._playerNumberTexture.empty()) shirt->KeepMaterials(1);
        else EnsureOverlay(shirt, "shirts overlay");
    }
    Tint(mShirts.Get(), kit.shirt);
    // The modelled shirt wears its cloth (number and name on the back); the box figure's shirt
    // has no wrap to lay it on and stays a plain colour.
    if (MeshRenderer* shirt = mShirts.Get(); shirt && shirt->mesh == HumanoidRig::PartMesh("shirts") && HumanoidRig::Modelled()) {
        if (engine::Material* m = shirt->GetMaterial(0)) {
            m->mainTexture = KitTexture::Shirt(kit, KitTexture::ShirtNumber(p.playerId), KitTexture::BackName(p._playerName));
            // White replaces the flat tint set above, as the kit's colours went into the cloth
            // texture.
            m->color = engine::Vec4(1.0f);
        }
    }
    Tint(mPants.Get(), kit.trousers);
    Tint(mShoes.Get(), kit.shoes);
    Tint(mPads.Get(), kit.pads);
    Tint(mGloves.Get(), kit.pads);
    Tint(mKeeperGloves.Get(), kit.pads);
    Tint(mHelmet.Get(), kit.helmet);
    Tint(mGlasses.Get(), kit.glasses);
    if (MeshRenderer* g = mGlasses.Get()) g->gameObject()->SetActive(wearGlasses);

    if (engine::Text* t = _playerName.Get()) t->text = p._playerName;
    if (engine::Image* i = _playerType.Get(); i && Teams::instance) i->sprite = Teams::instance->RoleIcon(p._playerRole);
    ApplyHairs();
    changeBack();
}

void CharacterStats::ApplyHairs() {
    if (_hairs.empty() || !_playerStats) return;
    // Everything goes off first, so the style of the previous player cannot stay visible beside
    // the new one.
    for (auto& h : _hairs)
        if (h) h->SetActive(false);
    int style = _playerStats->hairNum;
    if (style < 0) return;
    if (style >= static_cast<int>(_hairs.size())) {
        engine::Log::Error("CharacterStats: " + _playerStats->_playerName + " has hair style " + std::to_string(style) +
                           " but the rig has " + std::to_string(_hairs.size()) + "; showing style 0");
        style = 0;
    }
    // Under a helmet the hair would poke through the shell: the helmet covers it.
    const bool helmetOn = mHelmet && mHelmet->gameObject()->activeSelf();
    if (_hairs[style] && !helmetOn) _hairs[style]->SetActive(true);
}

// Without an AnimatedFigure component that has a model, the texture settings stay as they are.
// Otherwise both cases are written, so a rig reused for an unmirrored player is turned back.
void CharacterStats::changeBack() {
    MeshRenderer* shirt = mShirts.Get();
    if (!shirt) return;
    const Transform* model = nullptr;
    for (engine::Component* c : gameObject()->GetComponents<engine::Component>())
        if (auto* figure = dynamic_cast<AnimatedFigure*>(c); figure && (model = figure->AnimatedModel())) break;
    if (!model) return;
    const bool mirrored = model->localScale().x < 0.0f;
    // The cloth wraps the whole torso: turning u around keeps the back's lettering readable.
    if (engine::Material* cloth = shirt->GetMaterial(0); cloth && cloth->mainTexture) {
        // Offset 1 with scale -1 maps u to 1 - u, so 0.2 reads from 0.8.
        cloth->mainTextureOffset = mirrored ? engine::Vec2(1.0f, 0.0f) : engine::Vec2(0.0f);
        cloth->mainTextureScale = mirrored ? engine::Vec2(-1.0f, 1.0f) : engine::Vec2(1.0f);
    }
    // The cloth is handled before this check because a shirt without a number overlay has just one
    // material.
    if (shirt->MaterialCount() < 2) return;
    engine::Material* number = shirt->GetMaterial(1);
    if (!number) return;
    number->mainTextureOffset = mirrored ? engine::Vec2(1.1f, 0.0f) : engine::Vec2(0.0f);
    number->mainTextureScale = mirrored ? engine::Vec2(-1.0f, 1.0f) : engine::Vec2(1.0f);
}
