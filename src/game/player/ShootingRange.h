#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace ink {

class Graphic;
class Label;
class ParticleSystem;
class Picture;
class Template;
class Texture;

/// The kinds of gun of the shooting range.
enum class GunTypes {
    Pistol = 0,
    MachineGun = 1,
    Shotgun = 2,
    Rifle = 3,
    Bow = 4,
    OtherBow = 5,
    Crossbow = 6,
    Shotgun2 = 7,
    Rifle2 = 8,
    Sniper = 9
};

/// Where a gun of one kind sits in the hands, and the point it aims through.
class PlayerGunPivot final : public Component {
public:
    void Describe(Fields& fields) override;

    GunTypes Type() const { return gunType; }
    Transform* AimPoint() const { return aimPoint; }

private:
    GunTypes gunType = GunTypes::Pistol;
    Ref<Transform> aimPoint;
};

/// One gun of the shooting range as its list shows it.
struct GunData {
    GunTypes gunType = GunTypes::Pistol;
    std::string nameKey;  // text key of its name
    const Texture* icon = nullptr;
};

/// A gun's row in the shooting range's list: its name in the player's language and its picture.
class GunElement final : public Component {
public:
    void Describe(Fields& fields) override;

    void Render(const GunData& gun);

private:
    Ref<Label> nameText;
    Ref<Picture> icon;
};

/// Puts a projectile ready in its slot and shows or hides it.
class ProjectileController final : public Component {
public:
    void Describe(Fields& fields) override;

    void SpawnProjectile();
    void DisplayProjectile(bool show);
    SceneObject* Projectile() const { return projectile; }

private:
    Ref<Transform> projectileSlot;
    const Template* projectilePrefab = nullptr;
    Ref<SceneObject> projectile;
};

/// A hit's note on the screen: it pops in with a punch of its scale while its background and text fade in, and fades
/// out on Hide.
class HitInfo final : public Component {
public:
    void Describe(Fields& fields) override;

    void Hide(std::function<void()> onComplete);

private:
    void OnStart() override;

    Ref<Graphic> background;
    Ref<Label> text;
    Vec3 punch{0.2f};
    float duration = 0.3f;  // seconds
    int vibrato = 10;
    float elasticity = 1;
    Ease scaleEase = Ease::OutQuad;
    float scaleDelay = 0;  // seconds
    float startAlpha = 0;
    float targetAlpha = 1;
    float fadeDuration = 0.2f;  // seconds
    Ease fadeEase = Ease::OutQuad;
    float fadeDelay = 0;  // seconds
};

/// A line of the shooting range's scores: two texts.
class ShootingGamePlayerEntry final : public Component {
public:
    void Describe(Fields& fields) override;

    Label* Name() const { return nameText; }
    Label* Score() const { return scoreText; }

private:
    Ref<Label> nameText;
    Ref<Label> scoreText;
};

enum class GymMachineEffectType { Dirty = 0, Broke = 1 };

/// The dirt or the damage shown on a gym machine: its objects and its particle effects, on or off together.
class GymMachineEffect final : public Component {
public:
    void Describe(Fields& fields) override;

    GymMachineEffectType Type() const { return type; }
    void SetEffectActive(bool active);

private:
    GymMachineEffectType type = GymMachineEffectType::Dirty;
    std::vector<Ref<SceneObject>> objects;
    std::vector<Ref<ParticleSystem>> particles;
};

}  // namespace ink
