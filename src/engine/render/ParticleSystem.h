#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"

namespace ink {

class Texture;

/// Soft dots that are born, fly and fade: sparkles over a good deal, dust from a box, a cloud of stink over a dirty
/// chair. Each is a billboard that faces the camera.
///
///     "ParticleSystem": { "rate": 0, "bursts": [{ "time": 0, "count": 20 }], "loop": false,
///                         "lifetime": [0.6, 1.0], "speed": [1, 2], "size": 0.08, "gravity": 4,
///                         "startColor": "gold", "colorOverLife": ["white", "#ffffff00"], "destroyWhenDone": true }
///
/// A range such as "lifetime" is [least, most] or one number; each particle draws its value from it. A run of the
/// emitter lasts "duration" seconds and repeats while "loop" is set. "colorOverLife" and "sizeOverLife" are spread
/// evenly over a particle's life and multiply its start values. In "Local" space the particles move with the object;
/// in "World" space they stay where they were born. Particles come from the shape ("Point", "Sphere" of "radius" or
/// "Box" of "box" size, in the object's space) and fly along "direction", spread by up to "spread" degrees. A
/// "texture" (a picture's path) replaces the soft dots.
/// The randomness comes from the world's seed, so a run repeats exactly.
class ParticleSystem final : public FlatRenderer {
public:
    enum class Space { Local, World };
    enum class Shape { Point, Sphere, Box };

    struct Burst {
        float time = 0;  // seconds into each run
        int count = 10;

        void Describe(Fields& fields);
    };

    struct Particle {
        Vec3 position{0};  // in the system's space
        Vec3 velocity{0};  // metres a second
        float age = 0;     // seconds
        float lifetime = 1;
        float size = 0.1f;  // metres across
        float roll = 0;     // degrees
        float spin = 0;     // degrees a second
        Color color;
    };

    void Describe(Fields& fields) override;

    Bounds LocalBounds() const override;
    void Draw(DrawList& list, const Camera& camera) override;

    /// Starts a run from its beginning; living particles fly on.
    void Play();
    /// Ends the emission; living particles fly on to the end of their lives.
    void Stop();
    /// Removes every particle.
    void Clear();
    /// Emits particles at once, playing or not.
    void Emit(int count);
    /// Makes the particles come from a box of the object's space, such as a mesh's bounds.
    void SetEmitBox(const Bounds& box);

    bool IsEmitting() const { return emitting; }
    /// Emitting, or particles left.
    bool IsAlive() const { return emitting || !particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    std::span<const Particle> Particles() const { return particles; }
    /// Of the particle, in the world.
    Vec3 WorldPosition(const Particle& particle) const;

    float duration = 1;  // seconds of one run
    bool loop = true;
    bool playOnStart = true;
    float rate = 10;  // particles a second
    std::vector<Burst> bursts;
    Vec2 lifetime{1};  // seconds
    Vec2 speed{1};     // metres a second
    Vec2 size{0.1f};   // metres
    Vec2 spin{0};      // degrees a second
    Color startColor;  // times the renderer's colour
    std::vector<Color> colorOverLife;
    std::vector<float> sizeOverLife;
    float gravity = 0;  // metres a second squared, downwards; below 0 rises, like smoke
    float drag = 0;     // the share of the speed lost in a second
    Space space = Space::Local;
    Shape shape = Shape::Point;
    float radius = 0.5f;       // of the sphere
    Vec3 box{1};               // size of the box
    Vec3 center{0};            // of the shape
    Vec3 direction = worldUp;  // in the object's space
    float spread = 25;         // degrees
    int maxParticles = 500;
    /// Destroys the object once a run that does not loop has ended and its particles are gone.
    bool destroyWhenDone = false;
    /// Drawn on each particle in place of the soft dot, tinted by its colour.
    Ref<const Texture> texture;

private:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;

    void Step(float seconds);
    void Spawn();
    /// From 0 to 1, from this system's own sequence.
    float Next();
    float Between(Vec2 range) { return range.x + (range.y - range.x) * Next(); }

    std::vector<Particle> particles;
    uint64_t seed = 0;
    float runTime = 0;  // into the present run
    float owed = 0;     // particles due by the rate but not yet made
    bool emitting = false;
    bool played = false;
};

}  // namespace ink
