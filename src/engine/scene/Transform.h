#pragma once

#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace ink {

class SceneObject;

/// A scene object's pose and its place in the tree. Accessors without "Local" speak of world space.
class Transform final : public Trackable {
public:
    SceneObject& object() const { return owner; }

    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalEulerAngles() const { return ToEuler(localRotation); }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vec3 value);
    void SetLocalRotation(Quat value);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalScale(Vec3 value);

    Vec3 Position() const { return Vec3{Matrix()[3]}; }
    Quat Rotation() const { return World().rotation; }
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    /// The product of the scales down the tree, which is exact unless a turned child has an unevenly scaled parent.
    Vec3 Scale() const { return World().scale; }
    const Mat4& Matrix() const { return World().matrix; }
    void SetPosition(Vec3 value);
    void SetRotation(Quat value);
    void SetEulerAngles(Vec3 degrees) { SetRotation(FromEuler(degrees)); }

    Vec3 Right() const { return Rotation() * worldRight; }
    Vec3 Up() const { return Rotation() * worldUp; }
    Vec3 Forward() const { return Rotation() * worldForward; }
    /// Turns the forward axis towards a point; a point at the own position changes nothing.
    void LookAt(Vec3 point);
    /// Turns about the object's own axes.
    void Rotate(Vec3 degrees) { SetLocalRotation(localRotation * FromEuler(degrees)); }

    Vec3 TransformPoint(Vec3 local) const { return Vec3{Matrix() * Vec4{local, 1}}; }
    /// Along an axis of zero scale the result is 0.
    Vec3 InverseTransformPoint(Vec3 point) const;

    Transform* Parent() const { return parent; }
    /// Null makes it a root. It becomes the last child and, unless told otherwise, keeps its world pose.
    void SetParent(Transform* newParent, bool keepWorldPose = true);
    /// In order. Copy the list before re-parenting or creating children while walking it.
    const std::vector<Transform*>& Children() const { return children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    /// True for `ancestor` itself too.
    bool IsChildOf(const Transform& ancestor) const;
    /// The descendant at a path of names such as "Head/Camera", or null.
    Transform* Find(std::string_view path) const;

private:
    friend class SceneObject;
    friend class SceneGraph;

    struct WorldPose {
        Mat4 matrix{1};
        Quat rotation = noRotation;
        Vec3 scale{1};
    };

    explicit Transform(SceneObject& object) : owner(object) {}

    const WorldPose& World() const {
        if (stale) Refresh();
        return world;
    }
    void Refresh() const;
    void Invalidate();
    std::vector<Transform*>& Siblings() const;

    SceneObject& owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vec3 localPosition{0};
    Quat localRotation = noRotation;
    Vec3 localScale{1};
    mutable WorldPose world;
    mutable bool stale = true;  // when set, it is set on every descendant too
};

}  // namespace ink
