/*
 * Checks how audio sources, the mixer and the silent backend behave, using the voice history that
 * NullAudioBackend keeps in place of audible output. A test plays clips on a source, advances
 * simulated frames, then compares the recorded clip, ending, heard seconds or gain with expected
 * values. The table tests call SetUp again for each case, so a case starts with a new backend and
 * an empty history. Mixer levels, the chosen backend and the time scale are shared beyond a single
 * test object, so the order of resetting, changing and restoring them matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;
using End = NullAudioBackend::End;

namespace {

// Members are public because the table lambdas reach them through a NullAudio&; C++ does not let a
// derived test class use protected members through a reference to its base.
class NullAudio : public ::testing::Test {
public:
    void SetUp() override {
        // Mixer levels outlive an engine, so they are reset here as well as in TearDown; a level
        // left by one table case would change the gains of the next.
        AudioMixer::Main().ResetToDefaults();
        AudioSystem::Get().UseBackend(std::make_unique<NullAudioBackend>());
        // AudioSystem owns the backend just handed over, so this pointer must be fetched again
        // after UseBackend; the old one belongs to the replaced backend.
        null = AudioSystem::Get().BackendAs<NullAudioBackend>();
        obj = GameObject::Create("Commentator");
        source = obj->AddComponent<AudioSource>();
        // The tables count on these lengths of 3, 2 and 1 seconds: a 3 s run outlasts lineB, and a
        // 0.75 s run leaves a clap unfinished.
        lineA = AudioClip::Tone("lineA", 300, 3.0, 0.5f);
        lineB = AudioClip::Tone("lineB", 400, 2.0, 0.5f);
        clap = AudioClip::Tone("clap", 800, 1.0, 0.5f);
    }
    void TearDown() override { AudioMixer::Main().ResetToDefaults(); }

    // Uses at(), so a missing voice throws and fails the test instead of reading past the history.
    const NullAudioBackend::Play& Nth(size_t i) { return null->History().at(i); }

    Engine engine;
    // Must follow engine, since it is built from a reference to it. With 0.05 s frames the script
    // durations are whole frame counts: 0.25 s is 5 frames.
    HeadlessRunner run{engine, 0.05};
    NullAudioBackend* null = nullptr;
    GameObject* obj = nullptr;
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> lineA, lineB, clap;
};

// What each voice in the history should look like at the end of a script.
struct Expect {
    const char* clip;
    End end;
    // Total time sounded, not a position in the clip: a looping 1 s clip run for 2.5 s counts 2.5.
    double heard;  // seconds
};

struct ScriptCase {
    const char* label;
    std::function<void(NullAudio&)> script;
    std::vector<Expect> history;
    int voicesAtEnd;
};

// Timeline scripts on one source: what cuts what, what overlaps, what ends on its own.
class NullAudioScripts : public NullAudio {
public:
    // Compares voices in the order they were started. SetUp must have run just before, or voices
    // of an earlier case would shift the indexes.
    void RunCase(const ScriptCase& c) {
        c.script(*this);
        // On a mismatch this leaves RunCase alone, before the loop can index past either list; the
        // caller goes on to the next case.
        ASSERT_EQ(null->History().size(), c.history.size()) << c.label;
        for (size_t i = 0; i < c.history.size(); ++i) {
            const auto& p = Nth(i);
            EXPECT_EQ(p.clip, c.history[i].clip) << c.label << " #" << i;
            EXPECT_EQ(p.end, c.history[i].end) << c.label << " #" << i;
            EXPECT_NEAR(p.heard, c.history[i].heard, 1e-6) << c.label << " #" << i;
            EXPECT_EQ(p.who, "Commentator") << c.label;
        }
        EXPECT_EQ(source->voiceCount(), c.voicesAtEnd) << c.label;
    }
};

TEST_F(NullAudioScripts, PlayCutsOneShotsOverlapTable) {
    const std::vector<ScriptCase> cases = {
        {"a new line cuts the one still playing",
         [](NullAudio& t) {
             t.source->clip = t.lineA;
             t.source->Play();
             t.run.RunFor(1.0);
             t.source->clip = t.lineB;
             t.source->Play();
             t.run.RunFor(0.5);
         },
         {{"lineA", End::Stopped, 1.0}, {"lineB", End::Playing, 0.5}},
         1},
        {"replaying the same clip restarts it from the start",
         [](NullAudio& t) {
             t.source->clip = t.lineB;
             t.source->Play();
             t.run.RunFor(1.5);
             // A resumed lineB would reach its 2 s end after another 0.5 s and finish; a restart
             // leaves the new voice still playing at 1.0 s.
             t.source->Play();
             t.run.RunFor(1.0);
         },
         {{"lineB", End::Stopped, 1.5}, {"lineB", End::Playing, 1.0}},
         1},
        {"one-shot overlaps the playing line",
         [](NullAudio& t) {
             t.source->clip = t.lineA;
             t.source->Play();
             t.run.RunFor(0.5);
             t.source->PlayOneShot(t.clap);
             t.run.RunFor(0.5);
         },
         {{"lineA", End::Playing, 1.0}, {"clap", End::Playing, 0.5}},
         2},
        {"one-shots overlap each other and end on their own",
         [](NullAudio& t) {
             t.source->PlayOneShot(t.clap);
             t.run.RunFor(0.5);
             t.source->PlayOneShot(t.clap);
             // The first clap has had 1.25 s by now but lasts 1 s, so it finishes with 1.0 heard
             // while the second stands at 0.75.
             t.run.RunFor(0.75);
         },
         {{"clap", End::Finished, 1.0}, {"clap", End::Playing, 0.75}},
         1},
        {"Play does not cut a one-shot",
         [](NullAudio& t) {
             t.source->PlayOneShot(t.clap);
             t.source->clip = t.lineB;
             t.source->Play();
             t.run.RunFor(0.5);
         },
         {{"clap", End::Playing, 0.5}, {"lineB", End::Playing, 0.5}},
         2},
        {"a line ends at its length",
         [](NullAudio& t) {
             t.source->clip = t.lineB;
             t.source->Play();
             t.run.RunFor(3.0);
         },
         {{"lineB", End::Finished, 2.0}},
         0},
        {"a loop plays on past its length",
         [](NullAudio& t) {
             t.source->clip = t.clap;
             t.source->loop = true;
             t.source->Play();
             t.run.RunFor(2.5);
         },
         {{"clap", End::Playing, 2.5}},
         1},
        {"Stop ends the line and every one-shot",
         [](NullAudio& t) {
             t.source->clip = t.lineA;
             t.source->Play();
             t.source->PlayOneShot(t.clap);
             t.run.RunFor(0.25);
             t.source->Stop();
             // Running on after Stop shows that heard time no longer grows: both voices stay at
             // 0.25 s.
             t.run.RunFor(0.25);
         },
         {{"lineA", End::Stopped, 0.25}, {"clap", End::Stopped, 0.25}},
         0},
        {"hiding the object stops its sounds",
         [](NullAudio& t) {
             t.source->clip = t.lineA;
             t.source->Play();
             t.run.RunFor(0.5);
             t.obj->SetActive(false);
             t.run.RunFor(0.5);
         },
         {{"lineA", End::Stopped, 0.5}},
         0},
        {"playback ignores the time scale",
         [](NullAudio& t) {
             // Counted in scaled time, the voice would stay at 0 s heard. The scale is static, so
             // the loop below sets it to 1 ahead of each script.
             Time::timeScale = 0;
             t.source->clip = t.lineB;
             t.source->Play();
             t.run.RunFor(1.0);
         },
         {{"lineB", End::Playing, 1.0}},
         1},
    };
    for (const auto& c : cases) {
        SetUp();
        Time::timeScale = 1;
        RunCase(c);
        // Ends whatever the script left playing before the next SetUp swaps the backend.
        source->Stop();
    }
}

TEST_F(NullAudio, StartTimesAreRealSeconds) {
    run.RunFor(1.0);
    source->clip = lineA;
    source->Play();
    // No frame runs between Play and this check, so the recorded start is compared with the clock
    // of the same frame.
    EXPECT_NEAR(Nth(0).startedAt, Time::realtimeSinceStartup, 1e-6);
    run.RunFor(0.5);
    EXPECT_NEAR(source->time(), 0.5, 1e-6);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(NullAudio, DestroyedSourceFallsSilent) {
    source->clip = lineA;
    source->Play();
    run.Step(2);
    Destroy(obj);
    // Frames are run so the destruction can take effect; the checks then go through the backend,
    // because source may no longer exist.
    run.Step(2);
    EXPECT_EQ(Nth(0).end, End::Stopped);
    EXPECT_TRUE(null->Playing().empty());
}

TEST_F(NullAudio, PlayOnEnablePlaysWhenTheObjectIsShown) {
    GameObject* truck = GameObject::Create("Truck");
    truck->SetActive(false);
    auto* horn = truck->AddComponent<AudioSource>();
    // Clip and flag are set while the object is hidden, so both are in place when it is first
    // enabled.
    horn->clip = clap;
    horn->playOnEnable = true;
    EXPECT_TRUE(null->History().empty());
    truck->SetActive(true);
    // No frame has run since SetActive(true), so the sound has to start inside that call.
    ASSERT_EQ(null->History().size(), 1u);
    EXPECT_EQ(Nth(0).who, "Truck");
}

TEST_F(NullAudio, MisuseIsReportedNotFatal) {
    struct Case {
        const char* label;
        std::function<void(NullAudio&)> act;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"play with no clip", [](NullAudio& t) { t.source->Play(); }, "AudioSource on 'Commentator': Play with no clip"},
        {"one-shot with no clip", [](NullAudio& t) { t.source->PlayOneShot(nullptr); },
         "AudioSource on 'Commentator': PlayOneShot with no clip"},
        {"disabled source",
         [](NullAudio& t) {
             t.source->clip = t.clap;
             // The clip is already set, so the error can come from the disabled state and not from
             // a missing clip.
             t.source->SetEnabled(false);
             t.source->Play();
         },
         "AudioSource on 'Commentator': Play on a disabled source is ignored"},
        {"unknown mixer group",
         [](NullAudio& t) {
             t.source->outputGroup = "Voices";
             t.source->PlayOneShot(t.clap);
             // The second play repeats the bad group, yet one error is expected: the report must
             // not recur with each sound.
             t.source->PlayOneShot(t.clap);
         },
         "AudioSource on 'Commentator': no mixer group 'Voices'; playing through Master"},
    };
    for (const auto& c : cases) {
        SetUp();
        // Created after SetUp and anew for each case, so the count covers just the messages of
        // this act.
        LogCapture log;
        c.act(*this);
        ASSERT_EQ(log.Errors().size(), 1u) << c.label;
        EXPECT_EQ(log.Errors()[0], c.error) << c.label;
    }
}

// Mixer levels in dB reach the voices routed through their group as linear gain.
struct MixerCase {
    const char* label;
    float musicDb, sfxDb, masterDb;
    const char* group;
    float volume;
    // Decibels add and volume multiplies: gain = volume * 10^((group + master) / 20). With -6 and
    // -6 that is 10^(-0.6) = 0.251189; with -6 and volume 0.5 it is 0.501187 * 0.5 = 0.250594.
    float expectedGain;
};

TEST_F(NullAudio, MixerGainTable) {
    const MixerCase cases[] = {
        {"0 dB is unity", 0, 0, 0, "Sfx", 1, 1.0f},
        {"-6 dB halves", 0, -6, 0, "Sfx", 1, 0.501187f},
        {"music group unaffected by sfx", 0, -6, 0, "Music", 1, 1.0f},
        {"-20 dB is a tenth", -20, 0, 0, "Music", 1, 0.1f},
        {"master multiplies", 0, -6, -6, "Sfx", 1, 0.251189f},
        {"source volume multiplies", 0, -6, 0, "Sfx", 0.5f, 0.250594f},
        {"slider minimum -80 dB", -80, 0, 0, "Music", 1, 0.0001f},
        {"below the range clamps to -80", -200, 0, 0, "Music", 1, 0.0001f},
    };
    for (const auto& c : cases) {
        SetUp();
        AudioMixer& m = AudioMixer::Main();
        // Also expects true for -200: a finite level below the range is accepted and clamped, not
        // refused.
        ASSERT_TRUE(m.SetFloat("MusicVol", c.musicDb));
        ASSERT_TRUE(m.SetFloat("SfxVol", c.sfxDb));
        ASSERT_TRUE(m.SetFloat("MasterVol", c.masterDb));
        source->outputGroup = c.group;
        source->volume = c.volume;
        source->clip = lineA;
        source->Play();
        // The tolerance is a tenth of the smallest expected gain, so 0.0001 at -80 dB is still
        // told apart from silence.
        EXPECT_NEAR(Nth(0).gain, c.expectedGain, 1e-5f) << c.label;
    }
}

TEST_F(NullAudio, MixerChangeReachesVoicesAlreadyPlaying) {
    source->outputGroup = "Music";
    source->clip = lineA;
    source->loop = true;
    source->Play();
    run.Step(1);
    // 0.25 is about -12.04 dB, and the voice should turn it back into 0.25. Play is not called
    // again, so the new level must reach the existing voice.
    AudioMixer::Main().SetFloat("MusicVol", AudioMixer::LinearToDb(0.25f));
    run.Step(1);
    EXPECT_NEAR(Nth(0).gain, 0.25f, 1e-5f);
}

TEST(AudioMixer, RefusesUnknownParametersAndNonFiniteValues) {
    AudioMixer& m = AudioMixer::Main();
    m.ResetToDefaults();
    LogCapture log;
    EXPECT_FALSE(m.SetFloat("Volume", -3));
    EXPECT_FALSE(m.SetFloat("MusicVol", std::nanf("")));
    // Infinity is refused rather than clamped to the minimum as a finite -200 is.
    EXPECT_FALSE(m.SetFloat("SfxVol", -INFINITY));
    // Starts at 1 so that reading 0 proves GetFloat wrote the value and the refused NaN left the
    // level alone.
    float db = 1;
    EXPECT_TRUE(m.GetFloat("MusicVol", db));
    EXPECT_EQ(db, 0.0f);
    EXPECT_FALSE(m.GetFloat("Volume", db));
    ASSERT_EQ(log.Errors().size(), 3u);
    EXPECT_EQ(log.Errors()[0], "audio mixer: no exposed parameter 'Volume'");
    EXPECT_EQ(log.Errors()[1], "audio mixer: MusicVol set to a value that is not finite; kept at 0.000000 dB");
    EXPECT_EQ(AudioMixer::LinearToDb(0.0f), AudioMixer::kMinDb);  // a zero slider is not -inf dB
    EXPECT_EQ(AudioMixer::LinearToDb(-1.0f), AudioMixer::kMinDb);
    EXPECT_NEAR(AudioMixer::LinearToDb(0.5f), -6.0206f, 1e-3f);
}

TEST(AudioMixer, LevelsSurviveASceneLoad) {
    AudioMixer::Main().ResetToDefaults();
    Engine engine;
    SceneManager::Register(90, {"AudioA", [] { GameObject::Create("a"); }, 1});
    SceneManager::Register(91, {"AudioB", [] { GameObject::Create("b"); }, 1});
    SceneManager::LoadScene(90);
    AudioMixer::Main().SetFloat("MusicVol", -12);
    SceneManager::LoadScene(91);
    float db = 0;
    AudioMixer::Main().GetFloat("MusicVol", db);
    EXPECT_EQ(db, -12.0f);
    // The mixer is not tied to this engine, so the changed level would otherwise carry into later
    // tests.
    AudioMixer::Main().ResetToDefaults();
}

TEST(AudioSystem, ForcedNullBackendSaysSoOnce) {
    // Set before the engine exists and before backend() is first called, so the choice of backend
    // can see it.
    setenv("KORVALEN_AUDIO", "null", 1);
    Engine engine;
    LogCapture log;
    AudioSystem& a = AudioSystem::Get();
    EXPECT_EQ(a.backend().Name(), "null");
    // A second request must reuse the choice without logging again; the count of 1 below depends
    // on it.
    a.backend();
    EXPECT_EQ(log.Count("audio: KORVALEN_AUDIO=null; sounds are tracked but not heard"), 1);
    unsetenv("KORVALEN_AUDIO");
}

} // namespace

namespace {

TEST(AudioSystem, PreferredNullBackendNeedsNoDevice) {
    // A static switch, set before the first backend() call and put back at the end so later tests
    // choose their backend as usual.
    AudioSystem::preferNullBackend = true;
    Engine engine;
    LogCapture log;
    EXPECT_EQ(AudioSystem::Get().backend().Name(), "null");
    EXPECT_TRUE(log.Contains("audio: silent backend requested; sounds are tracked but not heard"));
    AudioSystem::preferNullBackend = false;
}

} // namespace
