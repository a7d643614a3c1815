// Reading, writing and persisting values: what game code sees through the store's API.
#include "engine/store/KeyValueStore.h"

#include "engine/core/Log.h"
#include "StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

using engine::KeyValueStore;
using engine::LogCapture;
using storetest::ScratchDir;

namespace {

// Google Test builds a new fixture object for each test, so no two tests here share a folder or a
// database file. Stores that a test declares in its body are destroyed before the fixture, which
// means they are closed by the time the folder is removed.
class KeyValueStoreTest : public ::testing::Test {
protected:
    ScratchDir dir;
    std::filesystem::path file = dir / "store.db";
};

TEST_F(KeyValueStoreTest, MissingKeysGiveTheDefaultOfEachRead) {
    LogCapture log;
    KeyValueStore store(file);
    EXPECT_FALSE(store.HasKey("Coins"));
    // Three reads of one missing key with different defaults give 100, 7 and 0, so a default is
    // neither stored nor remembered for the next read.
    EXPECT_EQ(store.GetInt("Coins", 100), 100);
    EXPECT_EQ(store.GetInt("Coins", 7), 7);
    EXPECT_EQ(store.GetInt("Coins"), 0);
    EXPECT_EQ(store.GetFloat("MusicVolume", 0.75f), 0.75f);
    EXPECT_EQ(store.GetString("PlayersName00", "Guest"), "Guest");
    EXPECT_EQ(store.GetString("PlayersName00"), "");
    EXPECT_FALSE(store.HasKey("Coins"));  // a read with a default does not create the key
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(KeyValueStoreTest, SetIsVisibleAtOnceBeforeAnySave) {
    KeyValueStore store(file);
    store.SetInt("Coins", 250);
    store.SetFloat("SfxVolume", 0.25f);
    store.SetString("lastRewardTime", "2026/12/22 09:00:00");
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_TRUE(store.HasKey("Coins"));
    EXPECT_EQ(store.GetInt("Coins", 100), 250);
    EXPECT_EQ(store.GetFloat("SfxVolume", 0.75f), 0.25f);
    EXPECT_EQ(store.GetString("lastRewardTime"), "2026/12/22 09:00:00");
    // Setting another type replaces the value and its type.
    store.SetString("Coins", "many");
    EXPECT_EQ(store.GetString("Coins"), "many");
}

TEST_F(KeyValueStoreTest, ChangesAreDurableOnlyAfterSave) {
    {
        KeyValueStore store(file);
        store.SetInt("saved", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.HasPendingChanges());
        store.SetInt("unsaved", 2);
        store.SetInt("saved", 3);
    }  // closing does not save: only Save() makes changes durable
    KeyValueStore reopened(file);
    // The file holds the 1 from the only Save; the later 3 was lost with the first store. The
    // default of -1 would show if the key itself were gone.
    EXPECT_EQ(reopened.GetInt("saved", -1), 1);
    EXPECT_FALSE(reopened.HasKey("unsaved"));
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAllPersistAfterSave) {
    {
        KeyValueStore store(file);
        for (const char* k : {"a", "b", "c"}) store.SetInt(k, 1);
        ASSERT_TRUE(store.Save());
        store.DeleteKey("b");
        store.DeleteKey("never-set");  // harmless
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetInt("b", 9), 9);
        ASSERT_TRUE(store.Save());
    }
    {
        KeyValueStore store(file);
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        // Both changes go out in one Save, so the clearing has to take effect before the new
        // value: the reverse order would lose "after", and a clearing that stayed in memory would
        // bring "a" and "c" back on reopening.
        store.DeleteAll();
        store.SetInt("after", 5);  // a set after DeleteAll survives it
        EXPECT_FALSE(store.HasKey("a"));
        ASSERT_TRUE(store.Save());
    }
    KeyValueStore store(file);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetInt("after"), 5);
}

TEST_F(KeyValueStoreTest, ReadingAnotherTypeGivesTheDefaultWithOneErrorLine) {
    struct Case {
        const char* name;
        std::function<void(KeyValueStore&)> store;
        std::function<bool(KeyValueStore&)> readGivesDefault;
    };
    const Case cases[] = {
        {"string read as int", [](auto& s) { s.SetString("k", "12"); },
         [](auto& s) { return s.GetInt("k", 100) == 100; }},
        {"int read as float", [](auto& s) { s.SetInt("k", 3); },
         [](auto& s) { return s.GetFloat("k", 0.75f) == 0.75f; }},
        {"float read as string", [](auto& s) { s.SetFloat("k", 0.5f); },
         [](auto& s) { return s.GetString("k", "dflt") == "dflt"; }},
        {"float read as int", [](auto& s) { s.SetFloat("k", 2.0f); },
         [](auto& s) { return s.GetInt("k", -1) == -1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = KeyValueStore::InMemory();
        c.store(*store);
        // Capturing starts after the write, so the one error counted below belongs to the mistyped
        // read.
        LogCapture log;
        // Each default differs from what a conversion would give: the string "12" must read as 100
        // rather than 12, and the float 2.0 as -1 rather than 2.
        EXPECT_TRUE(c.readGivesDefault(*store));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("'k'"), std::string::npos) << log.Errors()[0];
        EXPECT_TRUE(store->HasKey("k"));  // the stored value is left alone
    }
}

TEST_F(KeyValueStoreTest, EdgeValuesAndAwkwardKeysSurviveAReopen) {
    // The explicit length keeps all three bytes; built from the pointer alone, the string would
    // end at the zero byte and be just "a".
    const std::string nul("a\0b", 3);
    // The alternative each Value holds picks the setter and getter used below. Keys must stay
    // distinct, since a repeated one would overwrite the earlier row's value and fail its check.
    const std::vector<std::pair<std::string, KeyValueStore::Value>> values = {
        {"min", INT_MIN},
        {"max", INT_MAX},
        {"zero", 0},
        {"neg", -1},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"third", 1.0f / 3.0f},
        {"inf", std::numeric_limits<float>::infinity()},
        {"integral float", 2.0f},  // must stay a float, not turn into an int
        {"empty", std::string()},
        {"digits", std::string("639334944000000000")},
        {"unicode", std::string("Ravi \xE2\x80\x94 \xE0\xA4\xB0")},
        {"nul inside", nul},
        {"", 42},  // the empty key is a key like any other
        {"x'); DROP TABLE kv; --", 1},
        {"key with \"quotes\" and %s", 2},
        {nul, 3},
        {std::string(2000, 'k'), std::string(100000, 'v')},
    };
    {
        KeyValueStore store(file);
        for (auto& [k, v] : values) {
            if (auto* i = std::get_if<int>(&v)) store.SetInt(k, *i);
            else if (auto* f = std::get_if<float>(&v)) store.SetFloat(k, *f);
            else store.SetString(k, std::get<std::string>(v));
        }
        ASSERT_TRUE(store.Save());
    }
    LogCapture log;
    KeyValueStore store(file);
    EXPECT_TRUE(log.Errors().empty());
    for (auto& [k, v] : values) {
        SCOPED_TRACE(k.substr(0, 40));
        ASSERT_TRUE(store.HasKey(k));
        // None of the fallbacks 7, 7.0 and "?" occurs among the stored values, so a value that
        // came back under the wrong type cannot pass. If 2.0 were reloaded as the int 2, GetFloat
        // would return 7.0 and the comparison would fail. Floats are compared exactly, since even
        // the smallest denormal has to come back unchanged.
        if (auto* i = std::get_if<int>(&v)) EXPECT_EQ(store.GetInt(k, 7), *i);
        else if (auto* f = std::get_if<float>(&v)) EXPECT_EQ(store.GetFloat(k, 7.0f), *f);
        else EXPECT_EQ(store.GetString(k, "?"), std::get<std::string>(v));
    }
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(KeyValueStoreTest, NanIsRefusedAndTheOldValueKept) {
    auto store = KeyValueStore::InMemory();
    store->SetFloat("MusicVolume", 0.5f);
    LogCapture log;
    store->SetFloat("MusicVolume", std::nanf(""));
    // Getting 0.5 back shows that the old value stayed; had the key been dropped, the default 0.75
    // would come back.
    EXPECT_EQ(store->GetFloat("MusicVolume", 0.75f), 0.5f);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(KeyValueStoreTest, BadRowsWrittenByAnotherToolAreSkippedWithOneErrorLine) {
    {
        KeyValueStore store(file);
        store.SetInt("good", 1);
        ASSERT_TRUE(store.Save());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The rows go straight into the table the store created above, past its setters. 9000000000 is
    // beyond the int limit of 2147483647, and a blob is none of the three value types, so neither
    // row can be loaded.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO kv VALUES('huge', 9000000000);"
                           "INSERT INTO kv VALUES('blob', x'00ff');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    LogCapture log;
    KeyValueStore store(file);
    EXPECT_EQ(store.GetInt("good"), 1);
    EXPECT_FALSE(store.HasKey("huge"));
    EXPECT_FALSE(store.HasKey("blob"));
    EXPECT_EQ(store.GetInt("huge", 5), 5);
    // Two bad rows share one line that counts them. The GetInt of "huge" adds no second line,
    // because a skipped row leaves the key missing, not mistyped.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("2 unreadable"), std::string::npos) << log.Errors()[0];
    // The file itself is fine, so it stays where it is.
    EXPECT_EQ(dir.FilesStartingWith("store.db.corrupt").size(), 0u);
}

TEST_F(KeyValueStoreTest, MissingFoldersAreCreated) {
    const auto deep = dir / "a" / "b" / "c" / "store.db";
    {
        KeyValueStore store(deep);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("x", 1);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(std::filesystem::exists(deep));
    EXPECT_EQ(KeyValueStore(deep).GetInt("x"), 1);
}

TEST_F(KeyValueStoreTest, AStoreThatCannotBeOpenedRunsInMemoryWithAnErrorLine) {
    // A regular file where a folder should be: the store cannot be created below it.
    storetest::WriteFile(dir / "blocker", "x");
    LogCapture log;
    KeyValueStore store(dir / "blocker" / "store.db");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(log.Errors().size(), 1u);
    store.SetInt("Coins", 5);
    EXPECT_EQ(store.GetInt("Coins", 100), 5);
    store.Save();  // harmless
    // The failed open must leave the file that stood in the way untouched.
    EXPECT_EQ(storetest::ReadFile(dir / "blocker"), "x");
}

// Environment variables are process-wide: each case sets exactly the three the path depends on
// and the fixture restores them.
class DefaultPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only variables that exist are recorded, so a name absent from the map means it was unset
        // and TearDown has to unset it again; a variable set to an empty string is recorded and
        // restored as empty.
        for (const char* n : names)
            if (const char* v = std::getenv(n)) saved[n] = v;
    }
    void TearDown() override {
        for (const char* n : names) {
            if (saved.count(n)) ::setenv(n, saved[n].c_str(), 1);
            else ::unsetenv(n);
        }
        // The main store is shared by the whole process; dropping it keeps a later test from
        // getting one opened on this test's path.
        KeyValueStore::SetMain(nullptr);
    }
    // Null removes the variable, while an empty string leaves it set but empty; the path cases
    // below need both.
    static void Put(const char* name, const char* value) {
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    const char* names[3] = {"KORVALEN_STORE", "XDG_DATA_HOME", "HOME"};
    std::map<std::string, std::string> saved;
};

TEST_F(DefaultPathTest, OverrideThenXdgThenHome) {
    struct Case {
        const char* store;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An unset or empty override falls through to the XDG folder, and an XDG value that is unset,
    // empty or relative falls through to HOME. With all three unset the result is a bare file
    // name, relative to the working directory.
    const Case cases[] = {
        {"/srv/t/s.db", "/data", "/home/p", "/srv/t/s.db"},
        {nullptr, "/data", "/home/p", "/data/korvalen/store.db"},
        {"", "/data", "/home/p", "/data/korvalen/store.db"},
        {nullptr, "relative/data", "/home/p", "/home/p/.local/share/korvalen/store.db"},
        {nullptr, "", "/home/p", "/home/p/.local/share/korvalen/store.db"},
        {nullptr, nullptr, "/home/p", "/home/p/.local/share/korvalen/store.db"},
        {nullptr, nullptr, nullptr, "korvalen-store.db"},
    };
    for (const auto& c : cases) {
        Put("KORVALEN_STORE", c.store);
        Put("XDG_DATA_HOME", c.xdg);
        Put("HOME", c.home);
        EXPECT_EQ(KeyValueStore::DefaultPath(), std::filesystem::path(c.expected))
            << (c.store ? c.store : "-") << " " << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
    }
}

TEST_F(DefaultPathTest, MainOpensTheOverriddenFileLazilyAndCanBeReplaced) {
    ScratchDir dir;
    const auto file = dir / "main.db";
    Put("KORVALEN_STORE", file.c_str());
    KeyValueStore::SetMain(nullptr);
    KeyValueStore::SaveMainIfOpen();  // nothing open: must not create the file
    EXPECT_FALSE(std::filesystem::exists(file));

    KeyValueStore::Main().SetInt("Coins", 300);
    EXPECT_EQ(KeyValueStore::Main().GetInt("Coins", 100), 300);
    EXPECT_EQ(KeyValueStore::Main().Path(), file);
    KeyValueStore::SaveMainIfOpen();
    EXPECT_EQ(KeyValueStore(file).GetInt("Coins"), 300);

    KeyValueStore::SetMain(KeyValueStore::InMemory());
    EXPECT_EQ(KeyValueStore::Main().GetInt("Coins", 100), 100);
    EXPECT_FALSE(KeyValueStore::Main().IsPersistent());

    Put("KORVALEN_STORE", ":memory:");
    // Without this, Main() would go on returning the in-memory store set above and the new
    // variable value would not be tried.
    KeyValueStore::SetMain(nullptr);
    KeyValueStore::Main().SetInt("Coins", 1);
    EXPECT_TRUE(KeyValueStore::Main().Save());
    EXPECT_TRUE(KeyValueStore::Main().Path().empty());
}

} // namespace
