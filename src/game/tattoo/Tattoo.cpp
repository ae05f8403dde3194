#include "game/tattoo/Tattoo.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/image/Texture.h"
#include "engine/paint/PaintCounters.h"
#include "engine/paint/PaintTexture.h"
#include "engine/paint/PaintableSprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/tattoo/TattooArt.h"
#include "game/tattoo/TattooBodyPartData.h"
#include "game/tattoo/TattooBrushData.h"
#include "game/tattoo/TattooData.h"
#include "game/tattoo/TattooingClient.h"

namespace ink {

INK_REGISTER(PaintableLayer);
INK_REGISTER(TattooLayer);
INK_REGISTER(Tattoo);

namespace {

/// Each share of the area outside the design that is touched costs this many times that share of the score.
constexpr float errorWeight = 5;
constexpr float revealSeconds = 0.3f;

template <class Layers, class Score>
float Mean(const Layers& layers, Score score) {
    if (layers.empty()) return 0;
    float sum = 0;
    for (const auto& layer : layers) sum += layer ? score(*layer) : 0.0f;
    return sum / static_cast<float>(layers.size());
}

/// Lets paint through everywhere that the error mask keeps it out: the design and its margin.
std::unique_ptr<Texture> Inverted(const Texture& mask) {
    Image inverse(mask.Size());
    const auto from = mask.Pixels().Pixels();
    const auto to = inverse.Pixels();
    for (size_t i = 0; i < from.size(); ++i) {
        to[i] = from[i].a >= 128 ? Pixel{} : Pixel{255, 255, 255, 255};
    }
    return std::make_unique<Texture>(std::move(inverse));
}

/// One picture's pixel laid over another's, both with straight alpha.
Pixel Over(Pixel top, Pixel below) {
    if (top.a == 255 || below.a == 0) return top;
    if (top.a == 0) return below;
    const float a = float(top.a) / 255, b = float(below.a) / 255 * (1 - a);
    const float alpha = a + b;
    const auto mix = [&](uint8_t over, uint8_t under) {
        return uint8_t(std::lround((float(over) * a + float(under) * b) / alpha));
    };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), uint8_t(std::lround(alpha * 255))};
}

}  // namespace

// ---- PaintableLayer

void PaintableLayer::Describe(Fields& fields) {
    fields("PaintableSprite", PaintableSprite)("PaintableSpriteTexture", PaintableSpriteTexture);
    fields("ChangeCounter", ChangeCounter)("ColorCounter", ColorCounter)("ChangeCounterEvent", ChangeCounterEvent);
    fields("CountedColor", CountedColor)("SpriteRenderer", SpriteRenderer);
}

void PaintableLayer::OnCreate() {
    // The kit's pieces sit on this object; content names them only when they live elsewhere.
    if (!PaintableSprite) PaintableSprite = GetComponent<ink::PaintableSprite>();
    if (!PaintableSpriteTexture) PaintableSpriteTexture = GetComponent<ink::PaintTexture>();
    if (!ChangeCounter) ChangeCounter = GetComponent<ink::ChangeCounter>();
    if (!ColorCounter) ColorCounter = GetComponent<ink::ColorCounter>();
    if (!ChangeCounterEvent) ChangeCounterEvent = GetComponent<ink::ChangeCounterEvent>();
    if (!CountedColor) CountedColor = GetComponent<ColorMarker>();
    if (!SpriteRenderer) SpriteRenderer = GetComponent<ink::SpriteRenderer>();
}

void PaintableLayer::SetPaintable(bool on) {
    if (PaintableSprite) PaintableSprite->SetEnabled(on);
}

void PaintableLayer::SetMask(const Texture* mask) {
    if (PaintableSpriteTexture) PaintableSpriteTexture->SetMask(mask);
    // The counters count the whole picture when they meet a new mask: now, rather than at the first stroke.
    if (ChangeCounter) {
        ChangeCounter->SetMask(mask);
        ChangeCounter->Ratio();
    }
    if (ColorCounter) {
        ColorCounter->SetMask(mask);
        if (CountedColor) ColorCounter->Ratio(*CountedColor);
    }
}

void PaintableLayer::SetCanvas(const Texture* blank) {
    if (SpriteRenderer) SpriteRenderer->sprite = blank;
    // Takes the blank picture over now, so that the first stroke finds it ready.
    if (PaintableSpriteTexture) PaintableSpriteTexture->Shown();
}

// ---- TattooLayer

TattooLayer::~TattooLayer() = default;

void TattooLayer::Describe(Fields& fields) {
    fields.Required("outlineLayer", outlineLayer).Required("errorLayer", errorLayer);
    fields.Required("correctLayerContainer", correctLayerContainer).Required("correctLayerPrefab", correctLayerPrefab);
    fields.Required("visualLayer", visualLayer).Required("finalLayer", finalLayer);
}

Routine TattooLayer::Initialize(const TattooData* design) {
    const Ref<TattooLayer> self = this;
    completed = false;
    if (!design) co_return;

    // The masks take a while to derive, so they are drawn on another thread while frames go on.
    co_await Until(Tattoo::Prepare(*design));
    if (!self) co_return;

    const Texture& outline = Load<const Texture>(design->OutlineAsset());
    const Texture& errorMask = Load<const Texture>(design->ErrorMaskAsset());
    OriginalSprite = &Load<const Texture>(design->FinalAsset());
    completedLayersCount = 0;

    // Every paint picture starts clear, at the size of the design's masks so that one stamp covers the same part of
    // each; the visible one takes paint on the design and its margin, the error one only outside them. A picture
    // shown for the first time goes to the graphics card, so they come one a frame.
    blank = std::make_unique<Texture>(Image(errorMask.Size()));
    designArea = Inverted(errorMask);
    visualLayer->SetCanvas(blank.get());
    visualLayer->SetMask(designArea.get());
    co_await NextFrame();
    if (!self) co_return;
    errorLayer->SetCanvas(blank.get());
    errorLayer->SetMask(&errorMask);
    co_await NextFrame();
    if (!self) co_return;
    outlineLayer->sprite = &outline;
    co_await NextFrame();
    if (!self) co_return;

    correctLayers.clear();
    for (const TattooCorrectLayerData& region : design->CorrectLayers()) {
        const Texture& mask = Load<const Texture>(region.SpriteAsset);
        SceneObject& made = Instantiate(*correctLayerPrefab, correctLayerContainer.get());
        made.transform().SetLocalPosition(Vec3{0});
        made.transform().SetLocalRotation(Quat{1, 0, 0, 0});
        made.transform().SetLocalScale(Vec3{1});
        PaintableLayer* layer = made.GetComponent<PaintableLayer>();
        if (!layer) throw ContentError("the region template has no PaintableLayer");
        if (layer->CountedColor && region.Color) layer->CountedColor->color = region.Color->Value();
        layer->SetCanvas(blank.get());
        layer->SetMask(&mask);
        if (layer->ChangeCounterEvent) {
            layer->ChangeCounterEvent->onInsideRange.Subscribe(this, &TattooLayer::OnCorrectPainted);
        }
        correctLayers.emplace_back(layer);
        // One region a frame: each is a picture to take over and count.
        co_await NextFrame();
        if (!self) co_return;
    }

    finalLayer->sprite = OriginalSprite;
    finalLayer->object().SetActive(false);
}

float TattooLayer::GetCorrectScore() const {
    return Mean(correctLayers, [](PaintableLayer& layer) {
        return layer.ColorCounter && layer.CountedColor ? layer.ColorCounter->Ratio(*layer.CountedColor) : 0.0f;
    });
}

float TattooLayer::GetErrorScore() const {
    return errorLayer && errorLayer->ChangeCounter ? errorLayer->ChangeCounter->Ratio() : 0.0f;
}

void TattooLayer::SetPaintable(bool on) {
    if (errorLayer) errorLayer->SetPaintable(on);
    for (const Ref<PaintableLayer>& layer : correctLayers) {
        if (layer) layer->SetPaintable(on);
    }
    if (visualLayer) visualLayer->SetPaintable(on);
}

Sequence TattooLayer::RevealFinal() {
    finalLayer->object().SetActive(true);
    finalLayer->SetColor(colors::white.WithAlpha(0));
    Sequence reveal(*this);
    reveal.Append(TweenFade(*finalLayer, 1, revealSeconds));
    if (visualLayer && visualLayer->SpriteRenderer)
        reveal.Join(TweenFade(*visualLayer->SpriteRenderer, 0, revealSeconds));
    // The stray paint goes with the rest, or it would stand beside the finished design.
    if (errorLayer && errorLayer->SpriteRenderer) reveal.Join(TweenFade(*errorLayer->SpriteRenderer, 0, revealSeconds));
    reveal.Join(TweenFade(*outlineLayer, 0, revealSeconds));
    return reveal;
}

std::shared_ptr<const Texture> TattooLayer::CreateVisualTexture() const {
    if (!visualLayer || !visualLayer->PaintableSpriteTexture) return nullptr;
    std::unique_ptr<Texture> result = visualLayer->PaintableSpriteTexture->CopyTexture();
    // With the outline over the paint, as the player saw it, the picture reads as a tattoo wherever it is shown.
    const Texture* outline = outlineLayer ? outlineLayer->sprite.get() : nullptr;
    if (outline && outline->Size() == result->Size()) {
        const auto lines = outline->Pixels().Pixels();
        const auto paint = result->Edit().Pixels();
        for (size_t i = 0; i < paint.size(); ++i) paint[i] = Over(lines[i], paint[i]);
    }
    return result;
}

bool TattooLayer::Activated() const {
    return visualLayer && visualLayer->PaintableSpriteTexture && visualLayer->PaintableSpriteTexture->IsActivated();
}

void TattooLayer::OnCorrectPainted() {
    ++completedLayersCount;
    if (completedLayersCount >= static_cast<int>(correctLayers.size()) && !completed) {
        completed = true;
        OnCompleted.Raise();
    }
}

// ---- Tattoo

std::function<bool()> Tattoo::Prepare(const TattooData& design) {
    std::vector<std::string> paths{design.OutlineAsset(), design.ErrorMaskAsset(), design.FinalAsset()};
    for (const TattooCorrectLayerData& region : design.CorrectLayers()) paths.push_back(region.SpriteAsset);
    return TattooArt::Prepare(paths);
}

void Tattoo::Describe(Fields& fields) {
    fields.Required("bodyRenderer", bodyRenderer)("layers", layers);
    if (layers.empty()) fields.Fail("layers must hold at least one layer");
}

Routine Tattoo::Initialize(const TattooData* design, const TattooingClient* customer) {
    // Read now: the customer may be gone by the time the pictures are ready.
    return Build(design, customer ? customer->BodyPartData() : nullptr);
}

Routine Tattoo::Initialize(const TattooData* design, const TattooBodyPartData* bodyPart) {
    return Build(design, bodyPart);
}

Routine Tattoo::Build(const TattooData* design, const TattooBodyPartData* bodyPart) {
    const Ref<Tattoo> self = this;
    tattooData = design;
    if (bodyPart) {
        bodyRenderer->sprite = bodyPart->Sprite();
        Transform& pose = bodyRenderer->transform();
        pose.SetLocalPosition(bodyPart->LocalPosition());
        pose.SetLocalEulerAngles(bodyPart->LocalEulerAngles());
        pose.SetLocalScale(bodyPart->LocalScale());
    }
    layerStep = 0;
    for (const Ref<TattooLayer>& layer : std::vector<Ref<TattooLayer>>(layers)) {
        if (!self) co_return;
        if (layer) co_await layer->Initialize(design);
    }
}

float Tattoo::GetScore() const {
    const float correct = Mean(layers, [](TattooLayer& layer) { return layer.GetCorrectScore(); });
    const float error = Mean(layers, [](TattooLayer& layer) { return layer.GetErrorScore(); });
    return std::clamp(correct - errorWeight * error, 0.0f, 1.0f);
}

void Tattoo::SetPaintable(bool on) {
    for (const Ref<TattooLayer>& layer : layers) {
        if (layer) layer->SetPaintable(on);
    }
}

const Texture* Tattoo::GetFinalSprite() const {
    return !layers.empty() && layers.front() ? layers.front()->OriginalSprite : nullptr;
}

Sequence Tattoo::RevealFinal() {
    if (layers.empty() || !layers.front()) return Sequence(*this);
    return layers.front()->RevealFinal();
}

std::shared_ptr<const Texture> Tattoo::GetVisualTexture() const {
    return !layers.empty() && layers.front() ? layers.front()->CreateVisualTexture() : nullptr;
}

bool Tattoo::Activated() const {
    return !layers.empty() && layers.front() && layers.front()->Activated();
}

}  // namespace ink
