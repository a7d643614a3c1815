/*
 * Turns each voice into one OpenAL source and each clip into one buffer shared by its voices.
 * Start finds or uploads the buffer, then creates and plays a source; Advance renders the loopback
 * mix when there is one and then frees ended voices and the buffers of dead clips. The current
 * context is shared state outside this object, so methods that touch sources or buffers make their
 * own context current first, except the private helpers, which rely on their caller for it.
 */
#include "engine/audio/openal/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Opens the default device with the process's standard error sent nowhere meanwhile. With no
// sound card (a server, a container, an emulator) the audio library and the sound system below it
// print a screenful of their own errors while probing; the engine says it in one line instead.
ALCdevice* OpenDefaultDeviceQuietly() {
#if defined(__unix__) || defined(__APPLE__)
    // Text already buffered belongs to the real stderr, so it is flushed before the switch.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Redirects only when the old descriptor was saved, as it could not be put back otherwise. The
    // switch covers the whole process, so other threads' error output is lost meanwhile too.
    if (saved >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
    // After dup2 the stderr descriptor holds /dev/null open by itself.
    if (sink >= 0) close(sink);
    ALCdevice* dev = alcOpenDevice(nullptr);
    // Flushed while the sink is still in place, so that buffered probe messages do not appear once
    // stderr is back.
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    return dev;
#else
    return alcOpenDevice(nullptr);
#endif
}

} // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenDevice(std::string& error) {
    ALCdevice* dev = OpenDefaultDeviceQuietly();
    if (!dev) {
        error = "no sound device";
        return nullptr;
    }
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx) {
        // No backend object owns the device yet, so each failure from here on must close it by
        // hand.
        alcCloseDevice(dev);
        error = "OpenAL context creation failed";
        return nullptr;
    }
    // The constructor is private, which rules out make_unique.
    auto b = std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend());
    b->device_ = dev;
    b->context_ = ctx;
    ALCint rate = 0;
    alcGetIntegerv(dev, ALC_FREQUENCY, 1, &rate);
    b->sampleRate_ = rate;
    b->MakeCurrent();
    return b;
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenLoopback(int sampleRate, std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL has no loopback extension";
        return nullptr;
    }
    // Extension functions are looked up by name at run time, and all three are needed before a
    // loopback device is worth opening.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported =
        reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !supported || !render) {
        error = "OpenAL loopback entry points missing";
        return nullptr;
    }
    ALCdevice* dev = open(nullptr);
    if (!dev) {
        error = "OpenAL loopback device did not open";
        return nullptr;
    }
    if (!supported(dev, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(dev);
        error = "OpenAL loopback cannot render stereo float at " + std::to_string(sampleRate) + " Hz";
        return nullptr;
    }
    // No limiter and no HRTF: the rendered mix is then exactly the gains asked for.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                            ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE,
                            ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
    ALCcontext* ctx = alcCreateContext(dev, attrs);
    if (!ctx) {
        alcCloseDevice(dev);
        error = "OpenAL loopback context creation failed";
        return nullptr;
    }
    auto b = std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend());
    b->device_ = dev;
    b->context_ = ctx;
    b->loopback_ = true;
    b->sampleRate_ = sampleRate;
    // Held as void* so the header needs no OpenAL includes; Advance casts it back to the same type
    // before calling it.
    b->render_ = reinterpret_cast<void*>(render);
    b->MakeCurrent();
    return b;
}

// Sources go before buffers because OpenAL will not delete a buffer that is still attached to a
// source. The context is then released before it is destroyed, and the device closes last. Another
// live backend gets its own context back at its next MakeCurrent.
OpenAlAudioBackend::~OpenAlAudioBackend() {
    if (MakeCurrent()) {
        for (auto& [id, v] : voices_) {
            alSourceStop(v.source);
            alDeleteSources(1, &v.source);
        }
        for (auto& [id, b] : buffers_) alDeleteBuffers(1, &b.name);
    }
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(context_);
    if (device_) alcCloseDevice(device_);
}

bool OpenAlAudioBackend::MakeCurrent() const {
    // Several backends may live at once (a test's loopback beside the game's device).
    if (alcGetCurrentContext() == context_) return true;
    return alcMakeContextCurrent(context_) == ALC_TRUE;
}

// Uploads a clip's samples once and finds them again by clip id. The cache holds the clip weakly,
// so it does not keep the clip alive. Returns 0 when the upload fails, and nothing is cached then,
// so the next Start tries again. Needs the context to be current.
unsigned OpenAlAudioBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip->id());
    if (it != buffers_.end()) return it->second.name;
    ALuint name = 0;
    // Clears any older error, so that the check below reports only these calls.
    alGetError();
    alGenBuffers(1, &name);
    ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(name, format, clip->samples().data(), ALsizei(clip->samples().size() * sizeof(int16_t)),
                 clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &name);
        Log::Error("audio: OpenAL refused the samples of clip " + clip->name);
        return 0;
    }
    buffers_[clip->id()] = Buffer{name, clip};
    return name;
}

VoiceId OpenAlAudioBackend::Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop, std::string_view who) {
    if (!clip || clip->empty() || !MakeCurrent()) return 0;
    ALuint buffer = BufferFor(clip);
    if (!buffer) return 0;
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("audio: no OpenAL voice free for " + clip->name + " (" + std::string(who) + ")");
        return 0;
    }
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    // Without this, the default maximum of 1 would cap any boost.
    alSourcef(source, AL_MAX_GAIN, 16.0f);  // the mixer may boost up to +20 dB
    alSourcef(source, AL_GAIN, gain);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcei(source, AL_BUFFER, ALint(buffer));
    alSourcePlay(source);
    VoiceId id = next_++;
    // The voice shares ownership of the clip, which keeps its buffer from being pruned while the
    // source uses it.
    voices_[id] = Voice{source, std::move(clip)};
    return id;
}

void OpenAlAudioBackend::SetGain(VoiceId v, float gain) {
    auto it = voices_.find(v);
    if (it == voices_.end() || !MakeCurrent()) return;
    alSourcef(it->second.source, AL_GAIN, gain);
}

void OpenAlAudioBackend::Stop(VoiceId v) {
    auto it = voices_.find(v);
    if (it == voices_.end() || !MakeCurrent()) return;
    alSourceStop(it->second.source);
    alDeleteSources(1, &it->second.source);
    voices_.erase(it);
}

bool OpenAlAudioBackend::IsPlaying(VoiceId v) const {
    auto it = voices_.find(v);
    if (it == voices_.end() || !MakeCurrent()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    // A paused source would count as not playing.
    return state == AL_PLAYING || state == AL_INITIAL;
}

double OpenAlAudioBackend::Position(VoiceId v) const {
    auto it = voices_.find(v);
    if (it == voices_.end() || !MakeCurrent()) return 0;
    ALfloat sec = 0;
    alGetSourcef(it->second.source, AL_SEC_OFFSET, &sec);
    return sec;
}

// Voices are handled first: dropping one may release the last owner of its clip, whose buffer can
// then go in the same pass. It also detaches the buffer, which OpenAL requires before deletion.
// Needs the context to be current.
void OpenAlAudioBackend::Prune() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        ALint state = AL_STOPPED;
        alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            alDeleteSources(1, &it->second.source);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.name);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenAlAudioBackend::Advance(double dt) {
    if (!MakeCurrent()) return;
    if (loopback_ && dt > 0) {
        // Only whole frames can be rendered, so the fraction is carried over. At 22050 Hz, a step
        // of 0.015 s is 330.75 frames: 330 are rendered and 0.75 waits, and the next equal step
        // renders 331.
        pendingFrames_ += dt * sampleRate_;
        auto frames = static_cast<ALCsizei>(std::floor(pendingFrames_));
        pendingFrames_ -= frames;
        if (frames > 0) {
            // Two floats per frame, left and right.
            scratch_.resize(size_t(frames) * 2);
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_)(device_, scratch_.data(), frames);
            if (capture_) captured_.insert(captured_.end(), scratch_.begin(), scratch_.end());
        }
    }
    // Runs after rendering, so voices that ended in this step are already gone when sources ask
    // about them.
    Prune();
}

} // namespace engine
