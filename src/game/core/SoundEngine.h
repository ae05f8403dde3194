#pragma once

#include <map>
#include <vector>

#include "game/core/Singleton.h"
#include "game/core/SoundKinds.h"

namespace ink {

class AudioClip;
class AudioSource;

/// The clips of one kind of sound, played through the audio source on the bank's object. A clip's index is its place
/// in `clips`; playing without an index goes through a play list that holds every clip once before any repeats.
class SoundBank final : public Component {
public:
    void Describe(Fields& fields) override;

    ClipType Type() const { return type; }

    /// Builds the play list and starts it from the top.
    void init();
    /// A new random order of all clips.
    void reinitRandom();
    void reinit();
    /// The next clip of the play list.
    void play();
    /// The clip at that place in `clips`. Outside them it plays nothing and logs the scene's fault.
    void play(int index);
    bool isPlaying() const;
    void setPitch(float pitch);
    void resume();
    void stop();
    void pause();

    AudioSource* Source() const { return audSource; }
    const std::vector<AudioClip*>& Clips() const { return clips; }

private:
    void OnCreate() override;
    /// The engine initialises its banks before their own creation hooks run.
    void FindSource();
    void Play(AudioClip* clip);

    std::vector<AudioClip*> clips;
    Ref<AudioSource> audSource;
    std::vector<AudioClip*> clipsArr;
    int currentClipIndex = 0;
    bool randomClips = true;
    ClipType type = ClipType::UI_EFFECT;
};

/// Plays every sound of the game from the banks among its children, and holds the music and effects switches.
class SoundEngine final : public Singleton<SoundEngine> {
public:
    void Describe(Fields& fields) override;

    static constexpr int nextInPlayList = -1;

    void PlayClip(ClipType type, int index);
    void StopClip(ClipType type);
    void PlayUIClip(UIClipType clip) { PlayClip(ClipType::UI_EFFECT, static_cast<int>(clip)); }
    void PlayPlayerEffect(PlayerEffect clip) { PlayClip(ClipType::PLAYER, static_cast<int>(clip)); }
    void PlayGameEffect(GameplayEffect clip) { PlayClip(ClipType::GAMEPLAY, static_cast<int>(clip)); }
    void PlayWeaponShoot(int index) { PlayClip(ClipType::WEAPON_SHOOT, index); }
    /// The left and the right foot in turn.
    void PlayWalkEffect();
    void StartTattooingSound();
    void StopTattooingSound() { StopClip(ClipType::TATTOOING); }

    void SetSound(bool on) { playingSound = on; }
    bool GetSound() const { return playingSound; }
    bool IsPlayingSound() const { return playingSound; }
    bool ShouldPlaySound() const { return playingSound; }

    void PlayMusic(MusicType type);
    /// Switching on starts the default track.
    void SetMusic(bool on);
    void SwitchMusic() { SetMusic(!playingMusic); }
    void StopMusic() { StopClip(ClipType::MUSIC); }
    void PauseMusic();
    void ResumeMusic();
    bool GetMusic() const { return playingMusic; }
    bool ShouldPlayingMusic() const { return playingMusic; }
    bool HasMusicPlaying() const;
    bool IsMusicStopped() const { return !HasMusicPlaying(); }

    /// Null when the scene has no such bank.
    SoundBank* GetBank(ClipType type) const;

private:
    void OnInstanceCreated() override;

    std::vector<Ref<SoundBank>> soundBanks;  // every bank among the children, in scene order
    std::map<ClipType, Ref<SoundBank>> soundBanksDict;
    bool playingSound = true;
    bool playingMusic = true;
    int step = 0;
};

}  // namespace ink
