#include <cctype>
#include <set>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/EnumNames.h"
#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "game/core/SoundEngine.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

class SoundTest : public WorldTest {
protected:
    SoundEngine& Engine() {
        return *Instantiate(Load<Template>("templates/core/sound-engine")).GetComponent<SoundEngine>();
    }

    static AudioClip* Clip(const std::string& name) { return &Load<AudioClip>("sounds/" + name); }

    /// The clip that the bank's source holds now, or null when it is silent.
    static const AudioClip* Playing(const SoundEngine& engine, ClipType type) {
        const AudioSource* source = engine.GetBank(type)->Source();
        return source->IsPlaying() ? source->Clip() : nullptr;
    }
};

/// The sound file that content names after a kind and a clip: PUT_ON_SHELF of the player is player-put-on-shelf.
template <class Kind>
std::string FileOf(const char* bank, Kind clip) {
    std::string name(EnumName(clip));
    for (char& letter : name) letter = letter == '_' ? '-' : static_cast<char>(std::tolower(letter));
    return std::string(bank) + "-" + name;
}

template <class Kind>
void ExpectOrder(const SoundEngine& engine, ClipType type, const char* bank, int count) {
    const std::vector<AudioClip*>& clips = engine.GetBank(type)->Clips();
    ASSERT_EQ(clips.size(), size_t(count)) << bank;
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(clips[i], &Load<AudioClip>("sounds/" + FileOf(bank, static_cast<Kind>(i)))) << bank << " " << i;
    }
}

TEST_F(SoundTest, TheGamesBanksHoldTheirClipsInTheOrderThatTheGameAsksForThem) {
    const SoundEngine& engine = Engine();
    ExpectOrder<MusicType>(engine, ClipType::MUSIC, "music", 2);
    ExpectOrder<PlayerEffect>(engine, ClipType::PLAYER, "player", 12);
    ExpectOrder<GameplayEffect>(engine, ClipType::GAMEPLAY, "gameplay", 2);
    ExpectOrder<UIClipType>(engine, ClipType::UI_EFFECT, "ui", 6);
    EXPECT_EQ(engine.GetBank(ClipType::WALK)->Clips(),
              (std::vector<AudioClip*>{Clip("walk-step-1"), Clip("walk-step-2")}));
    EXPECT_EQ(engine.GetBank(ClipType::WEAPON_SHOOT)->Clips(), std::vector<AudioClip*>{Clip("weapon-shoot")});
    EXPECT_EQ(engine.GetBank(ClipType::TATTOOING)->Clips(), std::vector<AudioClip*>{Clip("tattooing")});

    // Every kind is distinct: no clip serves two purposes.
    std::set<const AudioClip*> distinct;
    size_t all = 0;
    for (int type = 0; type <= static_cast<int>(ClipType::TATTOOING); ++type) {
        for (const AudioClip* clip : engine.GetBank(static_cast<ClipType>(type))->Clips()) {
            distinct.insert(clip);
            ++all;
        }
    }
    EXPECT_EQ(distinct.size(), all);
}

TEST_F(SoundTest, EffectsAndMusicObeyTheirSwitchesButStopRegardless) {
    SoundEngine& engine = Engine();
    engine.PlayPlayerEffect(PlayerEffect::SCAN);
    EXPECT_EQ(Playing(engine, ClipType::PLAYER), Clip("player-scan"));

    engine.SetSound(false);
    engine.PlayUIClip(UIClipType::CLICK);
    engine.StartTattooingSound();
    EXPECT_EQ(Playing(engine, ClipType::UI_EFFECT), nullptr);
    EXPECT_EQ(Playing(engine, ClipType::TATTOOING), nullptr);
    engine.StopClip(ClipType::PLAYER);
    EXPECT_EQ(Playing(engine, ClipType::PLAYER), nullptr) << "stopping works with the effects off";

    engine.SetSound(true);
    engine.StartTattooingSound();
    EXPECT_EQ(Playing(engine, ClipType::TATTOOING), Clip("tattooing"));
    engine.StopTattooingSound();
    EXPECT_EQ(Playing(engine, ClipType::TATTOOING), nullptr);

    engine.SetMusic(false);
    engine.PlayMusic(MusicType::DEFAULT);
    EXPECT_TRUE(engine.IsMusicStopped());
    engine.GetBank(ClipType::MUSIC)->setPitch(1.5f);
    engine.SetMusic(true);
    EXPECT_EQ(Playing(engine, ClipType::MUSIC), Clip("music-default"));
    EXPECT_EQ(engine.GetBank(ClipType::MUSIC)->Source()->Pitch(), 1) << "music always plays at its own pitch";
    engine.PlayMusic(MusicType::LEVEL1);
    EXPECT_EQ(Playing(engine, ClipType::MUSIC), Clip("music-level1"));

    engine.PauseMusic();
    EXPECT_FALSE(engine.HasMusicPlaying());
    engine.ResumeMusic();
    EXPECT_EQ(Playing(engine, ClipType::MUSIC), Clip("music-level1")) << "resuming goes on with the same track";
    engine.SwitchMusic();
    EXPECT_FALSE(engine.GetMusic());
    EXPECT_TRUE(engine.IsMusicStopped());
    engine.ResumeMusic();
    EXPECT_TRUE(engine.IsMusicStopped()) << "music that is off does not resume";
}

TEST_F(SoundTest, StepsAlternateBetweenTheTwoFeet) {
    SoundEngine& engine = Engine();
    std::vector<const AudioClip*> heard;
    for (int i = 0; i < 5; ++i) {
        engine.PlayWalkEffect();
        heard.push_back(Playing(engine, ClipType::WALK));
    }
    const AudioClip* left = Clip("walk-step-1");
    const AudioClip* right = Clip("walk-step-2");
    EXPECT_EQ(heard, (std::vector<const AudioClip*>{left, right, left, right, left}));
}

TEST_F(SoundTest, AShuffledBankPlaysEveryClipOnceBeforeAnyRepeats) {
    SceneObject& bankObject = Spawn(R"({ "components": { "AudioSource": {},
        "SoundBank": { "type": "UI_EFFECT", "clips": ["sounds/ui-click", "sounds/ui-wrong", "sounds/ui-completed"] } } })");
    SoundBank& bank = *bankObject.GetComponent<SoundBank>();
    bank.init();
    std::set<std::vector<const AudioClip*>> orders;
    for (int cycle = 0; cycle < 8; ++cycle) {
        std::vector<const AudioClip*> order;
        for (int i = 0; i < 3; ++i) {
            bank.play();
            order.push_back(bank.Source()->Clip());
        }
        EXPECT_EQ(std::set<const AudioClip*>(order.begin(), order.end()).size(), 3u) << "cycle " << cycle;
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 1u) << "each cycle draws a new order";

    bank.play(1);
    EXPECT_EQ(bank.Source()->Clip(), Clip("ui-wrong")) << "a clip by number is in authored order";
}

TEST_F(SoundTest, AMissingClipOrBankIsLoggedAndPlaysNothing) {
    LogCapture log;
    SceneObject& engineObject = Spawn(R"({ "components": { "SoundEngine": {} }, "children": [
        { "name": "Interface", "components": { "AudioSource": {},
          "SoundBank": { "type": "UI_EFFECT", "randomClips": false, "clips": ["sounds/ui-click"] } } } ] })");
    SoundEngine& engine = *engineObject.GetComponent<SoundEngine>();
    engine.PlayUIClip(UIClipType::WRONG);
    engine.PlayPlayerEffect(PlayerEffect::COIN);
    engine.PlayMusic(MusicType::DEFAULT);
    EXPECT_FALSE(engine.GetBank(ClipType::UI_EFFECT)->isPlaying());
    EXPECT_EQ(engine.GetBank(ClipType::PLAYER), nullptr);
    EXPECT_THAT(log.lines, testing::Contains(testing::HasSubstr("has no clip 5")));
    EXPECT_THAT(log.lines, testing::Contains(testing::HasSubstr("No sound bank serves PLAYER")));
    EXPECT_THAT(log.lines, testing::Contains(testing::HasSubstr("No sound bank serves MUSIC")));
}

TEST_F(SoundTest, TheBusiestMomentOfPlayIsHeardWithoutClipping) {
    // The music, the tattoo machine and a sale's scan, wrong key and belt, started in the same instant at the banks'
    // own volumes: the loudest that play can get.
    Audio& audio = world->Install(Audio::Loopback(22050));
    SoundEngine& engine = Engine();
    engine.PlayMusic(MusicType::DEFAULT);
    engine.StartTattooingSound();
    engine.PlayPlayerEffect(PlayerEffect::SCAN);
    engine.PlayUIClip(UIClipType::WRONG);
    engine.PlayGameEffect(GameplayEffect::PUT_ON_CHECKOUT);
    int peak = 0;
    for (const int16_t sample : audio.Render(11025)) peak = std::max(peak, std::abs(int(sample)));
    EXPECT_GT(peak, 8000) << "the mix is heard";
    EXPECT_LT(peak, 32000) << "the mix reaches full scale";
}

}  // namespace
}  // namespace ink
