#pragma once

#include <span>

#include "engine/ui/WidgetPart.h"

namespace ink {

/// Places a widget's children in place of their anchors, and gives it the size that they need.
class Layout : public WidgetPart {
public:
    void Describe(Fields& fields) override;

    /// Places the children that are in the flow.
    virtual void Arrange(Vec2 size) = 0;

protected:
    std::vector<Widget*> Items() const;

    Insets padding;
};

/// Start is left or top. Stretch leaves children of a fixed size centred.
enum class Align { Start, Center, End, Stretch };
enum class Justify { Start, Center, End, SpaceBetween };

/// What rows and columns share. Children that grow divide the room that the others leave; when there is too little,
/// those without a fixed size shrink.
class LineLayout : public Layout {
public:
    void Describe(Fields& fields) override;

protected:
    struct Span {
        float start = 0;
        float length = 0;
    };

    explicit LineLayout(Align defaultAlign) : align(defaultAlign) {}

    float Gaps(size_t count) const;
    /// Places lengths along the line.
    std::vector<Span> Distribute(std::span<Widget* const> items, std::vector<float> lengths, float room,
                                 int axis) const;
    /// Places one length across the line.
    Span Across(const Widget& item, float length, float room, int axis) const;

private:
    float gap = 8;
    Align align;
    Justify justify = Justify::Start;
};

/// Children from left to right.
class Row final : public LineLayout {
public:
    Row() : LineLayout(Align::Center) {}

    float ContentWidth() override;
    float ContentHeight(float width) override;
    void Arrange(Vec2 size) override;

private:
    std::vector<Span> Columns(std::span<Widget* const> items, float width) const;
};

/// Children from top to bottom.
class Column final : public LineLayout {
public:
    Column() : LineLayout(Align::Stretch) {}

    float ContentWidth() override;
    float ContentHeight(float width) override;
    void Arrange(Vec2 size) override;

private:
    Span Horizontal(Widget& item, float width) const;
};

/// Children in equal columns that fill the width, row after row.
class Grid final : public Layout {
public:
    void Describe(Fields& fields) override;

    float ContentWidth() override;
    float ContentHeight(float width) override;
    void Arrange(Vec2 size) override;

private:
    int ColumnCount(float width) const;
    float CellWidth(float width) const;
    std::vector<float> RowHeights(std::span<Widget* const> items, float width) const;

    int columns = 0;    // 0: as many as fit
    Vec2 cell{200, 0};  // the least width, and the height; 0 fits each row to its tallest child
    Vec2 gap{12};
};

}  // namespace ink
