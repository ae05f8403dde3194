#pragma once

#include "engine/base/Math.h"
#include "engine/content/Content.h"

namespace ink {

class Fields;
class Texture;

/// A piece of skin to tattoo on: its picture and how it lies inside the tattoo canvas. Every tattoo customer
/// carries a list of them.
class TattooBodyPartData final : public Asset {
public:
    void Describe(Fields& fields) override;

    const Texture* Sprite() const { return sprite; }
    Vec3 LocalPosition() const { return localPosition; }
    Vec3 LocalEulerAngles() const { return localEulerAngles; }
    Vec3 LocalScale() const { return localScale; }

private:
    const Texture* sprite = nullptr;
    Vec3 localPosition{0};
    Vec3 localEulerAngles{0};
    Vec3 localScale{1};
};

}  // namespace ink
