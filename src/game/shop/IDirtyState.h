#pragma once

namespace ink {

/// The dirty look of a decoration: a part of it that can show dirt and take it away again.
class IDirtyState {
public:
    virtual void MakeDirty(bool anim) = 0;
    virtual void UnDirty(bool anim) = 0;

protected:
    virtual ~IDirtyState() = default;
};

}  // namespace ink
