// The main menu's dressing room: the last chosen team's players in front of its lockers, filmed
// into the picture beside the play button, coming in one by one each time the menu opens.
#include <gtest/gtest.h>

#include "ModesFixture.h"
#include "engine/render/AssetLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/null/NullBackend.h"
#include "engine/ui/Image.h"
#include "game/data/Teams.h"
#include "game/figures/CharacterStats.h"
#include "game/figures/ShowPlayer.h"
#include "game/presentation/DressingRoomAppearence.h"
#include "game/presentation/SequenceActivator.h"

namespace {

TEST_F(ModesTest, TheDressingRoomShowsTheLastChosenTeamsPlayersComingInOneByOne) {
    const struct {
        int stored;  // -1: nothing stored
        int shown;
    } cases[] = {{-1, DressingRoomAppearence::kDefaultTeam}, {2, 2}, {7, 7}};
    engine::NullBackend backend;
    auto& rs = engine::Engine::Get().System<engine::RenderSystem>();
    rs.SetBackend(&backend);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        if (c.stored >= 0) store().SetInt("lastSelectedTeam", c.stored);
        else store().DeleteKey("lastSelectedTeam");
        engine::SceneManager::LoadScene(1);
        Step(2);
        engine::GameObject* stage = Find("DressingRoom");
        ASSERT_TRUE(stage && stage->activeInHierarchy()) << "the room is on while its picture is shown";
        auto* room = stage->GetComponent<DressingRoomAppearence>();
        Team* team = Teams::instance->TeamAt(c.shown);
        ASSERT_EQ(room->_t, team);
        EXPECT_EQ(room->_bgMat->mainTexture, room->_teamsTexture[static_cast<size_t>(c.shown)]);
        ASSERT_EQ(room->_players.size(), 3u);
        auto in = [&](size_t i) { return room->_players[i]->gameObject()->activeInHierarchy(); };
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(room->_players[i]->_captain->_playerStats, team->_players[i]) << i;
            EXPECT_FALSE(in(i)) << "player " << i << " is in before the room's door opened";
        }
        runner().RunFor(0.4);
        EXPECT_TRUE(in(0));
        EXPECT_FALSE(in(2));
        // Switched off and on half way, the entrance starts over: all out, none before the first
        // wait (the old entrance would have let the second one in by now).
        auto* entrance = stage->GetComponent<SequenceActivator>();
        entrance->SetEnabled(false);
        entrance->SetEnabled(true);
        runner().RunFor(0.28);
        for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(in(i)) << i;
        runner().RunFor(1.2);
        for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(in(i)) << i;
        // The menu's picture is what the room's camera films.
        auto* picture = Find("DressingRoomPicture")->GetComponent<engine::Image>();
        const auto shown = engine::AssetLibrary::Instance().GetSprite(picture->sprite).texture;
        engine::Camera* camera = Find("DressingRoomCamera")->GetComponent<engine::Camera>();
        ASSERT_TRUE(shown && camera->targetTexture);
        EXPECT_EQ(shown.get(), static_cast<engine::Texture*>(camera->targetTexture.get()));
        auto filmed = [&] {
            for (const engine::ViewDesc& v : backend.LastViews())
                if (v.target == camera->targetTexture.get()) return true;
            return false;
        };
        EXPECT_TRUE(filmed());
        // Once they stand still the picture holds: the room is no longer filmed every frame.
        runner().RunFor(1.5);
        EXPECT_FALSE(filmed());
        EXPECT_EQ(engine::AssetLibrary::Instance().GetSprite(picture->sprite).texture.get(), shown.get());
    }
    rs.SetBackend(nullptr);
}

}  // namespace
