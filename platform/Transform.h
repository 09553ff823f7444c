// The placement of a scene object: local position, rotation and scale relative to its parent,
// and the world placement derived from them. Every GameObject owns exactly one Transform; it is
// not a component in the object's list and lives exactly as long as its object.
//
// Depth scales of 0 are common in the game's data: the world matrix is then singular, so world to
// local conversions fall back to the view plane (x and y) and keep depth as it was.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace salon {

class GameObject;

// Affine 3D transform: a 3x3 linear part (columns are the images of the x, y, z axes) and a
// translation.
struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // m[row][col]
    Vector3 t;

    static Affine Trs(Vector3 position, Quaternion rotation, Vector3 scale);
    Affine operator*(const Affine& o) const;
    Vector3 Point(Vector3 p) const;
    Vector3 Direction(Vector3 d) const;
    // The inverse; when the matrix is singular (a depth scale of 0) it inverts the view-plane
    // part and maps depth to 0.
    Affine Inverse() const;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Owner() const { return _owner; }

    Vector3 LocalPosition() const { return _localPosition; }
    Quaternion LocalRotation() const { return _localRotation; }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalPosition(Vector3 p);
    // Stored as given (the layout file writes quaternions that are not normalised); drawing and
    // world rotation use the normalised value.
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 s);

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    // The world scale along the node's own world axes (exact unless the placement is sheared).
    Vector3 LossyScale() const;

    // Moves along the node's own axes (rotation only, not scale).
    void Translate(Vector3 delta);
    Vector3 Up() const { return Rotation().Rotate({0, 1, 0}); }

    Transform* Parent() const { return _parent; }
    // Re-parents this node (null: scene root). With keepWorld the node stays where it is on
    // screen: its local values are recomputed from its world placement.
    void SetParent(Transform* parent, bool keepWorld = true);
    size_t ChildCount() const { return _children.size(); }
    Transform* Child(size_t i) const { return _children[i]; }
    const std::vector<Transform*>& Children() const { return _children; }

    const Affine& WorldMatrix() const;
    Vector3 TransformPoint(Vector3 local) const { return WorldMatrix().Point(local); }
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Increases whenever the world placement of this node may have changed; lets colliders and
    // renderers skip work for nodes that did not move.
    uint32_t WorldVersion() const;

private:
    void MarkDirty();
    void DetachFromParent();

    GameObject& _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale{1, 1, 1};
    mutable Affine _world;
    mutable bool _dirty = true;
    uint32_t _version = 1;
};

}  // namespace salon
