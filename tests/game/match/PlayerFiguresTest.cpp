// The players' figures in the match scene as the game builds it: modelled parts read from the
// shipped model file, dressed in their kits; a broken model file leaves box figures and a line.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "PlayedMatch.h"
#include "engine/render/AssetLibrary.h"
#include "engine/render/CharacterRig.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFactory.h"
#include "game/figures/CharacterStats.h"
#include "game/figures/HumanoidRig.h"
#include "game/fielding/Fielder.h"
#include "game/fielding/GoalKeeper.h"
#include "game/delivery/Bowler.h"
#include "game/data/Teams.h"
#include "game/figures/TeamKit.h"

namespace {

using engine::GameObject;
using engine::MeshRenderer;

// The match scene with its characters, as a player sees it.
struct MatchWithFigures {
    // The runner is built from a reference to the engine, so the engine has to be declared first:
    // members are constructed in this order and destroyed in reverse.
    engine::Engine engine;
    engine::HeadlessRunner runner{engine};
    // Order matters here: statics, seed, store, network and match settings are all in place before
    // LoadScene builds the scene, and the two steps then let it run before a test looks at it.
    // Unlike PlayedMatch, the characters option keeps its default.
    MatchWithFigures() {
        engine::Log::SetConsoleEnabled(false);
        playedmatch::FreshRun();
        engine::Random::Seed(5);
        engine::KeyValueStore::SetMain(engine::KeyValueStore::InMemory());
        engine::Network::SetReachable(false);
        AppController::ResetToDefaults();
        AppController::mode = AppController::kQuickPlay;
        AppController::overs = 1;
        MatchSceneRig::Options o;
        o.autopilot = true;
        MatchSceneRig::Install(o);
        MatchScene::Register();
        engine::SceneManager::LoadScene(MatchScene::kBuildIndex);
        runner.Step(2);
    }
    // This body runs before the members are destroyed, so the store is cleared while the engine
    // still exists.
    ~MatchWithFigures() {
        engine::KeyValueStore::SetMain(nullptr);
        engine::Log::SetConsoleEnabled(true);
    }
};

// The part may be a path such as "Outfit/shirts". A null figure, a missing part and a part with no
// renderer all give null.
MeshRenderer* PartOf(GameObject* figure, const char* part) {
    engine::Transform* t = figure ? figure->transform().Find(part) : nullptr;
    return t ? t->gameObject()->GetComponent<MeshRenderer>() : nullptr;
}

// Reads the part's own active flag, not its parents', so a figure that is itself hidden can still
// be asked what it wears. A missing part counts as not shown.
bool Shown(GameObject* figure, const char* part) {
    MeshRenderer* r = PartOf(figure, part);
    return r && r->gameObject()->activeSelf();
}

// A figure of the scene by the name of its rig's object.
GameObject* Figure(const char* name) {
    GameObject* g = GameObject::Find(name);
    return g && g->GetComponent<engine::CharacterRig>() ? g : nullptr;
}

class ModelFile : public ::testing::Test {
protected:
    // The model path is static and outlives a test. TearDown runs even after a failed assertion,
    // so one test's broken file cannot reach the next.
    void TearDown() override { HumanoidRig::SetModelFile(""); }
};

TEST_F(ModelFile, TheMatchsFiguresAreTheModelledPlayersInTheirKits) {
    HumanoidRig::SetModelFile("");
    // Opened before the match is built, so that errors logged while the scene loads are captured
    // too.
    engine::LogCapture log;
    MatchWithFigures match;
    for (const std::string& e : log.Errors()) EXPECT_EQ(e.find("HumanoidRig"), std::string::npos) << e;
    ASSERT_TRUE(HumanoidRig::Modelled());
    // A person's height, head to heel, and rounded: the shirt's normals point every way.
    const auto face = HumanoidRig::PartMesh("face"), shoes = HumanoidRig::PartMesh("shoes");
    EXPECT_NEAR(face->BoundsMax().y - shoes->BoundsMin().y, 1.76f, 0.08f);
    // Counts normals leaning along both x and z: (0.7, 0, 0.7) counts, (1, 0, 0) does not. An
    // axis-aligned box would score zero, while the shirt needs more than a quarter of its
    // vertices.
    int slanted = 0;
    for (const engine::Vertex& v : HumanoidRig::PartMesh("shirts")->vertices)
        slanted += std::abs(v.normal.x) > 0.2f && std::abs(v.normal.z) > 0.2f;
    EXPECT_GT(slanted, static_cast<int>(HumanoidRig::PartMesh("shirts")->vertices.size()) / 4);

    ASSERT_TRUE(MatchSceneRig::Current().fielding.keeper);
    GameObject* keeper = MatchSceneRig::Current().fielding.keeper->gameObject();
    keeper->SetActive(true);  // he walks on with the first ball
    GameObject* umpire = Figure("UmpireFigure");
    ASSERT_TRUE(keeper && umpire);
    const struct {
        GameObject* figure;
        const char* part;
        bool shown;
    } cases[] = {{keeper, "pads", true}, {keeper, "keepergloves", true}, {keeper, "gloves1", false},
                 {keeper, "bat", false}, {keeper, "helmet", false},    {umpire, "features", true},
                 {umpire, "keepergloves", false}, {umpire, "pads", false}};
    for (const auto& c : cases) EXPECT_EQ(Shown(c.figure, c.part), c.shown) << c.figure->name << " " << c.part;
    // The umpire in his coat and hat.
    ASSERT_TRUE(PartOf(umpire, "Outfit/shirts") && PartOf(umpire, "Outfit/hat"));
    // Compares the mesh objects themselves: the umpire's "shirts" part must carry the very mesh
    // that PartMesh returns for "coat".
    EXPECT_EQ(PartOf(umpire, "Outfit/shirts")->mesh, HumanoidRig::PartMesh("coat"));
    EXPECT_EQ(PartOf(umpire, "Outfit/hat")->mesh, HumanoidRig::PartMesh("hat"));

    // Every dressed player's shirt: the team colour with his number and name printed on the back.
    // The sides are dressed when the first innings starts, after the toss and the intro.
    auto dressedFielder = [] {
        for (Fielder* f : MatchSceneRig::Current().fielding.fielders)
            if (auto* c = f->gameObject()->GetComponent<CharacterStats>(); c && c->_playerStats) return true;
        return false;
    };
    // Advances a second at a time and stops at the first dressed fielder. The limit of 120 rounds
    // lets a match that never dresses anyone reach the checks below instead of hanging.
    for (int s = 0; s < 120 && !dressedFielder(); ++s) match.runner.RunFor(1.0);
    int dressed = 0;
    std::vector<CharacterStats*> players;
    for (auto* b : {MatchSceneRig::Current().batting.striker.Get(), MatchSceneRig::Current().batting.nonStriker.Get()})
        if (b) for (CharacterStats* c : b->gameObject()->GetComponentsInChildren<CharacterStats>()) players.push_back(c);
    for (Fielder* f : MatchSceneRig::Current().fielding.fielders)
        for (CharacterStats* c : f->gameObject()->GetComponentsInChildren<CharacterStats>()) players.push_back(c);
    for (CharacterStats* stats : players) {
        // Undressed figures are skipped, and the count checked after the loop keeps the test from
        // passing when all of them were.
        if (!stats->_playerStats || !stats->mShirts) continue;
        ++dressed;
        auto* rig = stats;
        const engine::Material& cloth = *stats->mShirts->GetSharedMaterial(0);
        ASSERT_TRUE(cloth.mainTexture) << rig->gameObject()->name;
        const engine::Texture& t = *cloth.mainTexture;
        // The cloth colour is sampled at the left edge, half way up, away from the middle strip
        // where the print is looked for.
        const glm::u8vec4 body = t.GetPixel(0, t.Height() / 2);
        int printed = 0;
        // On a 256 by 256 texture this scans x 102 to 152 and y 64 to 127, which is 3264 pixels,
        // and more than 100 must differ from the cloth.
        for (int y = t.Height() / 4; y < t.Height() / 2; ++y)
            for (int x = t.Width() * 2 / 5; x < t.Width() * 3 / 5; ++x) printed += t.GetPixel(x, y) != body;
        EXPECT_GT(printed, 100) << rig->gameObject()->name;
    }
    EXPECT_GE(dressed, 2);
}

TEST_F(ModelFile, ALeftArmBowlersMirroredFigureStillReadsHisNumber) {
    HumanoidRig::SetModelFile("");
    MatchWithFigures match;
    Bowler* bowler = Bowler::_bowler.Get();
    ASSERT_TRUE(bowler);
    auto* stats = bowler->gameObject()->GetComponent<CharacterStats>();
    ASSERT_TRUE(stats && Teams::instance);
    // A copy, so that changing the bowling type below leaves the team's own player untouched.
    PlayerStats player = *Teams::instance->_teams[0]->_players[4];
    stats->_playerStats = &player;
    stats->updateEveryBall = false;
    // A scale of -1 with an offset of 1 turns u into 1 - u, so 0.2 reads from 0.8 and the print is
    // flipped back on a mirrored figure. The right-armer sits between two left-armers to show that
    // the flip is undone and then applied again.
    const struct {
        PlayerStats::BowlerType type;
        float uScale, uOffset;
    } cases[] = {{PlayerStats::BowlerType::LF, -1.0f, 1.0f}, {PlayerStats::BowlerType::RF, 1.0f, 0.0f},
                 {PlayerStats::BowlerType::LLS, -1.0f, 1.0f}};
    for (const auto& c : cases) {
        player._mBolwertype = c.type;
        stats->ApplyPhyisque();
        bowler->CheckBowler();
        const engine::Material& cloth = *stats->mShirts->GetSharedMaterial(0);
        ASSERT_TRUE(cloth.mainTexture);
        EXPECT_EQ(cloth.mainTextureScale.x, c.uScale) << static_cast<int>(c.type);
        EXPECT_EQ(cloth.mainTextureOffset.x, c.uOffset) << static_cast<int>(c.type);
    }
    // The copied player is declared after the match and so dies before it; the pointer is dropped
    // while it is still valid.
    stats->_playerStats = nullptr;
}

// The temporary stream closes at the end of its statement, so the file is complete before the path
// is returned.
std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

TEST_F(ModelFile, ABrokenOrMissingModelFileLeavesBoxFiguresAndSaysWhy) {
    std::ifstream in(engine::AssetLibrary::AssetsDir() + "/models/players.kvm", std::ios::binary);
    const std::vector<uint8_t> shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that failed to open leaves this vector empty, and the slicing and indexing below need
    // real bytes.
    ASSERT_GT(shipped.size(), 1000u);
    std::vector<uint8_t> truncated(shipped.begin(), shipped.begin() + static_cast<std::ptrdiff_t>(shipped.size() / 2));
    std::vector<uint8_t> header = shipped;
    // Only the first byte changes and the rest stays whole, so the header check alone can reject
    // this file.
    header[0] = 'X';
    std::vector<uint8_t> onePart(shipped.begin(), shipped.begin() + 12);
    onePart[8] = 0;  // a valid file with no parts at all
    onePart[9] = onePart[10] = onePart[11] = 0;
    const struct {
        std::string path;
        const char* says;
    } cases[] = {{::testing::TempDir() + "no-such-model.kvm", "cannot open"},
                 {WriteFile("truncated.kvm", truncated), "truncated"},
                 {WriteFile("header.kvm", header), "not a mesh file"},
                 {WriteFile("empty.kvm", onePart), "has no part 'bat'"}};
    for (const auto& c : cases) {
        // Set before the match is built, because the figures are made as its scene loads. The log
        // capture is new for each case, so it holds only that file's errors.
        HumanoidRig::SetModelFile(c.path);
        engine::LogCapture log;
        MatchWithFigures match;
        int said = 0;
        for (const std::string& e : log.Errors())
            said += e.find("HumanoidRig: ") != std::string::npos && e.find(c.says) != std::string::npos &&
                    e.find("drawn as box figures") != std::string::npos;
        // One message must hold all three phrases, and exactly one may: the failure is reported
        // once for the match, not once per figure.
        EXPECT_EQ(said, 1) << c.path;
        EXPECT_FALSE(HumanoidRig::Modelled());
        ASSERT_TRUE(MatchSceneRig::Current().fielding.keeper) << c.path;
        GameObject* keeper = MatchSceneRig::Current().fielding.keeper->gameObject();
        EXPECT_TRUE(Shown(keeper, "pads"));
        ASSERT_TRUE(PartOf(keeper, "shirts"));
        // The fallback shirt must have triangles to draw, not just an empty mesh in its place.
        EXPECT_FALSE(PartOf(keeper, "shirts")->mesh->indices.empty());
        match.runner.Step(30);  // plays on
    }
}

} // namespace
