/*
 * Builds all the game's stadiums up front and then swaps between them by switching their root
 * objects on and off, so changing stadium rebuilds nothing. Build comes first and fills a Built,
 * which the functions for showing a stadium, dressing the outfield and guarding the crowd then
 * read. A stadium's index is its place in StadiumLook::All(), with or without pictures. Build
 * leaves the outfield's renderer alone, so ApplyGround needs its own call.
 */
#include "game/stadium/StadiumSet.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureFactory.h"
#include "game/stadium/StadiumArt.h"
#include "game/stadium/AudienceOptimizer.h"
#include "game/stadium/UVAnimation.h"

using engine::GameObject;
using engine::Material;

// A root whose Get() gives null keeps its slot, so positions in the result still match stadium
// indices.
std::vector<GameObject*> StadiumSet::Built::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& s : stadiums) roots.push_back(s.root.Get());
    return roots;
}

std::vector<engine::Ref<UVAnimation>> StadiumSet::Built::AllCrowd() const {
    std::vector<engine::Ref<UVAnimation>> all;
    for (const auto& s : stadiums) all.insert(all.end(), s.crowd.begin(), s.crowd.end());
    return all;
}

// Both branches must push the same looks in the same order, stripes at 0 and checks at 1, because
// ApplyGround picks by position.
std::vector<std::shared_ptr<Material>> StadiumSet::GroundLooks(bool pictures, const Settings& s) {
    std::vector<std::shared_ptr<Material>> looks;
    if (pictures) {
        looks.push_back(std::make_shared<Material>("OutfieldStripes", engine::Vec4(1.0f),
                                                   engine::TextureFactory::OutfieldStripes(s.stripes)));
        looks.push_back(std::make_shared<Material>(
            "OutfieldChecks", engine::Vec4(1.0f), StadiumArt::OutfieldChecks(s.outfieldSpanMetres, s.checkMetres, s.circleRadius, 17)));
    } else {
        looks.push_back(std::make_shared<Material>("OutfieldStripes", engine::Vec4(0.33f, 0.58f, 0.23f, 1)));
        looks.push_back(std::make_shared<Material>("OutfieldChecks", engine::Vec4(0.32f, 0.57f, 0.24f, 1)));
    }
    // Drawn after the square and the pitch, which lie on top of it.
    for (auto& m : looks) m->renderQueue = 3;
    return looks;
}

StadiumSet::Built StadiumSet::Build(const Options& o, engine::Transform* parent) { return Build(o, Settings{}, parent); }

StadiumSet::Built StadiumSet::Build(const Options& o, const Settings& s, engine::Transform* parent) {
    Built built;
    const auto& looks = StadiumLook::All();
    for (int i = 0; i < int(looks.size()); ++i) {
        if (o.looks) {
            built.stadiums.push_back(StadiumBuilder::Build(looks[size_t(i)], i, parent, s.stadium));
        } else {
            // Only the root is filled in; it keeps the list as long as the full one, so Show
            // accepts the same indices.
            StadiumBuilder::Built empty;
            empty.root = GameObject::Create("Stadium" + std::to_string(i), parent);
            built.stadiums.push_back(empty);
        }
    }
    built.groundLooks = GroundLooks(o.looks, s);
    // Runs last because it needs every root in place to switch the others off.
    Show(built, o.shown);
    return built;
}

// With three stadiums, index 3 or -1 logs the range 0..2 and shows stadium 0; with none, it
// returns and leaves `shown` as it was.
void StadiumSet::Show(Built& built, int index) {
    const int n = int(built.stadiums.size());
    if (n == 0) return;
    if (index < 0 || index >= n) {
        engine::Log::Error(fmt::format("stadium {} does not exist (0..{}); showing stadium 0", index, n - 1));
        index = 0;
    }
    // All off first, so the one shown is enabled afresh and puts up its own sky.
    for (auto& s : built.stadiums)
        if (GameObject* g = s.root.Get()) g->SetActive(false);
    if (GameObject* g = built.stadiums[size_t(index)].root.Get()) g->SetActive(true);
    // Stores the index after correction, so `shown` names the stadium really on screen.
    built.shown = index;
}

// A null renderer or an empty list of looks is skipped without an error line.
void StadiumSet::ApplyGround(const Built& built, engine::MeshRenderer* ground, int index) {
    if (!ground || built.groundLooks.empty()) return;
    const int n = int(built.groundLooks.size());
    if (index < 0 || index >= n) {
        engine::Log::Error(fmt::format("outfield look {} does not exist (0..{}); using look 0", index, n - 1));
        index = 0;
    }
    ground->SetSharedMaterial(built.groundLooks[size_t(index)]);
}

AudienceOptimizer* StadiumSet::AddAudienceOptimizer(const Built& built, engine::Transform& parent) {
    GameObject* g = GameObject::Create("AudienceOptimizer", &parent);
    auto* guard = g->AddComponent<AudienceOptimizer>();
    // The roots are gathered once, at this call, so Build has to come before it.
    guard->_stadium = built.Roots();
    return guard;
}

GameObject* StadiumSet::AddWideCamera(const engine::Ref<GameObject>& broadcast, const engine::Ref<GameObject>& bowlerEnd) {
    for (const auto& field : {broadcast, bowlerEnd})
        if (GameObject* g = field.Get()) {
            // Giving up the tag as well as going inactive leaves the new camera the only one of
            // the three tagged MainCamera.
            g->tag = "Untagged";
            g->SetActive(false);
        }
    GameObject* g = GameObject::Create("WideCamera");
    g->tag = "MainCamera";
    // About 188 from the middle on the ground plane, beyond the widest stands' 120 radius.
    g->transform().SetPosition({-175, 105, -70});
    g->transform().LookAt({0, 0, 15});
    auto* c = g->AddComponent<engine::Camera>();
    c->fieldOfView = 55;
    c->nearClipPlane = 0.5f;
    // The land round the stadiums reaches radius 600, so its far edge is roughly 795 away and
    // stays inside this.
    c->farClipPlane = 1000;
    return g;
}
