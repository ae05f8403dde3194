/*
 * Measures containers and places their children. ContentWidth and ContentHeight say what the
 * children need, and Arrange divides a given size and hands out rectangles through PlaceIn. Rows
 * and columns share Distribute for the direction they run in and Across for the other; grids work
 * from a column count and row heights. Measuring and arranging use the same helpers, so a height
 * is asked for at the widths that the children will get. Offsets run from the top while rectangles
 * have y up, so Arrange turns them over.
 */
#include "engine/ui/Layout.h"

#include <numeric>

#include "engine/content/Fields.h"

namespace ink {

INK_REGISTER(Row);
INK_REGISTER(Column);
INK_REGISTER(Grid);

void Layout::Describe(Fields& fields) {
    fields("padding", padding);
}

std::vector<Widget*> Layout::Items() const {
    std::vector<Widget*> items;
    for (const Ref<Widget>& child : widget().Children()) {
        // Children outside the flow are left out here, so they take up neither room nor a gap.
        if (child && child->IsInFlow()) items.push_back(child.get());
    }
    return items;
}

void LineLayout::Describe(Fields& fields) {
    Layout::Describe(fields);
    fields("gap", gap)("align", align)("justify", justify);
}

float LineLayout::Gaps(size_t count) const {
    // Three children with a gap of 8 need 16. The test also keeps an unsigned count of 0 from
    // wrapping around.
    return count > 1 ? gap * float(count - 1) : 0;
}

std::vector<LineLayout::Span> LineLayout::Distribute(std::span<Widget* const> items, std::vector<float> lengths,
                                                     float room, int axis) const {
    // Lengths match items by index, and axis is 0 for widths and 1 for heights.
    const float used = std::accumulate(lengths.begin(), lengths.end(), 0.0f) + Gaps(items.size());
    float extra = room - used;
    float lead = 0, between = gap;
    float growth = 0;
    for (const Widget* item : items) growth += item->Grow();
    if (extra > 0 && growth > 0) {
        // Growing children take the whole surplus, so justify has no effect beside them. In a room
        // of 300, lengths 100 and 50 with a gap of 10 leave 140; growths of 1 and 3 make them 135
        // and 155.
        for (size_t i = 0; i < items.size(); ++i) lengths[i] += extra * items[i]->Grow() / growth;
    } else if (extra < 0) {
        // Those without a fixed size give up room in proportion to their length.
        float flexible = 0;
        for (size_t i = 0; i < items.size(); ++i) flexible += items[i]->HasFixedSize(axis) ? 0 : lengths[i];
        if (flexible > 0) {
            // A fixed 100 and a flexible 150 with a gap of 10 in a room of 200 are 60 over: keep
            // is 0.6, and the 150 becomes 90. At 0 the flexible children are gone, and whatever is
            // still too long runs past the room.
            const float keep = std::max(0.0f, 1 + extra / flexible);
            for (size_t i = 0; i < items.size(); ++i) {
                if (!items[i]->HasFixedSize(axis)) lengths[i] *= keep;
            }
        }
    } else if (extra > 0) {
        switch (justify) {
            case Justify::Start:
                break;
            case Justify::Center:
                lead = extra / 2;
                break;
            case Justify::End:
                lead = extra;
                break;
            case Justify::SpaceBetween:
                // Three children with 60 to spare and a gap of 8 end up 38 apart. A single child
                // stays at the start.
                if (items.size() > 1) between += extra / float(items.size() - 1);
                break;
        }
    }
    std::vector<Span> spans;
    float at = lead;
    for (const float length : lengths) {
        spans.push_back({at, length});
        at += length + between;
    }
    return spans;
}

LineLayout::Span LineLayout::Across(const Widget& item, float length, float room, int axis) const {
    // Start cuts a length to the room, but Center and End keep it, so the start can be negative:
    // 120 centred in 100 starts at -10.
    switch (align) {
        case Align::Start:
            return {0, std::min(length, room)};
        case Align::Center:
            return {(room - length) / 2, length};
        case Align::End:
            return {room - length, length};
        case Align::Stretch:
            if (item.HasFixedSize(axis)) return {(room - length) / 2, length};
            return {0, room};
    }
    return {0, length};
}

// Rows.

std::vector<LineLayout::Span> Row::Columns(std::span<Widget* const> items, float width) const {
    // Used for both measuring and arranging, so that text wraps at the same width in each.
    std::vector<float> lengths;
    for (Widget* item : items) lengths.push_back(item->PreferredWidth());
    return Distribute(items, std::move(lengths), width - padding.left - padding.right, 0);
}

float Row::ContentWidth() {
    const std::vector<Widget*> items = Items();
    float width = padding.left + padding.right + Gaps(items.size());
    for (Widget* item : items) width += item->PreferredWidth();
    return width;
}

float Row::ContentHeight(float width) {
    const std::vector<Widget*> items = Items();
    const std::vector<Span> columns = Columns(items, width);
    float height = 0;
    // The height is asked for at the final column width, since a narrower column may wrap text
    // onto more lines.
    for (size_t i = 0; i < items.size(); ++i) height = std::max(height, items[i]->PreferredHeight(columns[i].length));
    return height + padding.top + padding.bottom;
}

void Row::Arrange(Vec2 size) {
    const std::vector<Widget*> items = Items();
    const std::vector<Span> columns = Columns(items, size.x);
    const float room = size.y - padding.top - padding.bottom;
    for (size_t i = 0; i < items.size(); ++i) {
        const Span across = Across(*items[i], items[i]->PreferredHeight(columns[i].length), room, 1);
        // Across runs from the top; the widget's space from the bottom.
        const float top = size.y - padding.top - across.start;
        // With a height of 100, a top padding of 10, a start of 5 and a length of 20, the child
        // spans y 65 to 85.
        items[i]->PlaceIn({{padding.left + columns[i].start, top - across.length},
                           {padding.left + columns[i].start + columns[i].length, top}});
    }
}

// Columns.

LineLayout::Span Column::Horizontal(Widget& item, float width) const {
    return Across(item, item.PreferredWidth(), width - padding.left - padding.right, 0);
}

float Column::ContentWidth() {
    float width = 0;
    for (Widget* item : Items()) width = std::max(width, item->PreferredWidth());
    return width + padding.left + padding.right;
}

float Column::ContentHeight(float width) {
    const std::vector<Widget*> items = Items();
    float height = padding.top + padding.bottom + Gaps(items.size());
    for (Widget* item : items) height += item->PreferredHeight(Horizontal(*item, width).length);
    return height;
}

void Column::Arrange(Vec2 size) {
    const std::vector<Widget*> items = Items();
    std::vector<Span> across;
    std::vector<float> heights;
    for (Widget* item : items) {
        // Widths are settled before heights, because a child's height depends on its width.
        across.push_back(Horizontal(*item, size.x));
        heights.push_back(item->PreferredHeight(across.back().length));
    }
    const std::vector<Span> rows = Distribute(items, std::move(heights), size.y - padding.top - padding.bottom, 1);
    for (size_t i = 0; i < items.size(); ++i) {
        // In a height of 200 with a top padding of 10, a row at 48 of length 40 has its top at 142
        // and its bottom at 102.
        const float top = size.y - padding.top - rows[i].start;
        items[i]->PlaceIn({{padding.left + across[i].start, top - rows[i].length},
                           {padding.left + across[i].start + across[i].length, top}});
    }
}

// Grids.

void Grid::Describe(Fields& fields) {
    Layout::Describe(fields);
    fields("columns", columns)("cell", cell)("gap", gap);
}

int Grid::ColumnCount(float width) const {
    if (columns > 0) return columns;
    const float room = width - padding.left - padding.right;
    // n cells have n - 1 gaps, so one gap is added to the room before dividing. A room of 650 with
    // cells of 200 and gaps of 12 gives 662 / 212, so 3 columns. A narrower grid still gets one.
    return std::max(1, int((room + gap.x) / (cell.x + gap.x)));
}

float Grid::CellWidth(float width) const {
    const int count = ColumnCount(width);
    // Cells share what the gaps leave, so they can be wider than cell.x: 650 less two gaps of 12
    // makes three cells of about 208.7.
    return std::max(0.0f, (width - padding.left - padding.right - gap.x * float(count - 1)) / float(count));
}

std::vector<float> Grid::RowHeights(std::span<Widget* const> items, float width) const {
    const int count = ColumnCount(width);
    const float cellWidth = CellWidth(width);
    // Rounds up, so 7 children in 3 columns make 3 rows, and no children make none.
    std::vector<float> heights((items.size() + count - 1) / count, cell.y);
    // A set height holds for the rows as it is; otherwise they start at 0 and grow to their
    // tallest child.
    if (cell.y > 0) return heights;
    for (size_t i = 0; i < items.size(); ++i) {
        heights[i / count] = std::max(heights[i / count], items[i]->PreferredHeight(cellWidth));
    }
    return heights;
}

float Grid::ContentWidth() {
    // No width is known here to fit columns into, so an automatic count asks for the width of one.
    const int count = std::max(columns, 1);
    return float(count) * cell.x + gap.x * float(count - 1) + padding.left + padding.right;
}

float Grid::ContentHeight(float width) {
    const std::vector<Widget*> items = Items();
    const std::vector<float> heights = RowHeights(items, width);
    float height = padding.top + padding.bottom;
    for (const float row : heights) height += row;
    return height + (heights.size() > 1 ? gap.y * float(heights.size() - 1) : 0);
}

void Grid::Arrange(Vec2 size) {
    const std::vector<Widget*> items = Items();
    const std::vector<float> heights = RowHeights(items, size.x);
    const int count = ColumnCount(size.x);
    const float cellWidth = CellWidth(size.x);
    float top = size.y - padding.top;
    for (size_t row = 0; row < heights.size(); ++row) {
        for (int column = 0; column < count; ++column) {
            const size_t index = row * count + column;
            // The last row may be partly filled; its children keep the normal cell width.
            if (index >= items.size()) break;
            const float left = padding.left + float(column) * (cellWidth + gap.x);
            items[index]->PlaceIn({{left, top - heights[row]}, {left + cellWidth, top}});
        }
        top -= heights[row] + gap.y;
    }
}

}  // namespace ink
