// Files the store cannot use are moved aside, never deleted, and the game starts on defaults.
#include "engine/store/KeyValueStore.h"

#include "engine/core/Log.h"
#include "StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>

using engine::KeyValueStore;
using engine::LogCapture;
using storetest::ReadFile;
using storetest::ScratchDir;
using storetest::WriteFile;

namespace {

// The standard fixes the output of mt19937 for a given seed, so the same seed yields the same
// bytes on every run and a failing case can be repeated.
std::string RandomBytes(unsigned seed, size_t n) {
    std::mt19937 rng(seed);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(rng() & 0xff);
    return out;
}

// Talks to SQLite directly, so a database can be made that KeyValueStore itself would not write.
// It returns void because the ASSERT macros need that; a failed one leaves only this function and
// the caller carries on.
void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A healthy store of many pages, closed cleanly (so everything is in the main file).
std::string HealthyStoreBytes(const std::filesystem::path& scratch) {
    {
        KeyValueStore store(scratch);
        // The values alone come to 3000 × 64 = 192,000 bytes, enough to fill more than 46 blocks
        // of 4096, so the middle of the file is well past the header.
        for (int i = 0; i < 3000; ++i) store.SetString("key" + std::to_string(i), std::string(64, 'v'));
        store.Save();
    }
    return ReadFile(scratch);
}

// One way to produce an unusable file. make writes it at file and may use dir for helper files;
// name also becomes part of the test's name.
struct BadFile {
    const char* name;
    std::function<void(const std::filesystem::path& file, const ScratchDir& dir)> make;
};

const BadFile kBadFiles[] = {
    {"random bytes", [](auto& f, auto&) { WriteFile(f, RandomBytes(1234, 16384)); }},
    {"a few random bytes", [](auto& f, auto&) { WriteFile(f, RandomBytes(99, 7)); }},
    {"text", [](auto& f, auto&) { WriteFile(f, "Coins=100\nXp=3\n"); }},
    {"database header then garbage",
     [](auto& f, auto&) { WriteFile(f, std::string("SQLite format 3\0", 16) + RandomBytes(7, 8192)); }},
    {"truncated store",
     [](auto& f, auto& d) {
         // The file size is a whole number of pages, so half of it plus 100 bytes ends inside a
         // page, not on a boundary.
         const std::string bytes = HealthyStoreBytes(d / "healthy.db");
         WriteFile(f, bytes.substr(0, bytes.size() / 2 + 100));
     }},
    {"store with a page overwritten",
     [](auto& f, auto& d) {
         std::string bytes = HealthyStoreBytes(d / "healthy.db");
         const std::string noise = RandomBytes(5, 4096);
         // Dividing and multiplying by 4096 rounds the middle down to a block start: 200,704 bytes
         // gives 100,352, then 24 blocks, then offset 98,304. The noise replaces as many bytes as
         // it brings, so the file length stays the same.
         bytes.replace(bytes.size() / 2 / 4096 * 4096, noise.size(), noise);
         WriteFile(f, bytes);
     }},
    {"another program's database",
     [](auto& f, auto&) { RunSql(f, "CREATE TABLE users(id INTEGER, name TEXT); INSERT INTO users VALUES(1,'a');"); }},
    {"our header without our table",
     [](auto& f, auto&) {
         // Carries the same application_id as the next case but has no kv table, so a matching
         // header alone must not be enough.
         RunSql(f, "PRAGMA application_id=1263489622; PRAGMA user_version=1; CREATE TABLE other(x);");
     }},
    {"a newer schema version",
     [](auto& f, auto&) {
         RunSql(f, "PRAGMA application_id=1263489622; PRAGMA user_version=2;"
                   "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;");
     }},
};

class KeyValueStoreCorruptTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(KeyValueStoreCorruptTest, IsMovedAsideWithOneErrorLineAndTheGameStartsFresh) {
    ScratchDir dir;
    const auto file = dir / "store.db";
    GetParam().make(file, dir);
    // Read before the store opens the file, since opening moves it away.
    const std::string original = ReadFile(file);

    std::filesystem::path aside;
    {
        LogCapture log;
        KeyValueStore store(file);
        ASSERT_EQ(log.Errors().size(), 1u) << testing::PrintToString(log.Texts());
        const std::string line = log.Errors()[0];

        const auto moved = dir.FilesStartingWith("store.db.corrupt-");
        // SQLite's -wal and -shm companions may be moved along with the database. They are left
        // out here so that exactly one main file remains to compare.
        std::vector<std::filesystem::path> mains;
        for (auto& p : moved)
            if (p.string().find("-wal") == std::string::npos && p.string().find("-shm") == std::string::npos)
                mains.push_back(p);
        ASSERT_EQ(mains.size(), 1u);
        aside = mains[0];
        EXPECT_NE(line.find(file.string()), std::string::npos) << line;
        EXPECT_NE(line.find(aside.string()), std::string::npos) << line;

        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("Coins", 100), 100);
        // The cases built from a healthy store did contain key1, so this shows that no old entries
        // leak into the fresh store.
        EXPECT_FALSE(store.HasKey("key1"));
        // 40 differs from the default of 100, so the last check can tell a saved value from a
        // fallback.
        store.SetInt("Coins", 40);
        ASSERT_TRUE(store.Save());
    }
    // The player's old file is kept byte for byte.
    const std::string kept = ReadFile(aside);
    // Compared inside EXPECT_TRUE so that a failure prints two sizes instead of kilobytes of
    // binary data.
    EXPECT_TRUE(kept == original) << "kept " << kept.size() << " bytes of " << original.size();

    // The fresh file is a healthy store from now on.
    LogCapture log;
    KeyValueStore store(file);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_EQ(store.GetInt("Coins", 100), 40);
}

INSTANTIATE_TEST_SUITE_P(BadFiles, KeyValueStoreCorruptTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) {
                             // Test names allow only letters, digits and underscores, so "random
                             // bytes" becomes random_bytes. Names must still differ after this
                             // replacement. The cast matters because isalnum is undefined for
                             // negative char values.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(KeyValueStoreFiles, AnEmptyFileIsANewStoreNotACorruptOne) {
    ScratchDir dir;
    const auto file = dir / "store.db";
    WriteFile(file, "");
    LogCapture log;
    KeyValueStore store(file);
    EXPECT_TRUE(log.Errors().empty());
    store.SetInt("Coins", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(dir.FilesStartingWith("store.db.corrupt").empty());
}

TEST(KeyValueStoreFiles, ASecondCorruptionOnTheSameSecondKeepsBothOldFiles) {
    ScratchDir dir;
    const auto file = dir / "store.db";
    // The store is destroyed at the end of each round, before the next one writes the file again.
    // The rounds run back to back, so the second move must pick a name that does not overwrite the
    // first.
    for (unsigned seed : {1u, 2u}) {
        WriteFile(file, RandomBytes(seed, 4096));
        KeyValueStore store(file);
    }
    EXPECT_EQ(dir.FilesStartingWith("store.db.corrupt-").size(), 2u);
}

} // namespace
