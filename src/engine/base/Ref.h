#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ink {

/// Tells whether some Trackable still lives. Cheap to copy and safe to keep for ever.
class Lifetime {
public:
    bool IsAlive() const { return generation != 0 && generations[slot] == generation; }
    friend bool operator==(Lifetime, Lifetime) = default;

private:
    friend class Trackable;

    static inline uint32_t* generations = nullptr;  // by slot
    uint32_t slot = 0;
    uint32_t generation = 0;
};

/// Base of everything that can be the target of a Ref and own subscriptions, routines and tweens.
class Trackable {
public:
    Trackable();
    virtual ~Trackable();
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;

    Lifetime GetLifetime() const { return life; }

protected:
    /// Ends the lifetime ahead of the destructor: every Ref to this reads as null from now on.
    void Expire();

private:
    Lifetime life;
};

[[noreturn]] void ThrowNullRef(const char* where);

/// A weak handle: it reads as null once its target is destroyed, and converts to and from a plain pointer.
/// Keep a Ref in fields and captures; pass plain pointers and references as arguments. T may be incomplete.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <std::derived_from<T> U>
    Ref(U* target) : pointer(target), life(target ? target->GetLifetime() : Lifetime{}) {}
    template <std::derived_from<T> U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return life.IsAlive() ? pointer : nullptr; }
    operator T*() const { return get(); }

    /// Following a null handle is a bug. It abandons the running callback and is reported as a fault (see Guarded).
    T* operator->() const {
        if (!life.IsAlive()) ThrowNullRef(__PRETTY_FUNCTION__);
        return pointer;
    }
    T& operator*() const { return *operator->(); }

private:
    T* pointer = nullptr;
    Lifetime life;
};

template <class T>
Ref(T*) -> Ref<T>;

/// Drops the handles whose targets are gone.
template <class T>
void RemoveDead(std::vector<Ref<T>>& handles) {
    std::erase_if(handles, [](const Ref<T>& handle) { return !handle; });
}

}  // namespace ink
