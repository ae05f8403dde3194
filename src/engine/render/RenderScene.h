#pragma once

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/base/Event.h"

namespace ink {

class Camera;
class ContactShadow;
class DrawList;
class FlatRenderer;
class Interior;
class Lamp;
class Light;
class MeshRenderer;
class Occluder;
class Outline;
class Volume;

/// The service that lists what there is to draw. It does no work of its own in a frame.
class RenderScene final : public Trackable {
public:
    /// Raised for each picture, after the cameras, to collect the interface.
    Event<DrawList&> DrawingScreen;

    /// 0 draws the world at a lower resolution and without anti-aliasing; 1 is full quality.
    int qualityLevel = 1;

    /// Changes whenever static scenery does.
    uint32_t sceneryRevision = 0;

    /// The enabled components of one kind, oldest first.
    template <class T>
    const std::vector<T*>& All() const {
        return std::get<std::vector<T*>>(lists);
    }

    template <class T>
    void Add(T* component) {
        std::get<std::vector<T*>>(lists).push_back(component);
    }

    template <class T>
    void Remove(T* component) {
        auto& list = std::get<std::vector<T*>>(lists);
        const auto found = std::find(list.rbegin(), list.rend(), component);
        if (found != list.rend()) list.erase(std::next(found).base());
    }

private:
    template <class... Kinds>
    using Lists = std::tuple<std::vector<Kinds*>...>;

    Lists<Camera, ContactShadow, FlatRenderer, Interior, Lamp, Light, MeshRenderer, Occluder, Outline, Volume> lists;
};

}  // namespace ink
