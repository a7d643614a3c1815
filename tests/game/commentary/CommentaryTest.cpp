/*
 * Checks spoken commentary at three levels: the clip files against the line table, the library
 * that loads those files, and the commentator that plays a clip for an event. The first two work
 * on the real assets in the source tree. Most commentator tests use generated tones, and a null
 * audio backend whose history gives the name of the clip played. Tests that choose a language
 * store its number before making the commentator. The last fixture adds a fake pack fetcher, so
 * the test decides whether and when a language arrives.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/AssetPacks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/KeyValueStore.h"
#include "game/commentary/Commentator.h"
#include "game/commentary/CommentryLibrary.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path kSource = KORVALEN_SOURCE_DIR;

// The line table, as (language, list) -> lines in order.
std::map<std::pair<int, std::string>, std::vector<std::string>> ReadTable() {
    // Order matters: a line's position in its vector is the number in its clip's file name. If the
    // file can't be opened, the loop body never runs and the table comes back empty.
    std::map<std::pair<int, std::string>, std::vector<std::string>> table;
    std::ifstream in(kSource / "tools/commentary/lines.tsv");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // With no tab at all, a is npos and a + 1 wraps to 0, so the second search also finds
        // nothing. Only the first two tabs split the line; a later one stays in the text. For "0",
        // tab, "six", tab, "Gone", a is 1 and b is 5, which gives the key {0, "six"} and the line
        // "Gone".
        const auto a = line.find('\t'), b = line.find('\t', a + 1);
        if (a == std::string::npos || b == std::string::npos) {
            // A fatal ASSERT can't be used in a function that returns a value, so the bad line is
            // recorded as a failure and reading goes on.
            ADD_FAILURE() << "table line without three columns: " << line;
            continue;
        }
        table[{std::stoi(line.substr(0, a)), line.substr(a + 1, b - a - 1)}].push_back(line.substr(b + 1));
    }
    return table;
}

TEST(CommentaryClips, EveryLineOfTheTableHasItsClipAndEachDecodesToASpokenLength) {
    const auto table = ReadTable();
    ASSERT_FALSE(table.empty());
    const fs::path root = kSource / "assets/audio/commentary";
    for (int lang = 0; lang < CommentryLibrary::kLanguages; ++lang) {
        for (const auto& list : Commentry::kLists) {
            // This has to be a fatal assertion, because the iterator is dereferenced below.
            const auto it = table.find({lang, std::string(list.name)});
            ASSERT_NE(it, table.end()) << "language " << lang << " has no lines for " << list.name;
            // Several different lines per event: a real commentator does not repeat one phrase.
            EXPECT_GE(it->second.size(), 3u) << lang << "/" << list.name;
            for (size_t n = 0; n < it->second.size(); ++n) {
                // Line n pairs with clip n: the third line of "six" in language 0 is 0/six_2.ogg
                // under the root. If that list has three lines, the check after the loop wants no
                // six_3.ogg.
                const fs::path file = root / std::to_string(lang) / fmt::format("{}_{}.ogg", list.name, n);
                auto clip = AudioClip::Load(file.string());
                ASSERT_TRUE(clip) << file << " (\"" << it->second[n] << "\")";
                EXPECT_GE(clip->length(), 0.3) << file;
                EXPECT_LE(clip->length(), 6.0) << file;
            }
            // No clip left over from a line that was removed from the table.
            EXPECT_FALSE(fs::exists(root / std::to_string(lang) / fmt::format("{}_{}.ogg", list.name, it->second.size())))
                << lang << "/" << list.name;
        }
    }
}

TEST(CommentaryClips, TheLibraryLoadsEveryClipOfTheTable) {
    const auto table = ReadTable();
    const auto sets = CommentryLibrary::Load(kSource / "assets/audio/commentary");
    // Fatal, because sets is indexed by language below. The loop then compares the number of clips
    // in each list, not which clips they are.
    ASSERT_EQ(sets.size(), size_t(CommentryLibrary::kLanguages));
    for (int lang = 0; lang < CommentryLibrary::kLanguages; ++lang)
        for (const auto& list : Commentry::kLists)
            EXPECT_EQ((sets[size_t(lang)].*(list.clips)).size(), table.at({lang, std::string(list.name)}).size())
                << lang << "/" << list.name;
}

// A commentator on the null audio backend, with clip sets whose clips are named
// "<language>/<list>/<n>" so every line played can be traced to its list.
class CommentatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        // A fixed seed makes the random picks repeat from run to run.
        Random::Seed(7);
        AudioMixer::Main().ResetToDefaults();
        AudioSystem::Get().UseBackend(std::make_unique<NullAudioBackend>());
        // AudioSystem was handed ownership of the backend; this pointer is borrowed for reading
        // what was played.
        null = AudioSystem::Get().BackendAs<NullAudioBackend>();
        // A fresh in-memory store means each test starts with no language stored.
        KeyValueStore::SetMain(KeyValueStore::InMemory());
        for (int lang = 0; lang < 2; ++lang) {
            Commentry c;
            for (const auto& list : Commentry::kLists)
                for (int n = 0; n < 3; ++n)
                    (c.*(list.clips))
                        .push_back(AudioClip::Tone(fmt::format("{}/{}/{}", lang, list.name, n), 300, 0.5, 0.3f));
            sets.push_back(std::move(c));
        }
    }
    void TearDown() override {
        KeyValueStore::SetMain(nullptr);
        // SetUp turned console logging off for the whole process, so it has to be turned back on
        // for the tests that follow.
        Log::SetConsoleEnabled(true);
    }

    // The sets are taken by value, so a test must edit its own sets before calling this; later
    // edits don't reach the commentator.
    Commentator* Make(std::vector<Commentry> withSets) {
        auto* go = GameObject::Create("Commentator");
        go->AddComponent<AudioSource>();
        return go->AddComponent<Commentator>(std::move(withSets));
    }
    // An empty history gives an empty name, so a prefix check fails normally instead of calling
    // back() on an empty history.
    std::string LastClip() { return null->History().empty() ? "" : null->History().back().clip; }

    // Members are built in this order and destroyed in reverse, so the capture is in place before
    // the engine starts and outlives it.
    LogCapture log;
    Engine engine;
    NullAudioBackend* null = nullptr;
    std::vector<Commentry> sets;
};

// The pairing is spelled out because method and list names don't always match: SayBowled speaks
// from "out", BallFirst from "bowlFirst".
struct LineCase {
    void (Commentator::*say)();
    const char* list;
};

TEST_F(CommentatorTest, EachEventPlaysAClipFromItsOwnListInTheChosenLanguage) {
    const std::vector<LineCase> cases = {
        {&Commentator::SayFour, "four"},          {&Commentator::SaySix, "six"},
        {&Commentator::SayBowled, "out"},         {&Commentator::SayCatch, "catch"},
        {&Commentator::SayLBW, "lbw"},            {&Commentator::SayNewBatsman, "newBatsman"},
        {&Commentator::SayStartingLines, "matchStarting"}, {&Commentator::SayRun, "run"},
        {&Commentator::Say2ndInnings, "Inning2Intro"}, {&Commentator::MatchWin, "matchWin"},
        {&Commentator::MatchLoose, "matchLoose"}, {&Commentator::BallMiss, "ballMiss"},
        {&Commentator::WideBall, "wideBall"},     {&Commentator::NoBall, "noBall"},
        {&Commentator::TossStart, "tossStart"},   {&Commentator::HeadsCall, "headsCall"},
        {&Commentator::TailsCall, "tailsCall"},   {&Commentator::BatFirst, "batFirst"},
        {&Commentator::BallFirst, "bowlFirst"},   {&Commentator::GotTails, "gotTails"},
        {&Commentator::GotHeads, "gotHeads"},     {&Commentator::SayrunOut, "runout"},
        {&Commentator::SayNotOut, "notOut"},
    };
    // A list added without a case here fails the test at this count.
    ASSERT_EQ(cases.size(), Commentry::kLists.size());
    for (int lang : {0, 1}) {
        KeyValueStore::Main().SetInt("commentryId", lang);
        Commentator* c = Make(sets);
        for (const auto& k : cases) {
            // Several calls: the random pick stays inside the list.
            for (int i = 0; i < 4; ++i) {
                (c->*k.say)();
                EXPECT_EQ(LastClip().rfind(fmt::format("{}/{}/", lang, k.list), 0), 0u)
                    << "language " << lang << ", " << k.list << " played " << LastClip();
            }
        }
        Destroy(c->gameObject());
        engine.Frame(0.0);
    }
}

TEST_F(CommentatorTest, WithNothingStoredTheSecondLanguageIsUsed) {
    Commentator* c = Make(sets);
    EXPECT_EQ(Commentator::_commentryId, 1);
    c->SaySix();
    EXPECT_EQ(LastClip().rfind("1/six/", 0), 0u);
}

TEST_F(CommentatorTest, AStoredLanguageOutsideTheSetsFallsBackToTheDefaultWithAnErrorLine) {
    // Two sets are loaded, so 0 and 1 are valid: 2 is the first number past the end and -1 lies
    // below the start.
    for (int stored : {2, 7, -1}) {
        log.Clear();
        KeyValueStore::Main().SetInt("commentryId", stored);
        Commentator* c = Make(sets);
        EXPECT_EQ(Commentator::_commentryId, 1) << stored;
        EXPECT_EQ(log.Errors().size(), 1u) << stored;
        c->SayFour();
        EXPECT_EQ(LastClip().rfind("1/four/", 0), 0u) << stored;
    }
}

TEST_F(CommentatorTest, AnEmptyListIsSilentAndQuiet) {
    sets[1]._six.clear();
    Commentator* c = Make(sets);
    c->SayFour();
    // SayFour has already played, so the history isn't empty and an unchanged size means SaySix
    // added nothing.
    const size_t played = null->History().size();
    log.Clear();
    c->SaySix();
    EXPECT_EQ(null->History().size(), played);
    EXPECT_TRUE(log.Errors().empty());
    // The call is still recorded in spoken, although no clip was played.
    EXPECT_EQ(c->spoken.back(), "SaySix");
}

TEST_F(CommentatorTest, ANewLineCutsOffTheOneStillPlaying) {
    Commentator* c = Make(sets);
    c->SayFour();
    c->SaySix();
    // No frame runs between the two calls, so the first clip can't have ended by itself.
    const auto playing = null->Playing();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0]->clip.rfind("1/six/", 0), 0u);
}

TEST_F(CommentatorTest, AListOfOneClipAlwaysPlaysThatClip) {
    sets[1]._run.resize(1);
    Commentator* c = Make(sets);
    for (int i = 0; i < 5; ++i) {
        c->SayRun();
        EXPECT_EQ(LastClip(), "1/run/0");
    }
}

// The match scene's commentator speaks from the shared library, whose languages are asset packs:
// a build that fetches them (the browser's) hands over only the chosen one, and the match speaks
// once it is there, or stays silent, said once, when it never comes.
class LibraryCommentatorTest : public CommentatorTest {
protected:
    void SetUp() override {
        CommentatorTest::SetUp();
        AssetPacks::Reset();
        CommentryLibrary::Forget();
        // The fetcher just notes the name. Nothing is delivered until a test calls
        // AssetPacks::Arrived.
        AssetPacks::SetFetcher([this](const std::string& name) { requested.push_back(name); });
    }
    void TearDown() override {
        // The fetcher captures this, so the reset is done while the fixture still exists.
        AssetPacks::Reset();
        CommentryLibrary::Forget();
        CommentatorTest::TearDown();
    }
    Commentator* MakeFromLibrary() {
        auto* go = GameObject::Create("Commentator");
        go->AddComponent<AudioSource>();
        return go->AddComponent<Commentator>(Commentator::FromLibrary{});
    }
    std::vector<std::string> requested;
};

TEST_F(LibraryCommentatorTest, OnlyTheChosenLanguageIsFetchedAndTheMatchSpeaksOnceItArrives) {
    struct Case {
        const char* label;
        bool arrives;
    };
    for (const Case& k : {Case{"arrives", true}, Case{"never comes", false}}) {
        SCOPED_TRACE(k.label);
        // SetUp ran once, before the first pass, so the second pass repeats its reset to start
        // with no pack requested or arrived.
        AssetPacks::Reset();
        CommentryLibrary::Forget();
        AssetPacks::SetFetcher([this](const std::string& name) { requested.push_back(name); });
        requested.clear();
        log.Clear();
        KeyValueStore::Main().SetInt("commentryId", 0);
        // The history carries over between passes: the first adds three clips, so the second is
        // measured from that count, not from zero.
        const size_t before = null->History().size();
        Commentator* c = MakeFromLibrary();
        EXPECT_EQ(requested, std::vector<std::string>{"commentary-0"});
        // Still on its way: silent, and nothing to say about it.
        c->SayFour();
        EXPECT_EQ(null->History().size(), before);
        EXPECT_TRUE(log.Errors().empty());
        AssetPacks::Arrived("commentary-0", k.arrives, "HTTP 404");
        for (int i = 0; i < 3; ++i) c->SaySix();
        if (k.arrives) {
            ASSERT_EQ(null->History().size(), before + 3);
            // Library clips are named after their files, so the prefix is "six_" with no language
            // in front.
            EXPECT_EQ(LastClip().rfind("six_", 0), 0u) << LastClip();
            EXPECT_FALSE(CommentryLibrary::Settled(1)) << "the other language was decoded too";
            EXPECT_TRUE(log.Errors().empty());
        } else {
            EXPECT_EQ(null->History().size(), before);
            // One line for the download, one for what it means, however many lines go unsaid.
            ASSERT_EQ(log.Errors().size(), 2u);
            EXPECT_NE(log.Errors()[0].find("HTTP 404"), std::string::npos) << log.Errors()[0];
            EXPECT_NE(log.Errors()[1].find("Hindi clips never arrived"), std::string::npos) << log.Errors()[1];
        }
        EXPECT_EQ(requested.size(), 1u) << "the other language was fetched too";
        Destroy(c->gameObject());
        engine.Frame(0.0);
    }
}

}  // namespace
