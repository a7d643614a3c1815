/*
 * Furnishes a stadium through the kit that the builder has prepared. Fixed solid parts, such as
 * masts and screen legs, are merged into the shared shell and lamp meshes, while whatever scrolls,
 * turns or shows its own picture becomes a separate object under the kit's root. The boards, the
 * turning cards and the screen are also recorded in the kit's result. The builder turns the shared
 * meshes into scene pieces at the end, so anything added to them has to come before that.
 */
#include <cctype>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureFactory.h"
#include "game/ads/RotateAds.h"
#include "game/stadium/StadiumArt.h"
#include "game/stadium/StadiumKit.h"
#include "game/stadium/LookatCamera.h"

using engine::GameObject;
using engine::Material;
using engine::MeshFactory;
using engine::MeshRenderer;
using engine::Vec3;
using engine::Vec4;

namespace {

// An upright card one unit square standing on its bottom edge, facing +Z (the way a camera-facing
// object turns its front), the picture's top row at the top.
std::shared_ptr<engine::Mesh> Card() {
    // Built on first use and shared: each tree draws this very mesh, so a change to it would show
    // on all of them. Sponsor cards append it to a mesh of their own instead.
    static std::shared_ptr<engine::Mesh> card = [] {
        auto m = std::make_shared<engine::Mesh>();
        m->name = "Card";
        const Vec3 n(0, 0, 1);
        m->vertices = {{{-0.5f, 0, 0}, n, {0, 1}}, {{0.5f, 0, 0}, n, {1, 1}}, {{0.5f, 1, 0}, n, {1, 0}}, {{-0.5f, 1, 0}, n, {0, 0}}};
        MeshFactory::AddTriangle(*m, 0, 1, 2);
        MeshFactory::AddTriangle(*m, 0, 2, 3);
        return m;
    }();
    return card;
}

// Faces the middle of the field until its camera-facing turn takes over.
void FaceMiddle(GameObject* g, float degrees) {
    // The card's front is +Z, which the bearing alone would point away from the field; the half
    // turn brings it round.
    g->transform().SetRotation(engine::math::Euler(0, degrees + 180.0f, 0));
}

} // namespace

void StadiumDressing::Boards(StadiumKit& kit) {
    const auto& s = kit.settings;
    const StadiumLook& L = kit.look;
    auto strip = StadiumArt::AdStrip(L.adColours, 5u + 7u * uint32_t(kit.index));
    strip->filter = engine::TextureFilter::Linear;
    auto m = std::make_shared<Material>("Boards", Vec4(1.0f), strip);
    m->lit = !L.ledBoards;
    // At least one, so that an empty colour list does not make the strip's width zero in the
    // division below.
    const int panels = std::max<int>(1, int(L.adColours.size()));
    // At the default radius of 70.5 m the ring is about 443 m round. Four colours at 6 m each make
    // a 24 m strip, which fits 18.46 times and is rounded to 18, so each strip is stretched to
    // about 24.6 m.
    const float around = 2.0f * 3.14159265f * s.boardsRadius;
    // Whole strips round the ring, so the join at the start does not show; the strip's top row
    // goes to the top of the board.
    m->mainTextureScale = {std::max(1.0f, std::round(around / (s.adPanelMetres * panels))), -1.0f};
    // Equal inner and outer radii make the ring an upright wall with no depth.
    GameObject* g = StadiumKit::Piece("Boards", kit.root, MeshFactory::RingSector(s.boardsRadius, s.boardsRadius, 0, s.boardsHeight, 0, 360, 128), m);
    kit.built.boards.emplace_back(g->AddComponent<RotateAds>());
}

void StadiumDressing::BigScreen(StadiumKit& kit, float radius, float bottom) {
    const StadiumLook& L = kit.look;
    const float a = L.bigScreenDegrees, w = 18, h = 8;
    // The frame and its legs go into the shell; the face is its own object with the words on it.
    kit.shell.Box(StadiumShell::At(radius + 0.5f, a, bottom + h / 2), {w + 1.2f, h + 1.2f, 0.8f}, a, L.trim);
    for (float side : {-w / 3, w / 3}) {
        // (cos a, 0, -sin a) runs along the ring at bearing a, so the legs stand 6 m either side
        // of the screen's middle wherever it is placed.
        const Vec3 leg = StadiumShell::At(radius + 0.6f, a, bottom / 2) +
                         side * Vec3(std::cos(glm::radians(a)), 0, -std::sin(glm::radians(a)));
        kit.shell.Box(leg, {0.8f, bottom, 0.8f}, a, kit.look.structure);
    }
    auto face = std::make_shared<Material>("BigScreenFace", Vec4(0.04f, 0.06f, 0.1f, 1));
    face->lit = false;
    GameObject* screen = StadiumKit::Piece("BigScreen", kit.root, MeshFactory::Box({w, h, 0.3f}), face);
    screen->transform().SetPosition(StadiumShell::At(radius, a, bottom + h / 2));
    screen->transform().SetRotation(engine::math::Euler(0, a, 0));
    GameObject* words = GameObject::Create("BigScreenText", &screen->transform());
    // The screen's local -Z points to the field. Its box is 0.3 m deep, so this puts the words
    // 0.15 m in front of the face rather than inside it.
    words->transform().SetLocalPosition({0, 0, -0.3f});
    auto* text = words->AddComponent<engine::TextRenderer>();
    text->text = "WELCOME TO\n" + L.name;
    // The cast matters because toupper is undefined for negative values, which a plain char can
    // hold for letters outside ASCII.
    for (char& c : text->text) c = char(std::toupper(static_cast<unsigned char>(c)));
    text->lineHeight = 2.3f;
    text->color = {1.0f, 0.85f, 0.25f, 1};
    kit.built.bigScreen = screen;
}

void StadiumDressing::FloodlightTowers(StadiumKit& kit, float radius, float height) {
    const int n = kit.look.floodlightTowers;
    // Odd and even towers mirror each other: four of them stand at -30, 30, -150 and 150 degrees.
    for (int i = 0; i < n; ++i) {
        // Two either side of each end, clear of the sight screens; the far pair in the broadcast view.
        const float a = (i % 2 ? 1.0f : -1.0f) * (30.0f + 120.0f * float(i / 2)) + (n > 4 ? 60.0f * float(i / 4) : 0);
        kit.shell.Box(StadiumShell::At(radius, a, height / 2), {1.8f, height, 1.8f}, a, kit.look.structure);
        kit.shell.Box(StadiumShell::At(radius + 0.4f, a, height + 3), {11, 7, 1.0f}, a, kit.look.trim, -20);
        // The bank is a metre smaller each way than its housing and sits slightly in front of it,
        // so the housing shows as a rim. Both need the same tilt to stay parallel. It goes into
        // the lamp mesh because that one is drawn unlit.
        kit.lamps.Box(StadiumShell::At(radius - 0.3f, a, height + 3), {10, 6, 0.3f}, a, {1.0f, 0.98f, 0.88f, 1}, -20);
        ++kit.built.lamps;
    }
    kit.built.floodlightTowers = n;
}

void StadiumDressing::SponsorCards(StadiumKit& kit) {
    const StadiumLook& L = kit.look;
    const int n = L.billboards;
    auto post = MeshFactory::Box({0.25f, 1.2f, 0.25f});
    for (int i = 0; i < n; ++i) {
        // Four cards stand at 45, 135, 225 and 315 degrees. With none the loop body never runs, so
        // the division by n is not reached.
        const float a = 45.0f + 360.0f / float(n) * float(i);
        const Vec4 colour = L.adColours.empty() ? Vec4(0.2f, 0.3f, 0.7f, 1) : L.adColours[size_t(i) % L.adColours.size()];
        auto m = std::make_shared<Material>("SponsorCard", Vec4(1.0f), StadiumArt::SponsorCard(colour, 31u * uint32_t(kit.index) + uint32_t(i)));
        m->doubleSided = true;
        m->lit = !L.ledBoards;
        // The card on a short post, in one mesh that turns with it.
        auto mesh = std::make_shared<engine::Mesh>();
        // The scale applies before the lift, so the card is 5 m wide and spans heights 1.2 to 3.8
        // m, resting on top of the post.
        mesh->Append(*Card(), glm::scale(glm::translate(glm::mat4(1.0f), Vec3(0, 1.2f, 0)), Vec3(5.0f, 2.6f, 1)));
        mesh->Append(*post, glm::translate(glm::mat4(1.0f), Vec3(0, 0.6f, 0.05f)), Vec4(0.2f, 0.2f, 0.22f, 1));
        GameObject* g = StadiumKit::Piece("SponsorCard", kit.root, mesh, m);
        g->transform().SetPosition(StadiumShell::At(kit.settings.cardsRadius, a, 0));
        FaceMiddle(g, a);
        auto* turn = g->AddComponent<LookatCamera>();
        turn->lookspeed = kit.settings.cardTurnSpeed;
        kit.built.cards.emplace_back(turn);
    }
}

void StadiumDressing::Trees(StadiumKit& kit, float from, float to, int count, float radius, float ground) {
    // Three pictures serve every tree in every stadium; they are made on the first call and kept,
    // so changing one of these materials affects all trees that use it.
    static std::shared_ptr<Material> leaves[3];
    for (int k = 0; k < 3; ++k)
        if (!leaves[k]) {
            leaves[k] = std::make_shared<Material>("Tree", Vec4(1.0f), StadiumArt::Tree(101u + uint32_t(k)));
            leaves[k]->blend = engine::BlendMode::Transparent;
            leaves[k]->doubleSided = true;
        }
    // Seeded from the starting angle, so the same arc gets the same trees on each build, while
    // arcs starting at different whole degrees differ.
    engine::ArtRandom rng(7u + uint32_t(from));
    for (int i = 0; i < count; ++i) {
        // Each tree gets an equal slot and is shifted from its middle by up to 3 degrees: three
        // trees from 0 to 90 start from 15, 45 and 75.
        const float a = from + (to - from) * (float(i) + 0.5f) / float(count) + rng.Range(-3, 3);
        const float h = rng.Range(11, 15), r = radius + rng.Range(-2, 3);
        GameObject* g = StadiumKit::Piece("Tree", kit.root, Card(), leaves[(i + int(from)) % 3]);
        // Sunk half a metre so that the foot of the trunk does not hover above the bank.
        g->transform().SetPosition(StadiumShell::At(r, a, ground - 0.5f));
        g->transform().SetLocalScale({h * 0.6f, h, 1});
        FaceMiddle(g, a);
        auto* turn = g->AddComponent<LookatCamera>();
        turn->lookspeed = kit.settings.cardTurnSpeed;
        // Trees share the list with the sponsor cards, so its size is not the number of sponsors.
        kit.built.cards.emplace_back(turn);
    }
}
