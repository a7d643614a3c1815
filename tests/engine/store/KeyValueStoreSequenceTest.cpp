// Sequences of sets, deletes, resets and saves, then a restart: what the next session reads must
// be exactly what the game last saw at its last save. And saves that cannot reach the disk say so.
#include "engine/store/KeyValueStore.h"

#include "engine/core/Log.h"
#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <variant>

using engine::KeyValueStore;
using engine::LogCapture;
using storetest::ScratchDir;

namespace {

enum class Op { SetInt, SetFloat, SetString, Delete, DeleteAll, Save, Reopen };
// One scripted action. Only the fields its op uses are filled in; the rest keep their defaults and
// are ignored.
struct Step {
    Op op;
    const char* key = "";
    int i = 0;
    float f = 0;
    const char* s = "";
};
// These helpers fill Step by position, so the zeros in SetF and SetS skip the earlier value
// fields. Reordering the members of Step would break them.
Step SetI(const char* k, int v) { return {Op::SetInt, k, v}; }
Step SetF(const char* k, float v) { return {Op::SetFloat, k, 0, v}; }
Step SetS(const char* k, const char* v) { return {Op::SetString, k, 0, 0, v}; }
Step Del(const char* k) { return {Op::Delete, k}; }
Step Reset() { return {Op::DeleteAll}; }
Step Save() { return {Op::Save}; }
Step Reopen() { return {Op::Reopen}; }  // a restart: unsaved changes are gone

using Model = std::map<std::string, KeyValueStore::Value>;

// Checks presence as well as value, so a deleted key that comes back fails too. Only the keys
// listed here are looked at; a case that uses a new key must add it to the list.
void ExpectSame(const KeyValueStore& store, const Model& model, const char* name, const char* when) {
    for (const char* k : {"Coins", "Xp", "mWon", "MusicVolume", "PlayersName40", "lastRewardTime"}) {
        auto it = model.find(k);
        EXPECT_EQ(store.HasKey(k), it != model.end()) << name << " " << when << " " << k;
        if (it == model.end()) continue;
        // The index follows the order of alternatives in KeyValueStore::Value: int, float, then
        // string. If that order changed, std::get would throw here.
        switch (it->second.index()) {
        // The fallbacks -999 and "?" occur in none of the cases, so a read that wrongly returns
        // its default cannot pass as a match.
        case 0: EXPECT_EQ(store.GetInt(k, -999), std::get<int>(it->second)) << name << " " << when << " " << k; break;
        case 1: EXPECT_EQ(store.GetFloat(k, -999), std::get<float>(it->second)) << name << " " << when << " " << k; break;
        default: EXPECT_EQ(store.GetString(k, "?"), std::get<std::string>(it->second)) << name << " " << when << " " << k;
        }
    }
}

} // namespace

// Replays each script against a real store and two plain maps. seen follows every change at once,
// while saved is replaced only by a successful save, so the maps give the expected contents both
// during the session and after a restart.
TEST(KeyValueStoreSequenceTest, WhatTheGameLastSavedIsWhatTheNextSessionReads) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"a key set twice between saves", {SetI("Coins", 100), SetI("Coins", 250), Save(), SetI("Coins", 300), SetI("Coins", 320), Save()}},
        {"a key set, then another type", {SetI("Coins", 5), Save(), SetS("Coins", "lots"), SetF("Coins", 1.5f), Save()}},
        {"a reset, then later saves", {SetI("Coins", 900), SetI("Xp", 40), Save(), Reset(), Save(), SetI("Xp", 3), Save(), SetI("mWon", 1), Save()}},
        {"a reset, then restarts, then saves", {SetI("Coins", 900), Save(), Reset(), Save(), Reopen(), SetI("Xp", 1), Save(), Reopen(), SetI("mWon", 2), Save()}},
        {"values set before a reset in the same save", {SetI("Coins", 10), SetS("PlayersName40", "Ana"), Reset(), SetI("Xp", 7), Save()}},
        {"a reset after values set, saved later", {SetI("Coins", 10), Save(), SetI("Xp", 7), Reset(), SetI("mWon", 1), Save(), SetI("Coins", 2), Save()}},
        {"deletes mixed with sets", {SetI("Coins", 1), SetI("Xp", 2), Save(), Del("Coins"), SetI("Coins", 3), Del("Xp"), SetF("MusicVolume", 0.5f), Save(), Del("MusicVolume"), Save()}},
        {"set then delete then set in one save", {SetI("Coins", 1), Del("Coins"), SetI("Coins", 4), SetS("lastRewardTime", "2026/12/24 07:00:00"), Del("lastRewardTime"), Save()}},
        {"a delete of a saved key, then a reset, then a set", {SetI("Coins", 8), SetI("Xp", 9), Save(), Del("Coins"), Save(), Reset(), SetI("Coins", 1), Save()}},
        {"unsaved changes after the last save are lost", {SetI("Coins", 8), Save(), SetI("Coins", 9), Reset(), Reopen(), SetI("Xp", 1), Save()}},
        {"two resets in a row with saves between", {SetI("Coins", 8), Save(), Reset(), Save(), Reset(), Save(), SetI("Coins", 6), Save()}},
    };
    for (auto& c : cases) {
        ScratchDir dir;
        const auto file = dir / "store.db";
        // Held by pointer so that a restart can be played by destroying the store and building
        // another on the same file.
        auto store = std::make_unique<KeyValueStore>(file);
        Model seen;   // what the game sees now
        Model saved;  // what the last save made durable
        for (const Step& s : c.steps) {
            switch (s.op) {
            case Op::SetInt: store->SetInt(s.key, s.i); seen[s.key] = s.i; break;
            case Op::SetFloat: store->SetFloat(s.key, s.f); seen[s.key] = s.f; break;
            case Op::SetString: store->SetString(s.key, s.s); seen[s.key] = std::string(s.s); break;
            case Op::Delete: store->DeleteKey(s.key); seen.erase(s.key); break;
            case Op::DeleteAll: store->DeleteAll(); seen.clear(); break;
            case Op::Save:
                ASSERT_TRUE(store->Save()) << c.name;
                // Copied only once Save() has returned true, and as a whole, so deletes and resets
                // become part of the saved state too.
                saved = seen;
                break;
            case Op::Reopen:
                // The old store has to be closed first. Assigning the new one directly would open
                // the file a second time while the first store was still alive.
                store.reset();
                store = std::make_unique<KeyValueStore>(file);
                // Drops what was never saved. With Coins saved as 8, then set to 9 and reset, the
                // restarted session must see 8 again.
                seen = saved;
                ExpectSame(*store, seen, c.name, "after a restart");
                break;
            }
            // Runs after every step, not just after saves, so pending sets, deletes and resets
            // must be visible to reads straight away.
            ExpectSame(*store, seen, c.name, "in the session");
        }
        // Closed before the file is opened again, and compared with saved rather than seen,
        // because only saved data may survive.
        store.reset();
        KeyValueStore reopened(file);
        ExpectSame(reopened, saved, c.name, "after the final restart");
    }
}

// A store that fell back to memory, or whose file was deleted while the game ran, cannot keep
// anything: Save() says so (false) and logs it once per session, not at every save.
TEST(KeyValueStoreSequenceTest, SaveFailsWhenNothingCanReachTheDisk) {
    struct Case {
        const char* name;
        bool blockFolder;  // else delete the file while running
        const char* suffixToDelete;
    } cases[] = {
        {"folder cannot be created", true, ""},
        {"file deleted while running", false, ""},
        {"file and its log deleted while running", false, "-wal"},
    };
    for (auto& c : cases) {
        ScratchDir dir;
        std::filesystem::path file = dir / "store.db";
        if (c.blockFolder) {
            // A regular file stands where the folder would have to be, so creating the path below
            // it fails whatever permissions the test runs with.
            storetest::WriteFile(dir / "blocker", "x");
            file = dir / "blocker" / "store.db";
        }
        KeyValueStore store(file);
        if (!c.blockFolder) {
            // A first successful save shows that the store was working, so the later failures come
            // from the deletion.
            store.SetInt("Coins", 1);
            ASSERT_TRUE(store.Save()) << c.name;
            // On POSIX systems, removing an open file takes away only its name and writes through
            // the open handle still succeed. A save therefore cannot rely on a write error to
            // notice this.
            std::filesystem::remove(file);
            if (*c.suffixToDelete) std::filesystem::remove(file.string() + c.suffixToDelete);
        }
        // Started after the store is open, so a message logged while falling back to memory is not
        // counted. The single error expected below has to come from the two failed saves.
        LogCapture log;
        store.SetInt("Coins", 2);
        EXPECT_FALSE(store.Save()) << c.name;
        store.SetInt("Coins", 3);
        EXPECT_FALSE(store.Save()) << c.name;
        EXPECT_EQ(store.GetInt("Coins"), 3) << c.name << ": the game still sees its values";
        // A failed save must leave the changes pending; treating them as written would hide that
        // they never reached the disk.
        EXPECT_TRUE(store.HasPendingChanges()) << c.name;
        ASSERT_EQ(log.Errors().size(), 1u) << c.name;
        EXPECT_NE(log.Errors()[0].find(file.string()), std::string::npos) << log.Errors()[0];
    }
    // A memory store by choice saves happily.
    auto mem = KeyValueStore::InMemory();
    mem->SetInt("Coins", 1);
    EXPECT_TRUE(mem->Save());
}
