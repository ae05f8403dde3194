#pragma once

#include "engine/scene/Component.h"

namespace ink {

/// A scene component that the rest of the game reaches as `T::Instance`.
template <class T>
class StaticInstance : public Component {
public:
    static inline Ref<T> Instance;

protected:
    void OnCreate() override {
        Instance = static_cast<T*>(this);
        OnInstanceCreated();
    }

    /// The class's own creation work; Instance is already set.
    virtual void OnInstanceCreated() {}
};

/// A manager: while one lives, any other that is created destroys its own scene object.
template <class T>
class Singleton : public StaticInstance<T> {
private:
    void OnCreate() final {
        if (this->Instance) {
            this->SetEnabled(false);
            Destroy(this->object());
        } else {
            StaticInstance<T>::OnCreate();
        }
    }
};

/// A manager that outlives scene loads. The game has one scene, so it only has to leave its parent.
template <class T>
class PersistentSingleton : public Singleton<T> {
protected:
    void OnInstanceCreated() override { this->transform().SetParent(nullptr); }
};

}  // namespace ink
