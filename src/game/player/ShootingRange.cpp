/*
 * Runs the small display parts of the shooting range and of the gym machines, which share no state
 * with one another. They are driven by calls from outside, except that HitInfo starts its own
 * punch and fade-in and then stays until Hide. References that are left empty are skipped, so a
 * part with only some of its pieces still works.
 */
#include "game/player/ShootingRange.h"

#include "engine/content/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/InterfaceTweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"

namespace ink {

INK_REGISTER(PlayerGunPivot);
INK_REGISTER(GunElement);
INK_REGISTER(ProjectileController);
INK_REGISTER(HitInfo);
INK_REGISTER(ShootingGamePlayerEntry);
INK_REGISTER(GymMachineEffect);

void PlayerGunPivot::Describe(Fields& fields) {
    fields("gunType", gunType)("aimPoint", aimPoint);
}

void GunElement::Describe(Fields& fields) {
    fields("nameText", nameText)("icon", icon);
}

void GunElement::Render(const GunData& gun) {
    if (nameText) nameText->SetKey(gun.nameKey);
    if (icon) icon->SetTexture(gun.icon);
}

void ProjectileController::Describe(Fields& fields) {
    fields.Required("projectileSlot", projectileSlot).Required("projectilePrefab", projectilePrefab);
}

void ProjectileController::SpawnProjectile() {
    if (!projectileSlot || !projectilePrefab) return;
    // DisplayProjectile acts on the projectile made last and does nothing before the first one is
    // made.
    projectile = &Instantiate(*projectilePrefab, projectileSlot.get());
}

void ProjectileController::DisplayProjectile(bool show) {
    if (projectile) projectile->SetActive(show);
}

void HitInfo::Describe(Fields& fields) {
    fields("background", background)("text", text)("punch", punch)("duration", duration)("vibrato", vibrato);
    fields("elasticity", elasticity)("scaleEase", scaleEase)("scaleDelay", scaleDelay)("startAlpha", startAlpha);
    fields("targetAlpha", targetAlpha)("fadeDuration", fadeDuration)("fadeEase", fadeEase)("fadeDelay", fadeDelay);
}

void HitInfo::OnStart() {
    TweenPunchScale(transform(), punch, duration, vibrato, elasticity).SetEase(scaleEase).SetDelay(scaleDelay);
    // The casts give the list a single pointer type, since the two members refer to different
    // classes.
    for (Graphic* graphic : {static_cast<Graphic*>(background.get()), static_cast<Graphic*>(text.get())}) {
        if (!graphic) continue;
        // Set at once rather than by the tween, so that the graphic already has its starting alpha
        // while fadeDelay runs.
        graphic->SetAlpha(startAlpha);
        TweenFade(*graphic, targetAlpha, fadeDuration).SetEase(fadeEase).SetDelay(fadeDelay);
    }
}

// Fades both graphics from the alpha they have now, without the delay that the fade-in uses. Both
// fades start together and take fadeDuration, so the end of the one started last stands for both.
void HitInfo::Hide(std::function<void()> onComplete) {
    Tween last;
    for (Graphic* graphic : {static_cast<Graphic*>(background.get()), static_cast<Graphic*>(text.get())}) {
        if (graphic) last = TweenFade(*graphic, 0, fadeDuration).SetEase(fadeEase);
    }
    // With neither graphic set there is no fade to wait for, so the callback runs before Hide
    // returns.
    if (!last.IsActive()) {
        if (onComplete) onComplete();
        return;
    }
    last.OnComplete(this, [onComplete = std::move(onComplete)] {
        // An empty function may be passed, and calling one would throw.
        if (onComplete) onComplete();
    });
}

void ShootingGamePlayerEntry::Describe(Fields& fields) {
    fields("nameText", nameText)("scoreText", scoreText);
}

void GymMachineEffect::Describe(Fields& fields) {
    fields("type", type)("objects", objects)("particles", particles);
}

// Objects are switched as a whole, while particle systems are only played or stopped.
void GymMachineEffect::SetEffectActive(bool active) {
    for (const Ref<SceneObject>& effectObject : objects) {
        if (effectObject) effectObject->SetActive(active);
    }
    for (const Ref<ParticleSystem>& effect : particles) {
        if (!effect) continue;
        if (active) {
            effect->Play();
        } else {
            effect->Stop();
        }
    }
}

}  // namespace ink
