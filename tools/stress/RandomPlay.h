#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace ink::playtest {
class Driver;
}

namespace ink::stress {

/// Plays the game at random through the playtest driver, so that every press, drag, key and change of focus takes the
/// path a player's would. Most taps land on a control of the open screens or in the middle of the view, where the
/// thing aimed at is, so that the play gets deep into the screens and the shop; the rest land anywhere. Now and then
/// it walks up to a thing of the shop and aims at it, as a player heading for the computer or the till would.
///
/// The same seed gives the same play.
class RandomPlay {
public:
    RandomPlay(playtest::Driver& driver, uint64_t seed, IVec2 screen);

    /// Plays one random action and gives the frames that it took.
    int Step();
    /// Plays until at least `frames` frames have run; gives the frames run.
    int64_t Play(int64_t frames);

    /// How many actions of each kind were played, for the report.
    std::string Summary() const;

private:
    enum class Kind { Control, Middle, Anywhere, Drag, LongPress, Walk, Speed, Key, Focus, Wait, Approach, Count };

    Kind Choose();
    int TapControl();
    int Tap(Vec2 point);
    int Drag();
    int LongPress();
    int Walk();
    int Speed();
    int Key();
    int Focus();
    int Wait();
    int Approach();
    /// Runs one script line; a line that fails, such as a walk that a wall stops, costs the frames it ran.
    int Line(const std::string& line);

    float Uniform(float low, float high);
    int Below(int count);
    Vec2 AnyPoint();

    playtest::Driver& driver;
    std::mt19937_64 random;
    IVec2 screen;
    std::vector<int64_t> played;
};

}  // namespace ink::stress
