#pragma once

namespace ink {

/// Something that keeps its state in the save.
class ISavable {
public:
    /// Puts the state into the save database; `force` also writes the save at once.
    virtual void SaveData(bool force) = 0;

protected:
    virtual ~ISavable() = default;
};

}  // namespace ink
