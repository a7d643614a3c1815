// Appearance binding, presentation figures and squad lists on the shipped teams.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureFactory.h"
#include "engine/ui/Text.h"
#include "game/figures/CharacterStats.h"
#include "game/figures/ShowPlayer.h"
#include "game/data/Teams.h"
#include "game/presentation/PresentationRig.h"
#include "game/presentation/ShowSquad.h"
#include "game/figures/HumanoidRig.h"
#include "game/figures/TeamKit.h"

namespace {

using engine::GameObject;
using engine::MeshRenderer;
using engine::Vec4;

// Checks how a player's record and team become the materials, overlays and visible parts of a
// built figure, and how a squad list gets its text. The tests build a figure with Rig or
// PresentationRig::Figure, give it a player, run ApplyPhyisque or UpdateCaptain, then read the
// result back from the renderers through Colour. Refusals are checked in pairs: the error line
// through Said, and the state that must not have moved. The team registry is reached through one
// static pointer, so a test that alters a player works on a copy.
class AppearanceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is a static instance, so one is added only when none is set yet.
        if (!Teams::instance) GameObject::Create("Teams")->AddComponent<Teams>();
        // Tests index teams 0 and 1 directly; a shorter registry ends the test here instead of
        // reading past the vector.
        ASSERT_GE(Teams::instance->_teams.size(), 2u);
    }
    // A rig like the batsmen's: the binder on a root, the humanoid model two levels below it.
    CharacterStats* Rig(const char* name) {
        GameObject* root = GameObject::Create(name);
        GameObject* model = GameObject::Create("Model", &root->transform());
        HumanoidRig::Build("Figure", {}, &model->transform());
        return root->AddComponent<CharacterStats>();
    }
    // The colour a part's body is seen in: its material times its cloth, if it wears one.
    static Vec4 Colour(const engine::Ref<MeshRenderer>& r) {
        const engine::Material& m = *r->GetSharedMaterial(0);
        if (!m.mainTexture) return m.color;
        // One texel, left column at half height, stands for the whole cloth. Dividing by 255
        // brings it to the material's 0..1 range, so a white texel (255) leaves the material
        // colour unchanged.
        return m.color * glm::vec4(m.mainTexture->GetPixel(0, m.mainTexture->Height() / 2)) / 255.0f;
    }
    // Comparing as bytes keeps small float differences, such as those from the texel division,
    // from failing an equality check.
    static glm::u8vec4 Bytes(const Vec4& c) { return engine::TextureFactory::ToBytes(c); }
    static Vec4 V(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }
    // Some error line holds this text.
    static bool Said(const engine::LogCapture& log, const std::string& text) {
        // A substring match, so a test pins only the telling part of a message and not its full
        // wording.
        for (const std::string& e : log.Errors())
            if (e.find(text) != std::string::npos) return true;
        return false;
    }
    Team& TeamNo(int i) { return *Teams::instance->_teams[i]; }

    // Declared before the runner, which holds on to it: members are built in this order and
    // destroyed in reverse.
    engine::Engine engine_;
    engine::HeadlessRunner runner_{engine_};
};

TEST_F(AppearanceFixture, EachTeamsKitReachesEveryPartAndTheTwoSidesLookApart) {
    struct Part {
        const char* name;
        // Pointers to members let one loop compare a rig's part with the kit field it should take.
        // Gloves have no entry of their own and are checked against the pads colour.
        engine::Ref<MeshRenderer> CharacterStats::*slot;
        Vec4 TeamKit::*colour;
        bool standsOut;  // boots and lenses are near white and near black on every side
    } parts[] = {{"shirts", &CharacterStats::mShirts, &TeamKit::shirt, true},
                 {"pants", &CharacterStats::mPants, &TeamKit::trousers, true},
                 {"shoes", &CharacterStats::mShoes, &TeamKit::shoes, false},
                 {"pads", &CharacterStats::mPads, &TeamKit::pads, true},
                 {"gloves", &CharacterStats::mGloves, &TeamKit::pads, true},
                 {"helmet", &CharacterStats::mHelmet, &TeamKit::helmet, true},
                 {"glasses", &CharacterStats::mGlasses, &TeamKit::glasses, false}};
    CharacterStats* a = Rig("A");
    CharacterStats* b = Rig("B");
    a->_playerStats = TeamNo(0)._players[0];
    b->_playerStats = TeamNo(1)._players[0];
    a->ApplyPhyisque();
    b->ApplyPhyisque();
    const TeamKit ka = TeamKit::For(TeamNo(0)), kb = TeamKit::For(TeamNo(1));
    for (const Part& p : parts) {
        // Fatal on purpose, since the lines below dereference the part.
        ASSERT_TRUE(a->*p.slot) << p.name;
        EXPECT_EQ((a->*p.slot)->gameObject()->name, p.name);
        EXPECT_EQ(Bytes(Colour(a->*p.slot)), Bytes(ka.*p.colour)) << p.name;
        EXPECT_EQ(Bytes(Colour(b->*p.slot)), Bytes(kb.*p.colour)) << p.name;
        // Clearly different on the field: at least a fifth of the colour range apart somewhere.
        const Vec4 d = glm::abs(Colour(a->*p.slot) - Colour(b->*p.slot));
        // The widest single channel decides and alpha is left out. Kits of (0.1, 0.1, 0.5) and
        // (0.1, 0.1, 0.9) differ by 0.4 in blue alone and pass.
        if (p.standsOut) EXPECT_GT(std::max({d.r, d.g, d.b}), 0.2f) << p.name;
        else EXPECT_NE(Colour(a->*p.slot), Colour(b->*p.slot)) << p.name;
    }
    // Skin from the registry's tint table on every bare part.
    const Vec4 skin = V(Teams::instance->BodyColor(a->_playerStats->_skinType));
    for (auto* r : {a->mFace.Get(), a->mBody.Get(), a->mHands.Get(), a->mGloves1.Get()}) EXPECT_EQ(r->GetSharedMaterial(0)->color, skin);
    // Dressing one rig never recolours the other through a shared material.
    EXPECT_NE(a->mShirts->GetSharedMaterial(0), b->mShirts->GetSharedMaterial(0));
}

TEST_F(AppearanceFixture, HairGlassesAndHelmetFollowThePlayerAndTheRig) {
    // Covers the bald value -1, styles inside the range, a helmet that hides a valid style without
    // an error, and the out-of-range 6 and 9, which fall back to style 0 with one error line.
    struct Case {
        int hairNum;
        bool glasses;
        bool helmet;
        int shownStyle;  // -1: bald
        bool error;
    } cases[] = {{-1, false, false, -1, false}, {0, true, false, 0, false}, {3, false, false, 3, false},
                 {5, true, false, 5, false},   {2, false, true, -1, false}, {9, false, false, 0, true},
                 {6, false, false, 0, true}};
    for (const Case& c : cases) {
        CharacterStats* rig = Rig("Player");
        // A copy, so changing hairNum leaves the registry's player alone for later rows and tests.
        PlayerStats p = *TeamNo(0)._players[1];
        p.hairNum = c.hairNum;
        rig->_playerStats = &p;
        rig->wearGlasses = c.glasses;
        // Binding comes first because mHelmet is needed on the next line, and the helmet's state
        // must be set before ApplyPhyisque chooses the hair.
        rig->BindParts();
        rig->mHelmet->gameObject()->SetActive(c.helmet);
        // Opened after the setup, so the count below covers ApplyPhyisque alone.
        engine::LogCapture log;
        rig->ApplyPhyisque();
        ASSERT_EQ(rig->_hairs.size(), static_cast<size_t>(HumanoidRig::kHairStyles));
        // At most one style may show. With shownStyle at -1 no index matches, so every style must
        // be off.
        for (int s = 0; s < HumanoidRig::kHairStyles; ++s)
            EXPECT_EQ(rig->_hairs[s]->activeSelf(), s == c.shownStyle) << "hair " << c.hairNum << " style " << s;
        EXPECT_EQ(rig->mGlasses->gameObject()->activeSelf(), c.glasses);
        EXPECT_EQ(log.Errors().size(), c.error ? 1u : 0u) << c.hairNum;
        if (c.error) EXPECT_NE(log.Errors()[0].find("hair style " + std::to_string(c.hairNum)), std::string::npos);
        // The rig outlives this pass of the loop but p does not, so the pointer is dropped before
        // p goes away.
        rig->_playerStats = nullptr;
    }
}

TEST_F(AppearanceFixture, OverlaysStayOnlyForPlayersWithThatArtAndAnUnknownTeamDressesPlain) {
    CharacterStats* rig = Rig("Player");
    PlayerStats p = *TeamNo(0)._players[0];
    p._playerNumberTexture = "shirt_number_7";
    p._faceMaskTexture.clear();
    rig->_playerStats = &p;
    rig->ApplyPhyisque();
    // The base material plus the number overlay.
    EXPECT_EQ(rig->mShirts->MaterialCount(), 2u);
    EXPECT_EQ(rig->mFace->MaterialCount(), 1u);  // removed, not blanked
    p._playerNumberTexture.clear();
    // Same rig, second pass: the overlay added earlier has to be taken off again, not just left
    // out on a fresh figure.
    rig->ApplyPhyisque();
    EXPECT_EQ(rig->mShirts->MaterialCount(), 1u);

    p.TeamID = 77;
    engine::LogCapture log;
    rig->ApplyPhyisque();
    EXPECT_FALSE(log.Errors().empty());
    EXPECT_TRUE(Said(log, "has no team 77"));
    // With no kit to draw on, the shirt ends up plain white.
    EXPECT_EQ(Colour(rig->mShirts), Vec4(1.0f));
}

TEST_F(AppearanceFixture, BadTeamOrPlayerIdsLeaveTheFigureAsItWas) {
    ShowPlayer* show = PresentationRig::Figure("Captain", nullptr, {0, 0, 0}, 0);
    CharacterStats* rig = show->_captain.Get();
    show->_t1ID = 1;
    show->_playerID = 2;
    show->UpdateCaptain();
    ASSERT_EQ(rig->_playerStats, TeamNo(1)._players[2]);
    // Taken after a good update, as the reference that each refused update below must leave in
    // place.
    const Vec4 shirt = Colour(rig->mShirts);
    EXPECT_TRUE(rig->mPads->gameObject()->activeSelf());  // a batsman by default
    struct Case {
        int team, player;
        const char* says;
    } cases[] = {{-1, 0, "no team -1"}, {99, 0, "no team 99"}, {0, 11, "has no player 11"}, {0, -3, "has no player -3"}};
    // Two rows fail on the team and two on the player, each with one id below the range and one
    // above it.
    for (const Case& c : cases) {
        show->_t1ID = c.team;
        show->_playerID = c.player;
        show->_type = ShowPlayer::playerType::bowler;  // would strip the pads if it went ahead
        engine::LogCapture log;
        show->UpdateCaptain();
        EXPECT_TRUE(Said(log, c.says)) << c.team << "/" << c.player;
        EXPECT_FALSE(log.Errors().empty());
        EXPECT_EQ(rig->_playerStats, TeamNo(1)._players[2]);
        EXPECT_EQ(Colour(rig->mShirts), shirt);
        EXPECT_TRUE(rig->mPads->gameObject()->activeSelf());
    }
    // A bowler figure: batting gear off, bare hands on.
    show->_t1ID = 0;
    show->_playerID = 4;
    // _type is still bowler from the loop above; now that both ids are valid, the change finally
    // takes effect.
    show->UpdateCaptain();
    for (auto* r : {rig->mPads.Get(), rig->mHelmet.Get(), rig->mBat.Get(), rig->mGloves.Get()}) EXPECT_FALSE(r->gameObject()->activeSelf());
    EXPECT_TRUE(rig->mGloves1->gameObject()->activeSelf());
}

TEST_F(AppearanceFixture, SquadListNumbersNamesAndMarksTheCaptainAndRefusesUnknownTeams) {
    GameObject* g = GameObject::Create("Squad");
    auto* squad = g->AddComponent<ShowSquad>();
    // The two lists run in parallel: entry i of each belongs to the same row.
    for (int i = 0; i < 11; ++i) {
        squad->_srText.emplace_back(GameObject::Create("Sr", &g->transform())->AddComponent<engine::Text>());
        squad->_playerNames.emplace_back(GameObject::Create("Name", &g->transform())->AddComponent<engine::Text>());
    }
    squad->ApplyTeam(0);
    const Team& t = TeamNo(0);
    for (int i = 0; i < 11; ++i) {
        // Rows count from 1 while players are indexed from 0, so player 0 is shown as "1".
        EXPECT_EQ(squad->_srText[i]->text, std::to_string(i + 1));
        EXPECT_EQ(squad->_playerNames[i]->text, t._players[i]->_playerName + (t._players[i]->isCaptain ? " (C)" : ""));
    }
    const std::string before = squad->_playerNames[0]->text;
    for (int bad : {-1, 10000}) {
        engine::LogCapture log;
        squad->ApplyTeam(bad);
        EXPECT_TRUE(Said(log, "ShowSquad: no team " + std::to_string(bad)));
        EXPECT_EQ(squad->_playerNames[0]->text, before);
        // The remembered team must also stay the one from the last good call, not only the text.
        EXPECT_EQ(squad->_t, &t);
    }
}

} // namespace
