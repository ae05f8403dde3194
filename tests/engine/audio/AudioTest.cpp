/*
 * Tests sound by rendering it into memory and measuring the samples, so no sound hardware is
 * needed. Most tests use a fixture that installs a loopback device, starts sources on a generated
 * sine tone and asks how loud the output is or how long it lasts. One test installs the silent
 * variant instead, where playback follows the world's frames. The remaining tests cover reading
 * WAV data and the sounds in the game's content.
 */
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

constexpr int rate = 22050;
constexpr int silent = 50;  // the loudest sample of silence; a tone at half volume peaks near 9500

/// A mono sine tone at half volume.
AudioClip Tone(float seconds, float frequency = 440) {
    // The cast rounds down: 0.25 s at 22050 samples a second gives 5512 samples, not 5512.5.
    std::vector<int16_t> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(16000 * std::sin(2 * 3.14159265f * frequency * float(i) / rate));
    }
    return AudioClip(std::move(samples), rate, 1);
}

int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    // Widening to int first lets the lowest sample, -32768, have a positive counterpart.
    for (const int16_t sample : samples) peak = std::max(peak, std::abs(int(sample)));
    return peak;
}

/// Hears the output through a loopback device.
class AudioTest : public WorldTest {
protected:
    AudioSource& Source(std::string_view fields = "{}") {
        // Doubled braces come out of the formatter as single ones; the caller's JSON object fills
        // the remaining pair and becomes the component's fields.
        return *Spawn(fmt::format(R"({{ "components": {{ "AudioSource": {} }} }})", fields))
                    .GetComponent<AudioSource>();
    }

    /// The loudest sample once a change has settled: the mixer fades each change in over a few hundred frames, and
    /// dithers silence by a sample's least bit.
    int Heard() {
        // The first 4096 frames are thrown away and only the next 1024 are measured. Each call
        // thus moves the sound on by 5120 frames, almost the whole of the 5512-frame tone, so
        // steady levels are measured on looping sources.
        for (int i = 0; i < 4; ++i) audio.Render(1024);
        return Peak(audio.Render(1024));
    }

    /// Frames rendered until the source has stopped.
    int FramesUntilStopped(const AudioSource& source) {
        int frames = 0;
        // The limit of ten seconds lets the loop end for a source that never stops. Steps of 64
        // frames make the result at most about 3 ms too long.
        while (source.IsPlaying() && frames < 10 * rate) {
            audio.Render(64);
            frames += 64;
        }
        return frames;
    }

    Audio& audio = world->Install(Audio::Loopback(rate));
    AudioClip tone = Tone(0.25f);
};

TEST_F(AudioTest, APlayingClipIsHeardUntilItEndsOrStops) {
    AudioSource& source = Source();
    source.Play();  // no clip: nothing
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_LT(Heard(), silent);

    source.Play(tone);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GT(Peak(audio.Render(2048)), 4000);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_LT(Heard(), silent);

    // Without an argument, Play uses the clip given to the earlier call.
    source.Play();
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_LT(Heard(), silent);
    source.Resume();
    EXPECT_GT(Peak(audio.Render(1024)), 4000);
    source.object().SetActive(false);
    EXPECT_LT(Heard(), silent);
}

TEST_F(AudioTest, PitchChangesHowLongAClipLasts) {
    AudioSource& source = Source();
    source.SetClip(&tone);
    const struct {
        float pitch;
        float seconds;
    } cases[] = {{1, 0.25f}, {2, 0.125f}, {0.5f, 0.5f}};
    for (const auto& each : cases) {
        source.SetPitch(each.pitch);
        source.Play();
        // Doubling the pitch halves the duration. The tolerance of 0.02 s leaves room for the
        // helper's steps.
        EXPECT_NEAR(FramesUntilStopped(source) / float(rate), each.seconds, 0.02f) << "pitch " << each.pitch;
    }
    source.SetLooping(true);
    source.Play();
    // A looping source runs into the helper's limit, which is how the test sees that it never
    // stopped.
    EXPECT_GE(FramesUntilStopped(source), 10 * rate);
}

TEST_F(AudioTest, ChannelsAreMutedAndTurnedDownApart) {
    AudioSource& effect = Source(R"({ "loop": true })");
    AudioSource& music = Source(R"({ "loop": true, "channel": "Music", "volume": 0.5 })");
    effect.Play(tone);
    // The effect's own level is the yardstick for the music, which plays the same tone at
    // fractions of it.
    const int alone = Heard();

    audio.SetMuted(AudioChannel::Effects, true);
    EXPECT_LT(Heard(), silent);

    music.Play(tone);
    EXPECT_NEAR(Heard(), alone / 2, alone / 10);
    // The volumes of source and channel multiply: 0.5 * 0.5 leaves a quarter.
    audio.SetVolume(AudioChannel::Music, 0.5f);
    EXPECT_NEAR(Heard(), alone / 4, alone / 10);
    EXPECT_TRUE(effect.IsPlaying());  // muted, it still plays on
    audio.SetMuted(AudioChannel::Effects, false);
    // The effect is back at full level with the music at a quarter. Even if the two tones worked
    // against each other, about three quarters would remain.
    EXPECT_GT(Heard(), alone / 2);
}

TEST_F(AudioTest, ASpatialSourceSoundsFromItsSideOfTheListener) {
    Spawn(R"({ "name": "Ears", "rotation": [0, 90, 0], "components": { "AudioListener": {} } })");
    AudioSource& source = Source(R"({ "spatial": true, "loop": true })");
    source.transform().SetPosition({0, 0, 3});  // straight ahead of a listener that looks along x: on its left
    source.Play(tone);
    RunFrames(1);
    const auto samples = audio.Render(4096);
    double left = 0, right = 0;
    // Samples alternate between left and right, so the start must be even to keep the sides apart.
    // Skipping the first 1024 pairs leaves out the fade-in.
    for (size_t i = 2048; i < samples.size(); i += 2) {
        left += std::abs(samples[i]);
        right += std::abs(samples[i + 1]);
    }
    EXPECT_GT(left, 2 * right);
}

using SilentAudioTest = WorldTest;

TEST_F(SilentAudioTest, WithoutADeviceASourcePlaysForItsClipsLengthInRealTime) {
    world->Install(Audio::Silent());
    AudioClip clip = Tone(0.5f);
    AudioSource& source = SceneObject::Create("Speaker").AddComponent<AudioSource>();
    source.Play(clip);
    RunSeconds(0.4f);
    EXPECT_TRUE(source.IsPlaying());
    source.Pause();
    // Longer than what is left of the clip, so the source could not resume if paused time counted.
    RunSeconds(1);
    source.Resume();
    source.SetPitch(2);  // the 0.1 s left go by in half the time, three frames
    RunFrames(2);
    EXPECT_TRUE(source.IsPlaying());
    RunFrames(2);
    EXPECT_FALSE(source.IsPlaying());

    source.SetLooping(true);
    source.Play();
    RunSeconds(5);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioTest, ClipsLoadFromWavFilesAndBrokenFilesNameThemselves) {
    content.Write("sounds/beep.wav", EncodeWav(tone));
    const AudioClip& loaded = Load<AudioClip>("sounds/beep");
    EXPECT_EQ(loaded.Samples(), tone.Samples());
    EXPECT_EQ(loaded.SampleRate(), rate);
    // The tone lost half a sample to rounding, so its length is 5512 / 22050 s, a little under
    // 0.25.
    EXPECT_NEAR(loaded.Length(), 0.25f, 1e-4f);

    std::string stereo = EncodeWav(AudioClip({1, 2, 3, 4}, 8000, 2));
    EXPECT_EQ(AudioClip::Decode(stereo, "s.wav")->Channels(), 2);

    // The broken files are made from a valid one. Dropping two bytes removes the last 16-bit
    // sample; bytes 22 and 34 are the low bytes of the channel count and of the bits per sample in
    // the header. Each replacement works on a copy, so the valid bytes stay usable for the next
    // case.
    const struct {
        std::string bytes;
        const char* message;
    } cases[] = {
        {"hello", "is no WAV file"},
        {stereo.substr(0, stereo.size() - 2), "cut short"},
        {std::string(stereo).replace(22, 1, "\x05"), "5 channels"},
        {std::string(stereo).replace(34, 1, "\x18"), "24 bits"},
    };
    for (const auto& each : cases) {
        try {
            AudioClip::Decode(each.bytes, "sounds/broken.wav");
            ADD_FAILURE() << each.message;
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("sounds/broken.wav"));
            EXPECT_THAT(error.what(), testing::HasSubstr(each.message));
        }
    }
    EXPECT_THROW(Load<AudioClip>("sounds/missing"), ContentError);
}

TEST_F(AudioTest, EveryBakedSoundLoadsAsAMonoClipOfItsOwn) {
    const std::vector<std::string> sources = Service<Content>().List("sounds/src", ".json");
    // Without this check an empty list would let the test pass without looking at a single sound.
    ASSERT_GE(sources.size(), 26u);
    std::vector<const AudioClip*> clips;
    for (const std::string& source : sources) {
        const std::string name = std::filesystem::path(source).stem().string();
        const AudioClip& clip = Load<AudioClip>("sounds/" + name);
        EXPECT_EQ(clip.Channels(), 1) << name;  // so that any of them can sound from a place
        EXPECT_GT(Peak(clip.Samples()), 8000) << name;
        // Compares the clip with those loaded before it, so that each pair is compared once.
        for (const AudioClip* other : clips) EXPECT_NE(clip.Samples(), other->Samples()) << name;
        clips.push_back(&clip);
    }
}

}  // namespace
}  // namespace ink
