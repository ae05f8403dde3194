#pragma once

// The small interfaces that interactables and managers implement besides their classes.

#include "game/core/ISavable.h"

namespace ink {

class Transform;

/// Something the player can open and close while holding it, such as a box.
class IOpenable {
public:
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpened() = 0;

protected:
    virtual ~IOpenable() = default;
};

/// Something the trash bin may take.
class ITrashable {
public:
    virtual bool CanBeTrashed() = 0;
    /// Disposes of the object at the bin's point.
    virtual void TrashIt(Transform& trashPoint) = 0;

protected:
    virtual ~ITrashable() = default;
};

/// A post the player can sit at and leave again.
class ILeavable {
public:
    virtual void Leave() = 0;

protected:
    virtual ~ILeavable() = default;
};

}  // namespace ink
