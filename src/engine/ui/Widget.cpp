/*
 * Lays out the rectangles of a canvas's objects and maps them to the screen. Layout is lazy:
 * Invalidate clears the cached measures and the arranged flag from a widget up to its root, and
 * the next question about size, children or state runs EnsurePlaced, which arranges from the root
 * down. Arrange gives each child a place through the parent's layout or the child's anchor, with
 * PreferredWidth and PreferredHeight as the measures. State then chains the placed widgets from
 * the root down, each adding its transform and the effects of its parts.
 */
#include "engine/ui/Widget.h"

#include "engine/content/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/WidgetPart.h"

namespace ink {

INK_REGISTER(Widget);

namespace {

bool StretchesX(Anchor anchor) {
    return anchor == Anchor::Fill || anchor == Anchor::TopEdge || anchor == Anchor::BottomEdge;
}

bool StretchesY(Anchor anchor) {
    return anchor == Anchor::Fill || anchor == Anchor::LeftEdge || anchor == Anchor::RightEdge;
}

/// -1 at the low side, 0 in the middle, 1 at the high side.
int SideX(Anchor anchor) {
    switch (anchor) {
        case Anchor::Left:
        case Anchor::TopLeft:
        case Anchor::BottomLeft:
        case Anchor::LeftEdge:
            return -1;
        case Anchor::Right:
        case Anchor::TopRight:
        case Anchor::BottomRight:
        case Anchor::RightEdge:
            return 1;
        default:
            return 0;
    }
}

int SideY(Anchor anchor) {
    switch (anchor) {
        case Anchor::Bottom:
        case Anchor::BottomLeft:
        case Anchor::BottomRight:
        case Anchor::BottomEdge:
            return -1;
        case Anchor::Top:
        case Anchor::TopLeft:
        case Anchor::TopRight:
        case Anchor::TopEdge:
            return 1;
        default:
            return 0;
    }
}

// Centred in 10 to 110, a length of 40 starts at (10 + 110 - 40) / 2 = 40. A centred length
// greater than the room sticks out equally at both ends.
float Place(int side, float low, float high, float length) {
    if (side < 0) return low;
    if (side > 0) return high - length;
    return (low + high - length) / 2;
}

}  // namespace

Rect Insets::Shrink(Rect rect) const {
    rect.min += Vec2{left, bottom};
    rect.max -= Vec2{right, top};
    rect.max = glm::max(rect.max, rect.min);
    return rect;
}

void ReadField(const FieldSource& source, Insets& field) {
    if (source.value.IsNumber()) {
        const float all = source.value.AsFloat();
        field = {all, all, all, all};
        return;
    }
    const auto items = source.value.Items();
    if (items.size() == 2) {
        field = {items[0].AsFloat(), items[1].AsFloat(), items[0].AsFloat(), items[1].AsFloat()};
    } else if (items.size() == 4) {
        field = {items[0].AsFloat(), items[1].AsFloat(), items[2].AsFloat(), items[3].AsFloat()};
    } else {
        source.value.Fail("expected one number, [horizontal, vertical] or [left, top, right, bottom]");
    }
}

void ReadField(const FieldSource& source, Ref<Widget>& field) {
    field = nullptr;
    if (!source.value.IsNull()) field = &Widget::Of(source.ResolveObject());
}

Widget& Widget::Of(SceneObject& object) {
    if (Widget* existing = object.GetComponent<Widget>()) return *existing;
    return object.AddComponent<Widget>();
}

void Widget::Describe(Fields& fields) {
    Vec4 shares{area.min, area.max};
    fields("anchor", anchor)("area", shares)("margin", margin)("size", size)("minSize", minSize)("maxSize", maxSize);
    fields("offset", offset)("pivot", pivot)("grow", grow)("floating", floating)("blocksPointer", blocks);
    fields("width", size.x)("height", size.y);
    area = {{shares.x, shares.y}, {shares.z, shares.w}};
}

void Widget::SetAnchor(Anchor value) {
    anchor = value;
    Invalidate();
}

void Widget::SetArea(Rect shares) {
    area = shares;
    Invalidate();
}

void Widget::SetSize(Vec2 value) {
    size = value;
    Invalidate();
}

Vec2 Widget::Size() {
    EnsurePlaced();
    return placedSize;
}

Rect Widget::ScreenRect() {
    return State().ScreenRect();
}

Vec2 Widget::ScreenToLocal(Vec2 pixels) {
    return State().toScreen.Inverse(pixels);
}

void Widget::MoveToScreenPoint(Vec2 pixels) {
    const Vec2 pivotNow = State().toScreen(pivot * placedSize);
    Widget* parent = Parent();
    if (!parent) return;
    const Affine parentToScreen = parent->State().toScreen;
    // Both points go to the parent's space before the difference is taken: under a parent drawn at
    // 2 pixels per dp, a move of 20 pixels becomes 10 dp of offset.
    offset += parentToScreen.Inverse(pixels) - parentToScreen.Inverse(pivotNow);
    Invalidate();
}

// The chain must end in a canvas, and each canvas on the way must be enabled; State then tells
// whether a part hides it or fades it to 0.
bool Widget::IsShown() {
    if (!object().IsActive() || !IsActiveAndEnabled()) return false;
    for (Widget* at = this; at; at = at->Parent()) {
        if (const Canvas* canvas = at->GetComponent<Canvas>(); canvas && !canvas->IsActiveAndEnabled()) return false;
        if (!at->Parent() && !at->GetComponent<Canvas>()) return false;
    }
    const WidgetState state = State();
    return state.visible && state.alpha > 0;
}

// Recurses to the root, which starts from the canvas's state, and applies Enter once per level on
// the way back. The root adds its size and parts but not its transform.
WidgetState Widget::State() {
    EnsurePlaced();
    if (Widget* parent = Parent()) {
        WidgetState state = parent->State();
        Enter(state);
        return state;
    }
    const Canvas* canvas = GetComponent<Canvas>();
    WidgetState state = canvas ? canvas->RootState() : WidgetState{};
    state.size = placedSize;
    for (const Ref<WidgetPart>& part : Parts()) {
        if (part && part->IsActiveAndEnabled()) part->Affect(state);
    }
    return state;
}

// Ends at a root canvas, while a nested one goes on to its parent. Of may add a widget to a parent
// that has none, so the chain has no gaps.
Widget* Widget::Parent() const {
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->IsRoot()) return nullptr;
    Transform* parent = transform().Parent();
    if (!parent || !parent->object().GetComponentInParent<Canvas>()) return nullptr;
    return &Of(parent->object());
}

const std::vector<Ref<Widget>>& Widget::Children() {
    RemoveDead(children);
    if (childrenStale) {
        childrenStale = false;
        children.clear();
        for (Transform* child : std::vector<Transform*>(transform().Children())) {
            if (child->object().IsActiveSelf()) children.emplace_back(&Of(child->object()));
        }
    }
    EnsurePlaced();
    return children;
}

const std::vector<Ref<WidgetPart>>& Widget::Parts() {
    Refresh();
    return parts;
}

// Rebuilds the lists when the number of components differs from the last one seen. Of several
// layouts the first is used.
void Widget::Refresh() {
    const auto& components = object().Components();
    if (componentsSeen == components.size()) return;
    componentsSeen = components.size();
    parts.clear();
    layout = nullptr;
    handlesPointer = false;
    for (const auto& component : components) {
        if (auto* part = dynamic_cast<WidgetPart*>(component.get())) {
            parts.emplace_back(part);
            if (auto* found = dynamic_cast<Layout*>(part); found && !layout) layout = found;
        }
        handlesPointer |= dynamic_cast<PressHandler*>(component.get()) || dynamic_cast<DragHandler*>(component.get());
    }
}

// Goes all the way up because a parent's size can rest on its content, and because EnsurePlaced
// looks only at the root's flag.
void Widget::Invalidate() {
    for (Widget* at = this; at; at = at->Parent()) {
        at->measuredWidth.reset();
        at->measuredHeight.reset();
        at->arranged = false;
    }
}

// The maximum is applied last and wins: with a minimum of 50 and a maximum of 40 the result is 40.
float Widget::Limit(float length, int axis) const {
    length = std::max(length, minSize[axis]);
    if (maxSize[axis] > 0) length = std::min(length, maxSize[axis]);
    return length;
}

// A fixed width beats the content; otherwise the widest enabled part counts. The cache holds the
// width without the margin, which is added at the end.
float Widget::PreferredWidth() {
    if (!measuredWidth) {
        float width = size.x;
        if (width <= 0) {
            for (const Ref<WidgetPart>& part : Parts()) {
                if (part && part->IsActiveAndEnabled()) width = std::max(width, part->ContentWidth());
            }
        }
        measuredWidth = Limit(width, 0);
    }
    return *measuredWidth + margin.left + margin.right;
}

float Widget::PreferredHeight(float outerWidth) {
    const float width = size.x > 0 ? size.x : Limit(outerWidth - margin.left - margin.right, 0);
    // The height is kept for one width only, since content such as wrapped text grows taller when
    // narrower. An outer width of 200 with margins of 10 on both sides is measured at 180.
    if (!measuredHeight || measuredHeight->x != width) {
        float height = size.y;
        if (height <= 0) {
            for (const Ref<WidgetPart>& part : Parts()) {
                if (part && part->IsActiveAndEnabled()) height = std::max(height, part->ContentHeight(width));
            }
        }
        measuredHeight = Vec2{width, Limit(height, 1)};
    }
    return measuredHeight->y + margin.top + margin.bottom;
}

bool Widget::IsInFlow() {
    if (floating) return false;
    for (const Ref<WidgetPart>& part : Parts()) {
        if (part && part->IsActiveAndEnabled() && part->IsBlank()) return false;
    }
    return true;
}

// Fills the slot less the margin as it stands; neither size nor the limits are applied here.
void Widget::PlaceIn(Rect slot) {
    const Rect inner = margin.Shrink(slot);
    placedAt = inner.min + offset;
    Resize(inner.Size());
}

// In a slot 400 wide, an area from 0.5 to 1 gives 200 to 400, and margins of 10 narrow it to 210
// to 390. A widget 100 wide anchored Right then starts at 290. The width comes first because the
// height is measured for it.
void Widget::AnchorIn(Rect slot) {
    Rect region{slot.min + area.min * slot.Size(), slot.min + area.max * slot.Size()};
    region = margin.Shrink(region);
    const Anchor placement = anchor.value_or(size.x > 0 || size.y > 0 ? Anchor::Center : Anchor::Fill);
    Vec2 length = region.Size();
    if (!StretchesX(placement)) length.x = size.x > 0 ? size.x : PreferredWidth() - margin.left - margin.right;
    length.x = Limit(length.x, 0);
    if (!StretchesY(placement)) {
        length.y =
            size.y > 0 ? size.y : PreferredHeight(length.x + margin.left + margin.right) - margin.top - margin.bottom;
    }
    length.y = Limit(length.y, 1);
    placedAt = Vec2{Place(SideX(placement), region.min.x, region.max.x, length.x),
                    Place(SideY(placement), region.min.y, region.max.y, length.y)} +
               offset;
    Resize(length);
}

void Widget::Resize(Vec2 value) {
    // A move alone needs no new arrangement, because children are placed relative to this widget.
    if (value == placedSize) return;
    placedSize = value;
    arranged = false;
}

// Leaves the layout valid: only Enter reads these two, so a transition costs no new arrangement.
void Widget::SetMotion(Vec2 shift, float scale) {
    motionShift = shift;
    motionScale = scale;
}

void Widget::EnsurePlaced() {
    Widget* root = this;
    while (Widget* parent = root->Parent()) root = parent;
    if (root->arranged) return;
    if (root->GetComponent<Canvas>()) {
        const float scale = Canvas::ScreenScale();
        root->placedAt = Vec2{0};
        // The screen's pixels become dp: 1920 pixels at a scale of 2 are 960 dp.
        root->Resize(Vec2(World::Current().ScreenSize()) / scale);
    }
    root->Arrange();
}

void Widget::Arrange() {
    // Set first, because Children calls EnsurePlaced, which would otherwise start this arrangement
    // again from the root.
    arranged = true;
    if (childrenStale) Children();
    RemoveDead(children);
    Refresh();
    const Rect whole{Vec2{0}, placedSize};
    if (layout && layout->IsActiveAndEnabled()) layout->Arrange(placedSize);
    for (const Ref<Widget>& child : children) {
        if (!layout || !layout->IsActiveAndEnabled() || !child->IsInFlow()) child->AnchorIn(whole);
    }
    // Runs after the children have been placed, since a changed size clears their arranged flag.
    for (const Ref<Widget>& child : children) {
        if (!child->arranged) child->Arrange();
    }
}

void Widget::Enter(WidgetState& state) {
    const Vec3 local = transform().LocalPosition();
    const Vec3 scale = transform().LocalScale();
    const float roll = glm::radians(transform().LocalEulerAngles().z);
    const Vec2 around = pivot * placedSize;
    // About the pivot: scale, then roll; then to the place that the layout gave.
    const glm::mat2 turn{std::cos(roll), std::sin(roll), -std::sin(roll), std::cos(roll)};
    const glm::mat2 linear = turn * glm::mat2{scale.x * motionScale, 0, 0, scale.y * motionScale};
    // The last two terms keep the pivot still: with the pivot at 50 and a scale of 2 they add 50 -
    // 100 = -50, and the pivot lands on 100 - 50 = 50 again.
    const Affine toParent{linear, placedAt + motionShift + Vec2{local} + around - linear * around};
    state.toScreen = state.toScreen * toParent;
    state.size = placedSize;
    for (const Ref<WidgetPart>& part : Parts()) {
        if (part && part->IsActiveAndEnabled()) part->Affect(state);
    }
}

bool Widget::BlocksPointer() {
    if (blocks) return *blocks;
    if (handlesPointer) return true;
    for (const Ref<WidgetPart>& part : Parts()) {
        if (part && part->IsActiveAndEnabled() && part->BlocksPointer()) return true;
    }
    return false;
}

// The parent's list of children must be gathered again to take this one in, not merely arranged.
void Widget::OnEnable() {
    childrenStale = true;
    if (Widget* parent = Parent()) {
        parent->childrenStale = true;
        parent->Invalidate();
    }
    Invalidate();
}

void Widget::OnChildrenChanged() {
    childrenStale = true;
    Invalidate();
}

}  // namespace ink
