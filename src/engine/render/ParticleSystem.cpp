/*
 * Simulates particles on the CPU and hands them to the draw list as billboards. Play() and Emit()
 * switch updating on; each Step() then moves and ages the living, removes the dead, emits what the
 * rate and the bursts owe, and switches updating off once nothing is alive. Positions are stored
 * in the space that `space` names, so the bounds, the gravity and the drawing each convert where
 * needed. Draws for single particles come from the system's own seed, which OnCreate() sets.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/content/Fields.h"
#include "engine/image/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace ink {

INK_REGISTER(ParticleSystem);

namespace {

constexpr float pi = std::numbers::pi_v<float>;

/// The value at a share of a life, from values spread evenly over it.
template <class T>
T OverLife(const std::vector<T>& values, float share, T none) {
    if (values.empty()) return none;
    if (values.size() == 1) return values.front();
    // With three values and a share of 0.75, `at` is 1.5: halfway between the second and the
    // third.
    const float at = Clamp01(share) * static_cast<float>(values.size() - 1);
    // Stops one short of the last index, so that a share of 1 blends wholly into the last value
    // instead of reading past it.
    const auto index = std::min(static_cast<size_t>(at), values.size() - 2);
    const float rest = at - static_cast<float>(index);
    return values[index] * (1 - rest) + values[index + 1] * rest;
}

/// A unit vector at most `degrees` away from `axis`, spread evenly over that cap of the sphere.
Vec3 InsideCone(Vec3 axis, float degrees, float u, float v) {
    // Equal steps of the cosine cover equal areas of a sphere; equal steps of the angle would
    // crowd the axis. For 90 degrees and u = 0.5 the cosine is 0.5, which is 60 degrees off the
    // axis.
    const float cosine = 1 - u * (1 - std::cos(glm::radians(std::clamp(degrees, 0.0f, 180.0f))));
    const float sine = std::sqrt(std::max(0.0f, 1 - cosine * cosine));
    const float turn = 2 * pi * v;
    const Vec3 forward = glm::length(axis) > 0 ? glm::normalize(axis) : worldUp;
    // The cross product shrinks to nothing when both vectors are parallel, so a nearly vertical
    // axis is crossed with worldRight.
    const Vec3 side = Normalized(glm::cross(forward, std::abs(forward.y) < 0.99f ? worldUp : worldRight));
    const Vec3 other = glm::cross(forward, side);
    return forward * cosine + (side * std::cos(turn) + other * std::sin(turn)) * sine;
}

}  // namespace

void ParticleSystem::Burst::Describe(Fields& fields) {
    fields("time", time)("count", count);
    if (count < 0) fields.Fail("a burst's count must not be negative");
}

void ParticleSystem::Describe(Fields& fields) {
    FlatRenderer::Describe(fields);
    fields("duration", duration)("loop", loop)("playOnStart", playOnStart)("rate", rate)("bursts", bursts);
    fields("lifetime", lifetime)("speed", speed)("size", size)("spin", spin)("startColor", startColor);
    fields("colorOverLife", colorOverLife)("sizeOverLife", sizeOverLife)("gravity", gravity)("drag", drag);
    fields("space", space)("shape", shape)("radius", radius)("box", box)("center", center);
    fields("direction", direction)("spread", spread)("maxParticles", maxParticles);
    fields("destroyWhenDone", destroyWhenDone);
    const Texture* picture = texture.get();
    fields("texture", picture);
    texture = picture;
    fields.Operation("Play", this, &ParticleSystem::Play)
        .Operation("Stop", this, &ParticleSystem::Stop)
        .Operation("Clear", this, &ParticleSystem::Clear);
    // Step() takes a remainder by the duration, which has no value for 0.
    if (duration <= 0) fields.Fail("\"duration\" must be above 0");
    if (rate < 0) fields.Fail("\"rate\" must not be negative");
    if (lifetime.x < 0 || lifetime.y < lifetime.x) fields.Fail("\"lifetime\" must be [least, most], 0 or more");
    if (maxParticles < 0) fields.Fail("\"maxParticles\" must not be negative");
}

void ParticleSystem::OnCreate() {
    // One draw from the world's sequence, so that particles never disturb the game's own random numbers.
    seed = static_cast<uint64_t>(Random::Range(0, std::numeric_limits<int>::max())) * 0x9E3779B97F4A7C15ull + 1;
    // An idle system costs no updates until Play() or Emit() wakes it.
    SetUpdating(false);
}

void ParticleSystem::OnStart() {
    // A Play() called before the start has already begun a run, which a second one would set back
    // to 0.
    if (playOnStart && !played) Play();
}

void ParticleSystem::Play() {
    emitting = true;
    played = true;
    runTime = 0;
    owed = 0;
    SetUpdating(true);
}

void ParticleSystem::Stop() {
    // Updating stays on, since Step() must still age the remaining particles and notice when the
    // last is gone.
    emitting = false;
}

void ParticleSystem::Clear() {
    particles.clear();
}

void ParticleSystem::Emit(int count) {
    // What exceeds maxParticles is dropped, not made up for later. Emit() leaves `played` alone,
    // so a system that was only ever emitted by hand does not destroy its object.
    for (int i = 0; i < count && ParticleCount() < maxParticles; ++i) Spawn();
    if (count > 0) SetUpdating(true);
}

void ParticleSystem::SetEmitBox(const Bounds& area) {
    shape = Shape::Box;
    center = area.center;
    box = area.Size();
}

Vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return space == Space::World ? particle.position : transform().TransformPoint(particle.position);
}

void ParticleSystem::Update() {
    Step(Time::Delta());
}

void ParticleSystem::Step(float seconds) {
    // The living first, so that a particle is born where its shape puts it.
    Vec3 pull = -worldUp * gravity;
    // Local velocities turn with the object, so the downward pull is turned into its space to stay
    // downward in the world.
    if (space == Space::Local) pull = glm::inverse(transform().Rotation()) * pull;
    // A drag of 2 over 0.1 seconds keeps 0.8 of the velocity. Without the floor at 0, a long step
    // would turn particles back.
    const float keep = std::max(0.0f, 1 - drag * seconds);
    for (Particle& particle : particles) {
        particle.age += seconds;
        particle.velocity = (particle.velocity + pull * seconds) * keep;
        particle.position += particle.velocity * seconds;
        particle.roll += particle.spin * seconds;
    }
    // Done before the emission, so that the dead free their places under maxParticles for the
    // newborn.
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (emitting) {
        const float from = runTime;
        runTime += seconds;
        const auto burstsBetween = [&](float begin, float end) {
            for (const Burst& burst : bursts) {
                // The end is left out, so a burst on the border of two steps belongs to the later
                // one and comes once.
                if (burst.time >= begin && burst.time < end) Emit(burst.count);
            }
        };
        owed += rate * seconds;
        const int due = static_cast<int>(owed);
        // The fraction carries over: at a rate of 10, a step of 0.25 seconds owes 2.5, makes 2 and
        // leaves 0.5 for the next.
        owed -= static_cast<float>(due);
        Emit(due);
        if (runTime < duration) {
            burstsBetween(from, runTime);
        } else if (loop) {
            // The step straddles two runs. With a duration of 1, going from 0.9 by 0.3 fires the
            // bursts from 0.9 to 1, then those from 0 to 0.2.
            burstsBetween(from, duration);
            runTime = std::fmod(runTime, duration);
            burstsBetween(0, runTime);
        } else {
            burstsBetween(from, duration + seconds);  // a burst at the very end still comes
            emitting = false;
        }
    }

    if (!IsAlive()) {
        SetUpdating(false);
        // Clear() during a run does not lead here, because emitting alone counts as alive.
        if (destroyWhenDone && played) ink::Destroy(object());
    }
}

void ParticleSystem::Spawn() {
    Vec3 start = center;
    if (shape == Shape::Sphere) {
        Vec3 point;
        // Points of the cube outside the unit ball are drawn again, which fills the ball evenly.
        // The number of draws from the sequence therefore varies.
        do {
            point = Vec3{Next(), Next(), Next()} * 2.0f - 1.0f;
        } while (glm::dot(point, point) > 1);
        start += point * radius;
    } else if (shape == Shape::Box) {
        // `box` is a full size: a width of 2 places particles up to 1 either side of the centre.
        start += (Vec3{Next(), Next(), Next()} - 0.5f) * box;
    }
    const float u = Next();
    Vec3 velocity = InsideCone(direction, spread, u, Next()) * Between(speed);

    Particle& particle = particles.emplace_back();
    particle.lifetime = Between(lifetime);
    particle.size = Between(size);
    particle.spin = Between(spin);
    particle.roll = Next() * 360;
    particle.color = startColor;
    if (space == Space::World) {
        start = transform().TransformPoint(start);
        // Only rotated, so the object's scale moves the birthplace but does not change the speed.
        velocity = transform().Rotation() * velocity;
    }
    particle.position = start;
    particle.velocity = velocity;
}

float ParticleSystem::Next() {
    // splitmix64: small, fast and the same on every machine.
    uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits are what a float holds exactly, so the result can be 0 but stays below 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

Bounds ParticleSystem::LocalBounds() const {
    if (particles.empty()) return Bounds{center, Vec3{0}};
    float largest = 0;
    Vec3 low{std::numeric_limits<float>::max()};
    Vec3 high{std::numeric_limits<float>::lowest()};
    for (const Particle& particle : particles) {
        const Vec3 at =
            space == Space::World ? transform().InverseTransformPoint(particle.position) : particle.position;
        low = glm::min(low, at);
        high = glm::max(high, at);
        largest = std::max(largest, particle.size * OverLife(sizeOverLife, particle.age / particle.lifetime, 1.0f));
    }
    // Half of the largest present width is added on every side, since a billboard reaches beyond
    // its particle's position.
    return Bounds::FromCorners(low - largest / 2, high + largest / 2);
}

void ParticleSystem::Draw(DrawList& list, const Camera& camera) {
    const Transform& eye = camera.transform();
    const Vec3 eyeAt = eye.Position();
    const Quat facing = eye.Rotation();
    const Vec3 grown = glm::abs(transform().Scale());
    // A billboard has one width, so an uneven scale is averaged: 1, 2 and 3 give 2. World
    // particles ignore the object's scale.
    const float scale = space == Space::Local ? (grown.x + grown.y + grown.z) / 3 : 1;
    const Color tint = GetColor();

    // Far to near, as blending needs.
    std::vector<std::pair<float, const Particle*>> order;
    order.reserve(particles.size());
    for (const Particle& particle : particles) {
        const Vec3 at = WorldPosition(particle);
        // Squared distances sort the same way and need no root.
        order.emplace_back(glm::dot(at - eyeAt, at - eyeAt), &particle);
    }
    std::ranges::sort(order, std::greater{}, &std::pair<float, const Particle*>::first);

    for (const auto& [distance, particle] : order) {
        const float share = particle->age / particle->lifetime;
        const Color color = particle->color * OverLife(colorOverLife, share, colors::white) * tint;
        const float across = particle->size * OverLife(sizeOverLife, share, 1.0f) * scale;
        if (color.a <= 0 || across <= 0) continue;
        list.AddBillboard(WorldPosition(*particle), across, particle->roll, facing, color, texture.get());
    }
}

}  // namespace ink
