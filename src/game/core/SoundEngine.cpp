/*
 * Plays sounds from banks of clips, one bank per kind of sound. On creation the engine gathers the
 * banks among its children, initialises them and indexes them by kind. A request then passes the
 * effects or music switch, finds its bank and reaches that bank's audio source. A bank either
 * plays a clip by its fixed index or steps through a play list, which init() must have built
 * first.
 */
#include "game/core/SoundEngine.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/scene/Random.h"

namespace ink {

INK_REGISTER(SoundBank);
INK_REGISTER(SoundEngine);

void SoundBank::Describe(Fields& fields) {
    fields.Required("type", type)("clips", clips)("randomClips", randomClips);
    if (clips.empty()) fields.Fail("a sound bank needs clips");
    for (const AudioClip* clip : clips) {
        if (!clip) fields.Fail("a sound bank's clips must all be given");
    }
}

void SoundBank::OnCreate() {
    FindSource();
}

// Called from both init() and OnCreate(), whichever comes first; a source already found is kept.
void SoundBank::FindSource() {
    if (!audSource) audSource = GetComponent<AudioSource>();
}

void SoundBank::init() {
    FindSource();
    if (!audSource) Log::Error("The sound bank {} has no audio source", object().Name());
    if (randomClips) {
        reinitRandom();
    } else {
        clipsArr = clips;
    }
    currentClipIndex = 0;
}

// Draws without replacement, so each clip lands in the list once. With A, B, C and a first draw of
// 1, B goes in and the next draw is between A and C.
void SoundBank::reinitRandom() {
    std::vector<AudioClip*> pool = clips;
    clipsArr.clear();
    while (!pool.empty()) {
        const int drawn = Random::Range(0, static_cast<int>(pool.size()));
        clipsArr.push_back(pool[drawn]);
        pool.erase(pool.begin() + drawn);
    }
}

// A bank in fixed order only rewinds, since its list is still the copy made by init().
void SoundBank::reinit() {
    if (randomClips) reinitRandom();
    currentClipIndex = 0;
}

void SoundBank::play() {
    if (clipsArr.empty()) return;
    if (currentClipIndex >= static_cast<int>(clipsArr.size())) currentClipIndex = 0;
    Play(clipsArr[currentClipIndex]);
    // The list is renewed right after its last clip starts: with three clips the third call brings
    // the index to 3, and reinit() sets it back to 0. A new random order may begin with the clip
    // just played.
    if (++currentClipIndex >= static_cast<int>(clipsArr.size())) reinit();
}

void SoundBank::play(int index) {
    if (index < 0 || index >= static_cast<int>(clips.size())) {
        Log::Error("The sound bank {} has no clip {}", object().Name(), index);
        return;
    }
    // The index refers to `clips`, so shuffling never changes which clip it means. The play list's
    // position takes the same number, and a later play() goes on from there.
    currentClipIndex = index;
    Play(clips[index]);
}

void SoundBank::Play(AudioClip* clip) {
    if (audSource && clip) audSource->Play(*clip);
}

bool SoundBank::isPlaying() const {
    return audSource && audSource->IsPlaying();
}

void SoundBank::setPitch(float pitch) {
    if (audSource) audSource->SetPitch(pitch);
}

// A paused source continues where it was, an idle one starts, and one already playing is left
// alone.
void SoundBank::resume() {
    if (!audSource) return;
    if (audSource->IsPaused()) {
        audSource->Resume();
    } else if (!audSource->IsPlaying()) {
        audSource->Play();
    }
}

void SoundBank::stop() {
    if (audSource) audSource->Stop();
}

void SoundBank::pause() {
    if (audSource) audSource->Pause();
}

void SoundEngine::Describe(Fields& fields) {
    fields("playingSound", playingSound)("playingMusic", playingMusic);
    fields.Operation("SetMusic", this, &SoundEngine::SetMusic);
    fields.Operation("SetSound", this, &SoundEngine::SetSound);
    fields.Operation("SwitchMusic", this, &SoundEngine::SwitchMusic);
    fields.Operation("PlayUIClip", this, &SoundEngine::PlayUIClip);
}

void SoundEngine::OnInstanceCreated() {
    for (SoundBank* bank : GetComponentsInChildren<SoundBank>(Inactive::Include)) {
        soundBanks.emplace_back(bank);
        bank->init();
        // emplace keeps the first bank of a kind; a second one stays in soundBanks but no request
        // by kind reaches it.
        auto [place, added] = soundBanksDict.emplace(bank->Type(), bank);
        if (!added)
            Log::Error("Two sound banks serve {}: {} is not used", EnumName(bank->Type()), bank->object().Name());
    }
}

SoundBank* SoundEngine::GetBank(ClipType type) const {
    const auto found = soundBanksDict.find(type);
    return found == soundBanksDict.end() ? nullptr : found->second.get();
}

void SoundEngine::PlayClip(ClipType type, int index) {
    // Checked before the lookup, so with effects off a missing bank is not logged either.
    if (!playingSound) return;
    SoundBank* bank = GetBank(type);
    if (!bank) {
        Log::Error("No sound bank serves {}", EnumName(type));
        return;
    }
    if (index == nextInPlayList) {
        bank->play();
    } else {
        bank->play(index);
    }
}

// Ignores the switches, so a sound begun before a switch went off can still be stopped.
void SoundEngine::StopClip(ClipType type) {
    if (SoundBank* bank = GetBank(type)) bank->stop();
}

void SoundEngine::PlayWalkEffect() {
    PlayClip(ClipType::WALK, step);
    // Alternates 0 and 1, even while effects are off.
    step = (step + 1) % 2;
}

void SoundEngine::StartTattooingSound() {
    PlayClip(ClipType::TATTOOING, nextInPlayList);
}

void SoundEngine::PlayMusic(MusicType type) {
    if (!playingMusic) return;
    SoundBank* bank = GetBank(ClipType::MUSIC);
    if (!bank) {
        Log::Error("No sound bank serves {}", EnumName(ClipType::MUSIC));
        return;
    }
    bank->setPitch(1);
    bank->play(static_cast<int>(type));
}

void SoundEngine::SetMusic(bool on) {
    // Must be set before PlayMusic(), which returns at once while the switch is off.
    playingMusic = on;
    if (on) {
        PlayMusic(MusicType::DEFAULT);
    } else {
        StopMusic();
    }
}

void SoundEngine::PauseMusic() {
    if (SoundBank* bank = GetBank(ClipType::MUSIC)) bank->pause();
}

void SoundEngine::ResumeMusic() {
    if (!playingMusic) return;
    if (SoundBank* bank = GetBank(ClipType::MUSIC)) bank->resume();
}

bool SoundEngine::HasMusicPlaying() const {
    const SoundBank* bank = GetBank(ClipType::MUSIC);
    return bank && bank->isPlaying();
}

}  // namespace ink
