#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/ui/BaseUIScreen.h"

namespace ink {

class BrushColorData;
class BrushSizeData;
class Button;
class Label;
class Picture;
class SceneObject;
class Tattoo;

/// One colour button of the painting screen: shows the colour's swatch and, while chosen, its outline.
class TattooingColorElementUI final : public Component {
public:
    void Describe(Fields& fields) override;

    const BrushColorData* BrushColor() const { return brushColor; }
    /// Shows the colour's picture; none for no colour.
    void BrushColor(const BrushColorData* value);
    void OnClick();
    void SetSelectedOutlineActive(bool on);

    /// Called with the element on a click, when set.
    std::function<void(TattooingColorElementUI&)> OnClickEvent;

private:
    void OnStart() override;

    Ref<SceneObject> selectedOutline;
    Ref<Picture> image;
    Ref<Button> button;
    const BrushColorData* brushColor = nullptr;
};

/// One size button of the painting screen, as the colour button is for colours.
class TattooingBrushSizeElementUI final : public Component {
public:
    void Describe(Fields& fields) override;

    const BrushSizeData* BrushSize() const { return brushSize; }
    void BrushSize(const BrushSizeData* value);
    void OnClick();
    void SetSelectedOutlineActive(bool on);

    std::function<void(TattooingBrushSizeElementUI&)> OnClickEvent;

private:
    void OnStart() override;

    Ref<SceneObject> selectedOutline;
    Ref<Picture> image;
    Ref<Button> button;
    const BrushSizeData* brushSize = nullptr;
};

/// The painting screen: the design to copy, the live accuracy, the brush's colours and sizes, and the buttons that
/// hand the tattoo in, start it again and finish it for premium currency. Each showing starts with the first colour
/// and the first size.
class TattooingScreen final : public BaseUIScreen {
public:
    struct Context {
        Ref<ink::Tattoo> Tattoo;
    };

    void Describe(Fields& fields) override;

    void Show() override;
    /// Also forgets the canvas.
    void Hide() override;
    void SetNextButtonInteractable(bool on);
    void SetContext(Tattoo* tattoo);
    void OnResetClick();
    void OnAutocompleteClick();
    /// "Accuracy: 42%", green when it rose since the last time, red when it fell.
    void UpdateAccuracyText();
    /// Reads this score from now on instead of the canvas's: a tattoo finished at once earns it while the finished
    /// design is revealed over paint that never counted it. The next showing reads the canvas again.
    void ShowFinalAccuracy(float score);

    /// The accuracy line for a score, tagged by how it compares with the last one read.
    static std::string AccuracyText(const std::string& label, float score, float last);

    /// The accuracy is read this many frames apart.
    static constexpr int accuracyEveryFrames = 10;

private:
    void Update() override;

    void BindButtons();
    void SelectColor(TattooingColorElementUI& element);
    void SelectSize(TattooingBrushSizeElementUI& element);
    void OnColorClick(TattooingColorElementUI& element);
    void OnSizeClick(TattooingBrushSizeElementUI& element);
    void OnNextClick();
    static void PlayClick();

    Ref<Picture> finalTattooImage;
    Ref<Button> nextButton;
    std::vector<Ref<TattooingColorElementUI>> colorElements;
    std::vector<Ref<TattooingBrushSizeElementUI>> brushSizeElements;
    Ref<Label> accuracyText;
    /// Shows the premium price of finishing at once.
    Ref<Label> autocompletePriceText;
    Context context;
    bool init = false;
    Ref<TattooingColorElementUI> selectedColorElementUI;
    Ref<TattooingBrushSizeElementUI> selectedBrushSizeElementUI;
    std::string accuracyLocalized;
    float lastAccuracy = 0;
    float finalAccuracy = -1;  // below 0 while the canvas's own score is read
};

}  // namespace ink
