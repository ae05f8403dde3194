#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Routine.h"
#include "engine/tween/Tween.h"

namespace ink {

class ChangeCounter;
class ChangeCounterEvent;
class ColorCounter;
class ColorMarker;
class PaintTexture;
class PaintableSprite;
class SpriteRenderer;
class TattooBodyPartData;
class TattooData;
class TattooingClient;
class Template;
class Texture;

/// One picture of the canvas that the brush can paint, with the painting kit's pieces on its object: the paint
/// texture and its mask, the switch that lets the brush reach it, and the counters that measure what was painted.
class PaintableLayer final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Lets the brush reach the picture, or keeps it from it; the paint and the counts stay.
    void SetPaintable(bool on);
    /// Paint lands, and the counters count, only where this mask is at least half opaque.
    void SetMask(const Texture* mask);
    /// The picture that painting starts from, taken over at once.
    void SetCanvas(const Texture* blank);

    Ref<ink::PaintableSprite> PaintableSprite;
    Ref<ink::PaintTexture> PaintableSpriteTexture;
    Ref<ink::ChangeCounter> ChangeCounter;
    Ref<ink::ColorCounter> ColorCounter;
    Ref<ink::ChangeCounterEvent> ChangeCounterEvent;
    Ref<ColorMarker> CountedColor;
    Ref<ink::SpriteRenderer> SpriteRenderer;

private:
    void OnCreate() override;
};

/// One tattoo design laid over the skin: the outline to paint along, a picture per colour region that counts how much
/// of it carries its colour, an error picture that counts paint outside the design, the visible paint the player
/// sees (which becomes the picture of the finished tattoo), and the finished design, hidden until it is revealed.
class TattooLayer final : public Component {
public:
    ~TattooLayer() override;
    void Describe(Fields& fields) override;

    /// Loads the design's pictures, without holding a frame, and builds one region layer per colour region.
    Routine Initialize(const TattooData* design);

    /// The mean share of each region that carries its colour, 0 to 1.
    float GetCorrectScore() const;
    /// The share of the area outside the design that was touched, 0 to 1.
    float GetErrorScore() const;
    void SetPaintable(bool on);
    /// Fades the paint and the outline out and the finished design in, over 0.3 s. Append to it freely.
    Sequence RevealFinal();
    /// A picture of the visible paint as it is now, to keep after the canvas is gone.
    std::shared_ptr<const Texture> CreateVisualTexture() const;
    /// Paint has landed on the visible picture.
    bool Activated() const;
    /// A region has reached its painted range.
    void OnCorrectPainted();

    /// Raised once, when every region has reached its range.
    Event<> OnCompleted;

    Ref<ink::SpriteRenderer> outlineLayer;
    Ref<PaintableLayer> errorLayer;
    Ref<Transform> correctLayerContainer;
    const Template* correctLayerPrefab = nullptr;
    Ref<PaintableLayer> visualLayer;
    Ref<ink::SpriteRenderer> finalLayer;
    std::vector<Ref<PaintableLayer>> correctLayers;
    bool completed = false;
    int completedLayersCount = 0;
    /// The finished design: the reference picture of the tattoo.
    const Texture* OriginalSprite = nullptr;

private:
    std::unique_ptr<Texture> blank;       // what every paint picture starts from
    std::unique_ptr<Texture> designArea;  // where the visible paint lands
};

/// The painting canvas of one tattoo: the customer's skin with the design's layers over it. It is made under the
/// close-up camera for each tattoo and destroyed when the tattoo ends; painting is off until SetPaintable(true).
class Tattoo final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Starts drawing the design's pictures on another thread, for a canvas that is likely to be opened soon: a
    /// customer who sits down with a wish. The answer holds once they are drawn.
    static std::function<bool()> Prepare(const TattooData& design);

    /// Dresses the canvas in the customer's body part and prepares every layer for the design. Painting begins only
    /// after it has ended. The design's pictures are drawn on other threads, so no frame waits for them.
    Routine Initialize(const TattooData* design, const TattooingClient* customer);
    /// The same for a body part given directly; null leaves the skin as the template has it.
    Routine Initialize(const TattooData* design, const TattooBodyPartData* bodyPart);

    /// How well the design was painted, 0 to 1: the mean share of the regions in their right colours, less five
    /// times the share of the area outside the design that was touched.
    float GetScore() const;
    void SetPaintable(bool on);
    /// The finished design, a content picture.
    const Texture* GetFinalSprite() const;
    /// Shows the finished design in place of the paint.
    Sequence RevealFinal();
    /// A picture of the visible paint, to keep after the canvas is gone.
    std::shared_ptr<const Texture> GetVisualTexture() const;
    /// Whether anything was painted: a canvas that never was cannot be handed in.
    bool Activated() const;

    const TattooData* Data() const { return tattooData; }

    Ref<ink::SpriteRenderer> bodyRenderer;
    std::vector<Ref<TattooLayer>> layers;
    int layerStep = 0;

private:
    Routine Build(const TattooData* design, const TattooBodyPartData* bodyPart);

    const TattooData* tattooData = nullptr;
};

}  // namespace ink
