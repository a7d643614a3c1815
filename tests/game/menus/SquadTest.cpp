// Team and squad choice: stepping teams, the eleven, the captain, renaming.
#include "ModesFixture.h"

#include "engine/ui/InputField.h"
#include "game/data/CompleteTeamSquad.h"
#include "game/data/Teams.h"
#include "game/menus/PlayerName.h"
#include "game/menus/SquadSelectionManager.h"
#include "game/menus/TeamStepper.h"

namespace {

// One press of a team arrow: `other` is the opposing side's team, which the step must pass over,
// and `direction` is +1 or -1.
struct StepCase {
    const char* name;
    int current, other, count, direction, expected;
};

// Going up from 0 meets 1, the other side's team, and lands on 2; going down from 0 wraps to 9,
// also taken, and lands on 8. With two teams the only candidate is taken, so the step ends where
// it began, and with none the answer is 0 even from 3.
const StepCase kSteps[] = {
    {"UpSkipsTheOther", 0, 1, 10, +1, 2},
    {"UpWrapsToZero", 9, 1, 10, +1, 0},
    {"DownWrapsToTheLast", 0, 9, 10, -1, 8},
    {"TwoTeamsSwapNothing", 0, 1, 2, +1, 0},
    {"SingleTeamStays", 0, 0, 1, +1, 0},
    {"NoTeams", 3, 1, 0, +1, 0},
};

class TeamSteps : public ::testing::TestWithParam<StepCase> {};

} // namespace

// A search that ran until it found a free team would never return for two teams or one. The check
// is an EXPECT, so a wrong answer still reaches the line that turns the console back on.
TEST_P(TeamSteps, StepsEndWithinOneLap) {
    engine::Log::SetConsoleEnabled(false);
    const StepCase& c = GetParam();
    EXPECT_EQ(TeamStepper::Next(c.current, c.other, c.count, c.direction), c.expected);
    engine::Log::SetConsoleEnabled(true);
}

// Each case's name becomes part of the test's name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Stepping, TeamSteps, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModesTest, WithASingleTeamTheTeamArrowsDoNotHang) {
    // Set before the menu boots, so its panels come up with the one team. Both sides then have to
    // stay on index 0.
    UseTeams(1);
    BootToMenu();
    Tap("PlayBtn");
    Tap("QuickPlayBtn");
    Tap("NextT1");
    Tap("NextT2");
    Tap("PrevT1");
    Tap("TeamNextBtn");
    EXPECT_EQ(AppController::T1, 0);
    EXPECT_EQ(AppController::T2, 0);
    EXPECT_TRUE(LogHas("fewer than two teams"));
}

class SquadPanel : public ModesTest {
protected:
    SquadSelectionManager* OpenSquad(int team = 0) {
        AppController::T1 = team;
        BootToMenu();
        Tap("PlayBtn");
        Tap("QuickPlayBtn");
        for (int i = 0; i < team; ++i) Tap("NextT1");
        Tap("TeamNextBtn");
        return Find("SquadSelection")->GetComponent<SquadSelectionManager>();
    }
    engine::GameObject* Row(SquadSelectionManager* s, bool eleven, int i) {
        return (eleven ? s->_playingXIBtns : s->_subtituteXIBtns)[i]->gameObject();
    }
    // The rows have children with the same names, and Tap looks its target up by name, so the
    // child gets a name of its own for the tap. The old name is put back afterwards because later
    // lookups, here and in the tests, use it.
    void TapChild(engine::GameObject* row, const char* child) {
        engine::GameObject* g = row->transform().Find(child)->gameObject();
        g->name = std::string("Tap_") + child;
        Tap(g->name);
        g->name = child;
    }
};

TEST_F(SquadPanel, FirstOpeningStoresTheAuthoredNamesAndCaptain) {
    auto* s = OpenSquad();
    Team* t = Teams::instance->_teams[0];
    // The keys join the team index to a player id or a slot: "PlayersName012" is team 0, player
    // 12, and "TeamXI05" is team 0, slot 5. The slot keys hold player ids, not positions in the
    // squad.
    EXPECT_EQ(store().GetInt("firstTimeName0", 0), 1);
    EXPECT_EQ(store().GetString("PlayersName012"), Teams::instance->_completeSquads[0]->_players[12]->_playerName);
    EXPECT_EQ(store().GetInt("TeamCaptain0", -1), 0);
    EXPECT_EQ(s->_playingXIBtns.size(), 11u);
    // Whoever is not in the eleven is a substitute, so a squad of 15 would give 4 rows.
    EXPECT_EQ(s->_subtituteXIBtns.size(), Teams::instance->_completeSquads[0]->_players.size() - 11);
    for (int slot = 0; slot < 11; ++slot) EXPECT_EQ(store().GetInt("TeamXI0" + std::to_string(slot), -1), t->_players[slot]->playerId);
}

TEST_F(SquadPanel, ReplacingTheCaptainMakesTheIncomingPlayerCaptainInTheSameSlot) {
    auto* s = OpenSquad();
    // Both players are remembered before the swap, because afterwards the rows point at different
    // ones.
    PlayerStats* outgoing = s->_playingXIBtns[0]->_player;
    ASSERT_TRUE(outgoing->isCaptain);
    TapChild(Row(s, true, 0), "ChangeBtn");
    ASSERT_TRUE(Row(s, false, 0)->transform().Find("ReplaceBtn")->gameObject()->activeSelf());
    PlayerStats* incoming = s->_subtituteXIBtns[2]->_player;
    TapChild(Row(s, false, 2), "ReplaceBtn");
    EXPECT_EQ(s->_playingXIBtns[0]->_player, incoming);
    EXPECT_TRUE(incoming->isCaptain);
    EXPECT_FALSE(outgoing->isCaptain);
    // The captaincy belongs to the slot: the player in slot 0 changes while the captain's index
    // stays 0.
    EXPECT_EQ(s->CurrentCap, 0);
    EXPECT_TRUE(LogHas("IfConCaptain false"));
    // The checks on the match's team and on the stored eleven come after the squad is confirmed.
    Tap("SquadNextBtn");
    EXPECT_EQ(Teams::instance->_teams[0]->_players[0], incoming) << "the match would not see the new eleven";
    EXPECT_EQ(store().GetInt("TeamXI00", -1), incoming->playerId);
}

TEST_F(SquadPanel, KeeperHasNoChangeControlAndBattersBowlNill) {
    auto* s = OpenSquad();
    for (int slot = 0; slot < 11; ++slot) {
        PlayerDataBtnUi* b = s->_playingXIBtns[slot].Get();
        // Selecting a row refreshes its change button and the details panel, so both are checked
        // afresh for each of the eleven.
        s->SelectPlayerBtn(b);
        const bool keeper = b->_player->_playerRole == PlayerStats::playerRole::WicketKeeper;
        EXPECT_EQ(b->ChangeBtn->activeSelf(), !keeper) << slot;
        if (!b->_player->CanBowl()) EXPECT_EQ(TextOf("SelBall"), "NILL") << slot;
    }
    // A substitute offers neither change nor captaincy.
    TapChild(Row(s, false, 0), "Name");
    EXPECT_FALSE(Shown("MakeCaptainBtn"));
}

TEST_F(SquadPanel, MadeCaptainSurvivesAReopenAndABadStoredCaptainFallsBack) {
    auto* s = OpenSquad();
    s->SelectPlayerBtn(s->_playingXIBtns[4].Get());
    Tap("MakeCaptainBtn");
    Tap("SquadNextBtn");
    EXPECT_EQ(store().GetInt("TeamCaptain0", -1), 4);
    // Going back and forward opens the same panel object again, so `s` stays valid and the checks
    // see what the reopening loaded.
    Tap("BackBtn");
    Tap("TeamNextBtn");
    EXPECT_TRUE(s->_playingXIBtns[4]->_player->isCaptain);
    EXPECT_FALSE(s->_playingXIBtns[0]->_player->isCaptain);
    // Slots run from 0 to 10, so 99 names nobody; the reopening below falls back to slot 0 and
    // logs the key.
    store().SetInt("TeamCaptain0", 99);
    Tap("BackBtn");
    Tap("TeamNextBtn");
    EXPECT_EQ(s->CurrentCap, 0);
    EXPECT_TRUE(s->_playingXIBtns[0]->_player->isCaptain);
    EXPECT_TRUE(LogHas("\"TeamCaptain0\" is out of range"));
}

TEST_F(SquadPanel, TypedNamesAreShownAsTypedWithoutLineBreaksAndCapped) {
    auto* s = OpenSquad();
    Tap("NameField");
    auto* field = Find("NameField")->GetComponent<engine::InputField>();
    // Emptied first, so the typed text begins at the first character, which the comparison of the
    // first 10 relies on.
    field->SetText("");
    engine_->System<engine::InputSystem>().InjectText("<b>Sam</b>\nthe Great Opener");
    Step(2);
    // The key goes down and up in separate steps, as a real press does, to finish the edit; the
    // line break inside the typed text is a separate matter and must not reach the name.
    engine_->System<engine::InputSystem>().InjectKey(engine::KeyCode::Return, true);
    Step(1);
    engine_->System<engine::InputSystem>().InjectKey(engine::KeyCode::Return, false);
    Step(2);
    const std::string shown = s->_playingXIBtns[0]->_playerName->text;
    EXPECT_EQ(shown.find('\n'), std::string::npos);
    // The size is in bytes, which equals the number of characters here because the typed text is
    // plain ASCII.
    EXPECT_LE(shown.size(), PlayerName::kMaxCharacters);
    EXPECT_EQ(shown.substr(0, 10), "<b>Sam</b>") << "markup is kept as plain characters";
    EXPECT_EQ(store().GetString("PlayersName0" + std::to_string(s->_playingXIBtns[0]->_player->playerId)), shown);
    EXPECT_EQ(Teams::instance->_teams[0]->_players[0]->_playerName, shown) << "the match would show the old name";
    // A stored name that grew outside the game is capped when it is loaded.
    store().SetString("PlayersName01", std::string(500, 'x') + "\r\n");
    Tap("BackBtn");
    Tap("TeamNextBtn");
    EXPECT_EQ(s->_playingXIBtns[1]->_playerName->text, std::string(PlayerName::kMaxCharacters, 'x'));
}

TEST(PlayerNameClean, DropsControlCharactersAndCapsInCharactersNotBytes) {
    // A control character is removed and not turned into a space.
    EXPECT_EQ(PlayerName::Clean("Ann\tLee"), "AnnLee");
    // The literal is split because B is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(PlayerName::Clean("\x7f" "Bo"), "Bo");
    const std::string e = "\xC3\xA9";  // one two-byte character
    std::string many;
    // Thirty characters take 60 bytes. A cap counted in bytes would keep too few of them and could
    // cut one in half.
    for (int i = 0; i < 30; ++i) many += e;
    std::string capped;
    for (size_t i = 0; i < PlayerName::kMaxCharacters; ++i) capped += e;
    EXPECT_EQ(PlayerName::Clean(many), capped);
}
