#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/audio/openal/OpenAlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

constexpr int kRate = 48000;

// OpenAL reads its driver list once, at its first call: make the silent driver the choice before
// any test touches OpenAL (CTest sets it too, this covers running the binary by hand).
[[maybe_unused]] const int kNullDriver = setenv("ALSOFT_DRIVERS", "null", 0);

double Rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(std::max<size_t>(1, std::min(to, s.size()) - from)));
}

class OpenAlLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        AudioMixer::Main().ResetToDefaults();
        std::string error;
        auto b = OpenAlAudioBackend::OpenLoopback(kRate, error);
        ASSERT_NE(b, nullptr) << error;
        AudioSystem::Get().UseBackend(std::move(b));
        al = AudioSystem::Get().BackendAs<OpenAlAudioBackend>();
        source = GameObject::Create("Crowd")->AddComponent<AudioSource>();
        source->outputGroup = "Sfx";
    }
    void TearDown() override { AudioMixer::Main().ResetToDefaults(); }

    // RMS of the rendered mix over the middle of a 1 s tone played at the given Sfx level.
    double RenderedLevel(float sfxDb) {
        AudioMixer::Main().SetFloat("SfxVol", sfxDb);
        al->ClearCapture();
        al->SetCapture(true);
        source->clip = tone;
        source->Play();
        run.RunFor(1.0);
        al->SetCapture(false);
        source->Stop();
        run.Step(1);
        const auto& s = al->captured();
        return Rms(s, s.size() / 4, s.size() * 3 / 4);
    }

    Engine engine;
    HeadlessRunner run{engine};
    OpenAlAudioBackend* al = nullptr;
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> tone = AudioClip::Tone("tone", 440, 1.5, 0.25f, 48000);
};

// The mixer's dB level reaches the rendered samples as amplitude: -6 dB is half.
TEST_F(OpenAlLoopback, MixerLevelScalesTheRenderedAmplitude) {
    struct Case {
        float dB;
        double ratio;
    };
    const Case cases[] = {{-6.0f, 0.501187}, {-12.0f, 0.251189}, {-20.0f, 0.1}};
    double unity = RenderedLevel(0);
    ASSERT_GT(unity, 0.05);  // the tone really was rendered
    for (const auto& c : cases) {
        double level = RenderedLevel(c.dB);
        EXPECT_NEAR(level / unity, c.ratio, c.ratio * 0.02) << c.dB << " dB";
    }
}

TEST_F(OpenAlLoopback, PlayCutsAndOneShotsOverlapOnTheDevice) {
    auto line = AudioClip::Tone("line", 300, 2.0, 0.25f);
    auto clap = AudioClip::Tone("clap", 900, 0.5, 0.25f);
    source->clip = line;
    source->Play();
    run.Step(6);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.1, 0.02);
    source->PlayOneShot(clap);
    run.Step(1);
    EXPECT_EQ(source->voiceCount(), 2);
    source->Play();  // restart: the old line voice is cut, one voice for the line
    run.Step(1);
    EXPECT_EQ(source->voiceCount(), 2);
    EXPECT_LT(source->time(), 0.05);
    run.RunFor(0.6);  // the one-shot has ended on its own
    EXPECT_EQ(source->voiceCount(), 1);
    run.RunFor(2.0);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->voiceCount(), 0);
}

// With the null driver OpenAL opens a real (silent) device; the engine then uses OpenAL.
TEST(OpenAlDevice, OpensOnTheNullDriver) {
    std::string error;
    auto dev = OpenAlAudioBackend::OpenDevice(error);
    ASSERT_NE(dev, nullptr) << error;
    EXPECT_EQ(dev->Name(), "openal");
    auto clip = AudioClip::Tone("t", 440, 0.2, 0.1f);
    VoiceId v = dev->Start(clip, 0.5f, false, "test");
    EXPECT_NE(v, 0u);
    EXPECT_TRUE(dev->IsPlaying(v));
    dev->Stop(v);
    EXPECT_FALSE(dev->IsPlaying(v));
}

} // namespace

namespace {

// The null backend stands in for the device in every other test, so it must refuse exactly the
// clips the device refuses: else a test passes on a sound nobody would hear.
TEST(AudioBackends, NullAndOpenAlAgreeOnWhatPlays) {
    std::string error;
    auto al = OpenAlAudioBackend::OpenLoopback(kRate, error);
    ASSERT_NE(al, nullptr) << error;
    NullAudioBackend null;
    const std::vector<uint8_t> emptyWav = {'R', 'I', 'F', 'F', 36, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                           16, 0, 0, 0, 1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0,
                                           2, 0, 16, 0, 'd', 'a', 't', 'a', 0, 0, 0, 0};
    struct Case {
        const char* label;
        std::shared_ptr<AudioClip> clip;
        bool plays;
    };
    LogCapture log;
    const Case cases[] = {
        {"a tone", AudioClip::Tone("tone", 440, 0.2, 0.1f), true},
        {"one sample", AudioClip::FromSamples("tick", 22050, 1, {100}), true},
        {"a tone of no length", AudioClip::Tone("none", 440, 0.0, 0.1f), false},
        {"a WAV with an empty data chunk", AudioClip::Decode(emptyWav, "blank"), false},
        {"a file that is not there", AudioClip::Load("/nonexistent/line.ogg"), false},
        {"no clip at all", nullptr, false},
    };
    for (const auto& c : cases) {
        const VoiceId onDevice = al->Start(c.clip, 1.0f, false, "test");
        const VoiceId onNull = null.Start(c.clip, 1.0f, false, "test");
        EXPECT_EQ(onDevice != 0, c.plays) << c.label;
        EXPECT_EQ(onNull != 0, c.plays) << c.label;
        EXPECT_EQ(null.IsPlaying(onNull), al->IsPlaying(onDevice)) << c.label;
    }
    EXPECT_EQ(null.History().size(), 2u);  // only the two audible clips were ever voices
}

// A source asked to play an empty clip says so once per clip, and no voice is recorded.
TEST(AudioBackends, SourceReportsAnEmptyClipOnce) {
    Engine engine;
    HeadlessRunner run{engine};
    AudioSystem::Get().UseBackend(std::make_unique<NullAudioBackend>());
    auto* null = AudioSystem::Get().BackendAs<NullAudioBackend>();
    auto* source = GameObject::Create("Commentator")->AddComponent<AudioSource>();
    auto blank = AudioClip::Silent("blank");
    LogCapture log;
    source->clip = blank;
    source->Play();
    source->Play();
    source->PlayOneShot(blank);
    run.Step(1);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "AudioSource on 'Commentator': Play of clip blank, which has no sound; nothing plays"}));
    EXPECT_TRUE(null->History().empty());
    EXPECT_FALSE(source->isPlaying());
}

} // namespace
