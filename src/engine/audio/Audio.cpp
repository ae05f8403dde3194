/*
 * Opens a sound output through OpenAL, either a real device or a mixer into memory, and keeps what
 * the sources share: channel gains, the pause state, one device buffer for each loaded clip and
 * the listener's pose. `device` stays null until Open has a current context, and a null device is
 * what marks silent operation. Sources register through Track and get their samples through
 * BufferOf. Step runs at the end of the frame and places the listener first, then the sources that
 * follow their objects.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <stdexcept>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/scene/Transform.h"

namespace ink {
namespace {

ALCdevice* AsDevice(void* device) {
    return static_cast<ALCdevice*>(device);
}

/// The world's left-handed coordinates in the device's right-handed ones: z turns round.
void ToDevice(Vec3 vector, ALfloat* out) {
    out[0] = vector.x;
    out[1] = vector.y;
    out[2] = -vector.z;
}

}  // namespace

Audio::Audio() : System(Phase::FrameEnd) {
    ALCdevice* opened = alcOpenDevice(nullptr);
    if (!opened) {
        Log::Info("No sound device: the game plays in silence");
        return;
    }
    Open(opened, nullptr);
}

Audio::Audio(Loop, int rate) : System(Phase::FrameEnd) {
    // The null device asks the library itself, as no device is open yet. The extension's functions
    // are fetched by name at run time, so this check has to come before the lookup.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        throw std::runtime_error("the sound library cannot mix into memory");
    }
    const auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* opened = openLoopback(nullptr);
    if (!opened) throw std::runtime_error("the sound library cannot open a loopback device");
    // Pairs of key and value, ended by 0. Stereo and 16-bit samples must match the buffer that
    // Render hands over.
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, rate, 0};
    // Set before Open, which reads it to choose between throwing and falling back to silence.
    loopback = true;
    Open(opened, attributes);
}

std::shared_ptr<Audio> Audio::Loopback(int sampleRate) {
    return std::shared_ptr<Audio>(new Audio(Loop{}, sampleRate));
}

Audio::Audio(Quiet) : System(Phase::FrameEnd) {}

std::shared_ptr<Audio> Audio::Silent() {
    return std::shared_ptr<Audio>(new Audio(Quiet{}));
}

// Takes over the opened device. On failure it closes the device itself, because the members are
// still null and the destructor would have nothing to close.
void Audio::Open(void* openedDevice, const int* attributes) {
    ALCcontext* made = alcCreateContext(AsDevice(openedDevice), attributes);
    if (!made || !alcMakeContextCurrent(made)) {
        if (made) alcDestroyContext(made);
        alcCloseDevice(AsDevice(openedDevice));
        if (loopback) throw std::runtime_error("the sound library cannot mix into memory");
        Log::Warning("The sound device cannot be used: the game plays in silence");
        return;
    }
    device = openedDevice;
    context = made;
    // The device has the last word on the rate, so it is read back and not taken from the
    // attributes.
    ALCint rate = 0;
    alcGetIntegerv(AsDevice(device), ALC_FREQUENCY, 1, &rate);
    sampleRate = rate;
    // This setting belongs to the current context, so it can only follow alcMakeContextCurrent.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

Audio::~Audio() {
    if (!device) return;
    // The order matters: sources let go first, since OpenAL refuses to delete a buffer that is
    // still attached to one. Deleting buffers needs the current context, and the device closes
    // only after its context is gone.
    for (const Ref<AudioSource>& source : sources) {
        if (source) source->Detach();
    }
    for (const auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context));
    alcCloseDevice(AsDevice(device));
}

void Audio::SetVolume(AudioChannel channel, float volume) {
    volumes[static_cast<int>(channel)] = Clamp01(volume);
    ApplyGains();
}

void Audio::SetMuted(AudioChannel channel, bool value) {
    muted[static_cast<int>(channel)] = value;
    ApplyGains();
}

// Muting leaves the stored volume alone: a channel at 0.5 gives 0 while muted and 0.5 again
// afterwards.
float Audio::Gain(AudioChannel channel) const {
    return IsMuted(channel) ? 0.0f : Volume(channel);
}

void Audio::ApplyGains() {
    // Drops the references to destroyed sources, so that the loop may dereference each one
    // unchecked.
    RemoveDead(sources);
    for (const Ref<AudioSource>& source : sources) source->ApplyGain();
}

void Audio::SetPaused(bool value) {
    if (paused == value) return;
    paused = value;
    // The state is already recorded, so IsPaused answers the same without a device. A loopback
    // needs no pausing, as it advances only when Render is called.
    if (!device || loopback || !alcIsExtensionPresent(AsDevice(device), "ALC_SOFT_pause_device")) return;
    const auto pause =
        reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(AsDevice(device), "alcDevicePauseSOFT"));
    const auto resume =
        reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(AsDevice(device), "alcDeviceResumeSOFT"));
    if (paused) {
        pause(AsDevice(device));
    } else {
        resume(AsDevice(device));
    }
}

std::vector<int16_t> Audio::Render(int frames) {
    if (!loopback) throw std::logic_error("only a loopback output renders into memory");
    static const auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // A frame is one sample for each ear, so 1024 frames take 2048 values.
    std::vector<int16_t> samples(static_cast<size_t>(frames) * 2);
    render(AsDevice(device), samples.data(), frames);
    return samples;
}

unsigned Audio::BufferOf(const AudioClip& clip) {
    if (!device) return 0;
    for (auto& [key, buffer] : buffers) {
        // The address alone proves nothing, since a new clip may be allocated where a dead one
        // was; its lifetime must still hold.
        if (key == &clip && buffer.clip.IsAlive()) return buffer.name;
    }
    // A clip that is gone leaves its buffer here, where a new clip at the same address must not find it.
    std::erase_if(buffers, [](const auto& entry) {
        if (entry.second.clip.IsAlive()) return false;
        alDeleteBuffers(1, &entry.second.name);
        return true;
    });
    ALuint name = 0;
    alGenBuffers(1, &name);
    const auto& samples = clip.Samples();
    alBufferData(name, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip.SampleRate());
    // A clip that fails is not remembered, so the next call tries it again.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &name);
        Log::Warning("A sound clip cannot be loaded into the sound device");
        return 0;
    }
    buffers.push_back({&clip, {clip.GetLifetime(), name}});
    return name;
}

void Audio::Track(AudioSource& source) {
    // A source that is tracked already is not added twice.
    if (std::ranges::find(sources, &source, &Ref<AudioSource>::get) == sources.end()) sources.emplace_back(&source);
}

void Audio::Step() {
    if (!device) return;
    // With no current listener the device keeps the last pose it was given.
    if (AudioListener* listener = AudioListener::Current()) {
        const Transform& ears = listener->transform();
        ALfloat position[3], orientation[6];
        ToDevice(ears.Position(), position);
        ToDevice(ears.Rotation() * worldForward, orientation);
        ToDevice(ears.Rotation() * worldUp, orientation + 3);
        alListenerfv(AL_POSITION, position);
        alListenerfv(AL_ORIENTATION, orientation);
    }
    RemoveDead(sources);
    for (const Ref<AudioSource>& source : sources) {
        if (source->FollowsObject()) source->ApplyPosition();
    }
}

}  // namespace ink
