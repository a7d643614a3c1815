// What `korvalen sim --match` reports, read back against the Cricsheet file it exports: each line
// of the ball-by-ball log (its over and ball, bowler, striker and what the ball came to), the
// cards' totals and the result line, all scored again here from the file's deliveries alone. The
// many-match table's chasing share is read against its own result lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/core/Event.h"
#include "game/data/BallData.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/events/DeliveryEvents.h"
#include "game/sim/SimMatch.h"

using nlohmann::json;

namespace {

// Every third delivery the computer overdoes the speed bar: a match with plenty of no-balls, so
// catches and boundaries off them turn up within a few seeds. Every delivery's own record is
// kept, for knowing which kinds of ball a match held.
class NoBallHeavyMatch {
public:
    NoBallHeavyMatch() {
        newBall_ = DeliveryEvents::OnNewBall.Add([this] {
            BowlingUiManager* ui = BowlingUiManager::_bowlingUiManager.Get();
            if (!ui) return;
            if (ui != seen_) {
                seen_ = ui;
                fillMin_ = ui->aiFillMin;
                fillMax_ = ui->aiFillMax;
            }
            const bool over = ++count_ % 3 == 0;
            ui->aiFillMin = over ? ui->noBallFill + 0.1f : fillMin_;
            ui->aiFillMax = over ? ui->noBallFill + 0.2f : fillMax_;
        });
        finished_ = DeliveryEvents::OnBallFinished.Add([this](BallData& b) { balls.push_back(b); });
    }
    ~NoBallHeavyMatch() {
        DeliveryEvents::OnNewBall.Remove(newBall_);
        DeliveryEvents::OnBallFinished.Remove(finished_);
    }
    std::vector<BallData> balls;

private:
    engine::EventToken newBall_, finished_;
    BowlingUiManager* seen_ = nullptr;
    float fillMin_ = 0, fillMax_ = 0;
    int count_ = 0;
};

// One delivery as the log line says it.
struct LoggedBall {
    int innings, over, ball;
    std::string bowler, striker, what;
};

// One delivery as the file says it, in the log's own words: the wicket, runs off the bat, the
// wide or no-ball, the byes (everything run or reaching the rope without the bat).
struct FiledBall {
    int over, ball;
    std::string bowler, striker, what;
};

std::string Say(const json& d) {
    const json extras = d.value("extras", json::object());
    const int wides = extras.value("wides", 0), noballs = extras.value("noballs", 0);
    const int byes = extras.value("byes", 0) + extras.value("legbyes", 0) + std::max(0, wides - 1) + std::max(0, noballs - 1);
    const int bat = d["runs"]["batter"].get<int>();
    std::string s;
    if (d.contains("wickets")) s = "OUT (" + d["wickets"][0]["kind"].get<std::string>() + ")";
    else if (bat == 4 || bat == 6) s = std::to_string(bat);
    else if (bat > 0) s = std::to_string(bat) + (bat == 1 ? " run" : " runs");
    else s = "dot";
    if (wides > 0) s = d.contains("wickets") ? s + " + wide" : bat > 0 ? s + " (wide)" : "wide";
    else if (noballs > 0) s += " + no-ball";
    if (byes > 0) s += " + " + std::to_string(byes) + (byes == 1 ? " bye" : " byes");
    return s;
}

struct Totals {
    int runs = 0, wickets = 0, faced = 0;  // faced: every ball but a wide the bat did not touch
};

struct SimRun {
    std::string out;
    json file;
    std::vector<BallData> balls;
};

SimRun Play(uint64_t seed, int overs) {
    const std::filesystem::path exported = std::filesystem::path(::testing::TempDir()) /
                                           ("korvalen_sim_" + std::to_string(::getpid()) + "_" + std::to_string(seed) + ".json");
    SimMatchOptions o;
    o.overs = overs;
    o.seed = seed;
    o.exportFile = exported.string();
    SimRun run;
    std::ostringstream out;
    {
        NoBallHeavyMatch heavy;
        EXPECT_EQ(RunSimMatch(o, out), 0) << "the match stalled";
        run.balls = heavy.balls;
    }
    run.out = out.str();
    std::ifstream f(exported);
    run.file = json::parse(f);
    std::filesystem::remove(exported);
    return run;
}

// Checks one match's log, cards and result line against its file; returns the file's totals.
void CheckAgainstFile(const SimRun& run) {
    static const std::regex ballLine(R"(^([12]) (\d+)\.(\d) (.+) to (.+): (.+)$)");
    static const std::regex cardLine(R"(^(.+) (\d+)/(\d+) \((\d+) balls, extras (\d+)\)$)");
    std::vector<LoggedBall> logged;
    std::vector<std::pair<std::string, Totals>> cards;
    std::string resultLine;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, ballLine))
            logged.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), m[4], m[5], m[6]});
        else if (std::regex_match(line, m, cardLine))
            cards.push_back({m[1], {std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])}});
        else if (line.find(" ; ") != std::string::npos)
            resultLine = line;
    }
    const json& innings = run.file["innings"];
    ASSERT_EQ(innings.size(), 2u);
    ASSERT_EQ(cards.size(), 2u) << run.out;
    size_t next = 0;
    std::vector<Totals> totals(2);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("innings " + std::to_string(i + 1));
        Totals& t = totals[i];
        for (const json& over : innings[i]["overs"]) {
            int legalInOver = 0;
            for (const json& d : over["deliveries"]) {
                const json extras = d.value("extras", json::object());
                const bool legal = !extras.contains("wides") && !extras.contains("noballs");
                if (legal) ++legalInOver;
                t.runs += d["runs"]["total"].get<int>();
                t.wickets += d.contains("wickets") ? 1 : 0;
                const bool batTouched = d["runs"]["batter"].get<int>() > 0 || d.value("game", json::object()).value("bat", false);
                t.faced += !extras.contains("wides") || batTouched ? 1 : 0;
                const FiledBall want{over["over"].get<int>(), legalInOver, d["bowler"].get<std::string>(),
                                     d["batter"].get<std::string>(), Say(d)};
                ASSERT_LT(next, logged.size()) << "the log has fewer deliveries than the file";
                const LoggedBall& got = logged[next++];
                SCOPED_TRACE("file over " + std::to_string(want.over) + ", delivery " + std::to_string(next));
                EXPECT_EQ(got.innings, int(i) + 1);
                EXPECT_EQ(std::to_string(got.over) + "." + std::to_string(got.ball),
                          std::to_string(want.over) + "." + std::to_string(want.ball))
                    << "wides and no-balls are not balls of the over";
                EXPECT_EQ(got.bowler, want.bowler);
                EXPECT_EQ(got.striker, want.striker);
                EXPECT_EQ(got.what, want.what);
            }
        }
        EXPECT_EQ(cards[i].first, innings[i]["team"].get<std::string>());
        EXPECT_EQ(cards[i].second.runs, t.runs);
        EXPECT_EQ(cards[i].second.wickets, t.wickets);
        EXPECT_EQ(cards[i].second.faced, t.faced);
    }
    EXPECT_EQ(next, logged.size()) << "the log has more deliveries than the file";
    // "A r/w ; B r/w ; <winner> won by <margin>" (or "Match Tied").
    const std::string a = innings[0]["team"], b = innings[1]["team"];
    std::string want = a + " " + std::to_string(totals[0].runs) + "/" + std::to_string(totals[0].wickets) + " ; " + b + " " +
                       std::to_string(totals[1].runs) + "/" + std::to_string(totals[1].wickets) + " ; ";
    if (totals[1].runs > totals[0].runs) want += b + " won by " + std::to_string(10 - totals[1].wickets) + " Wickets";
    else if (totals[1].runs < totals[0].runs) want += a + " won by " + std::to_string(totals[0].runs - totals[1].runs) + " Runs";
    else want += "Match Tied";
    EXPECT_EQ(resultLine.substr(0, resultLine.find(" (")), want);
}

// Five one-over matches from `seed`: the table's chasing wins, matches and ties are those of its
// result lines. Returns whether the chasing and defending sides won different numbers.
bool CheckTable(uint64_t seed) {
    SimMatchOptions o;
    o.overs = 1;
    o.seed = seed;
    o.matches = 5;
    std::ostringstream out;
    EXPECT_EQ(RunSimMatch(o, out), 0);
    static const std::regex resultLine(R"(^match \d+: (.+) \d+/\d+ ; (.+) \d+/\d+ ; (.+?)(?: won by .*)? \(\d+ s of play\)$)");
    static const std::regex shareLine(R"(chasing side won [ \d.]+% \((\d+) of (\d+)\), ties [ \d.]+% \((\d+)\))");
    int matches = 0, chased = 0, defended = 0, ties = 0;
    std::smatch m;
    std::istringstream lines(out.str());
    std::string share;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_match(line, m, resultLine)) {
            ++matches;
            const std::string winner = m[3];
            if (winner == "Match Tied") ++ties;
            else if (winner == std::string(m[2])) ++chased;
            else if (winner == std::string(m[1])) ++defended;
            else ADD_FAILURE() << "a winner who did not play: " << line;
        }
        if (line.find("chasing side won") != std::string::npos) share = line;
    }
    EXPECT_EQ(matches, 5) << out.str();
    if (!std::regex_search(share, m, shareLine)) {
        ADD_FAILURE() << "no chasing share in: " << share;
        return false;
    }
    EXPECT_EQ(std::stoi(m[1]), chased) << "defending side's wins: " << defended;
    EXPECT_EQ(std::stoi(m[2]), matches);
    EXPECT_EQ(std::stoi(m[3]), ties);
    return chased != defended;
}

TEST(SimReport, TheLogCardsAndResultAreTheExportedMatchScoredAgain) {
    // Seeds until the matches have held a catch off a no-ball, a boundary off a no-ball and a
    // wide or no-ball straight after the end of an over: the balls the log has most ways to get
    // wrong.
    bool caughtNoBall = false, boundaryNoBall = false, extraAtOverStart = false;
    uint64_t seed = 1;
    for (; seed <= 16 && !(caughtNoBall && boundaryNoBall && extraAtOverStart); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const SimRun run = Play(seed, 4);
        CheckAgainstFile(run);
        for (const BallData& ball : run.balls) {
            caughtNoBall = caughtNoBall || (ball._noBall && ball.ballcaught);
            boundaryNoBall = boundaryNoBall || (ball._noBall && ball.hitbyBoundry && ball.hitbyBat);
        }
        for (const json& inn : run.file["innings"])
            for (const json& over : inn["overs"])
                if (over["over"].get<int>() > 0 && !over["deliveries"].empty() && over["deliveries"][0].contains("extras")) {
                    const json& e = over["deliveries"][0]["extras"];
                    extraAtOverStart = extraAtOverStart || e.contains("wides") || e.contains("noballs");
                }
    }
    std::printf("matches checked: seeds 1 to %llu\n", static_cast<unsigned long long>(seed - 1));
    EXPECT_TRUE(caughtNoBall) << "no seed held a catch off a no-ball";
    EXPECT_TRUE(boundaryNoBall) << "no seed held a boundary off a no-ball";
    EXPECT_TRUE(extraAtOverStart) << "no seed held a wide or no-ball to start an over";
}

// The table of many matches: its chasing share and ties are those of its own result lines. Runs
// of a few seeds, until one has the chasing and the defending sides winning different numbers.
TEST(SimReport, TheManyMatchTableCountsTheChasingSidesWinsFromItsResults) {
    bool sidesApart = false;
    for (uint64_t seed = 5; seed < 5 + 5 * 6 && !sidesApart; seed += 5) {
        SCOPED_TRACE("seeds from " + std::to_string(seed));
        sidesApart = CheckTable(seed);
    }
    EXPECT_TRUE(sidesApart) << "every run had as many wins chasing as defending";
}

} // namespace
