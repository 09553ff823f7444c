#include "platform/Transform.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/runtime/World.h"

namespace salon {

Affine Affine::Trs(Vector3 p, Quaternion q, Vector3 s) {
    Quaternion r = q.Normalized();
    float xx = r.x * r.x, yy = r.y * r.y, zz = r.z * r.z;
    float xy = r.x * r.y, xz = r.x * r.z, yz = r.y * r.z;
    float wx = r.w * r.x, wy = r.w * r.y, wz = r.w * r.z;
    float rot[3][3] = {{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
                       {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
                       {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}};
    Affine a;
    float sc[3] = {s.x, s.y, s.z};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) a.m[row][col] = rot[row][col] * sc[col];
    a.t = p;
    return a;
}

Affine Affine::operator*(const Affine& o) const {
    Affine r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    r.t = Point(o.t);
    return r;
}

Vector3 Affine::Point(Vector3 p) const {
    return Direction(p) + t;
}

Vector3 Affine::Direction(Vector3 d) const {
    return {m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z,
            m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z,
            m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z};
}

Affine Affine::Inverse() const {
    Affine r;
    float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    if (std::fabs(det) > 1e-12f) {
        float inv = 1.0f / det;
        r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * inv;
        r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
        r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
        r.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * inv;
        r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
        r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
        r.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * inv;
        r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
        r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
    } else {
        // Singular (usually a depth scale of 0): invert the view-plane block only.
        float d2 = m[0][0] * m[1][1] - m[0][1] * m[1][0];
        float inv = std::fabs(d2) > 1e-12f ? 1.0f / d2 : 0.0f;
        r.m[0][0] = m[1][1] * inv;
        r.m[0][1] = -m[0][1] * inv;
        r.m[1][0] = -m[1][0] * inv;
        r.m[1][1] = m[0][0] * inv;
        r.m[0][2] = r.m[1][2] = r.m[2][0] = r.m[2][1] = r.m[2][2] = 0;
    }
    r.t = -r.Direction(t);
    return r;
}

void Transform::SetLocalPosition(Vector3 p) {
    _localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    _localRotation = q;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    _localScale = s;
    MarkDirty();
}

const Affine& Transform::WorldMatrix() const {
    if (_dirty) {
        Affine local = Affine::Trs(_localPosition, _localRotation, _localScale);
        _world = _parent ? _parent->WorldMatrix() * local : local;
        _dirty = false;
    }
    return _world;
}

Vector3 Transform::Position() const {
    return WorldMatrix().t;
}

void Transform::SetPosition(Vector3 world) {
    if (!_parent) {
        SetLocalPosition(world);
        return;
    }
    const Affine& pw = _parent->WorldMatrix();
    Vector3 local = pw.Inverse().Point(world);
    // A flat parent (depth scale 0) cannot place depth: keep the local depth as it was.
    float det3 = pw.m[2][2];
    if (std::fabs(det3) < 1e-12f && std::fabs(pw.m[2][0]) < 1e-12f &&
        std::fabs(pw.m[2][1]) < 1e-12f)
        local.z = _localPosition.z;
    SetLocalPosition(local);
}

Quaternion Transform::Rotation() const {
    Quaternion q = _localRotation.Normalized();
    for (const Transform* p = _parent; p; p = p->_parent) q = p->_localRotation.Normalized() * q;
    return q;
}

void Transform::SetRotation(Quaternion world) {
    Quaternion parent = _parent ? _parent->Rotation() : Quaternion::Identity();
    SetLocalRotation(parent.Inverse() * world);
}

Vector3 Transform::LossyScale() const {
    // The world matrix seen along the node's own world axes: exact whenever the placement has no
    // shear, also for non-uniform scales under turned parents.
    Affine unturn = Affine::Trs({}, Rotation().Inverse(), {1, 1, 1});
    Affine m = unturn * WorldMatrix();
    return {m.m[0][0], m.m[1][1], m.m[2][2]};
}

void Transform::Translate(Vector3 delta) {
    SetPosition(Position() + Rotation().Rotate(delta));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return WorldMatrix().Inverse().Point(world);
}

namespace {
bool IsFlat(const Affine& m) {
    return std::fabs(m.m[2][0]) < 1e-12f && std::fabs(m.m[2][1]) < 1e-12f &&
           std::fabs(m.m[2][2]) < 1e-12f;
}
}  // namespace

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == _parent) return;
    for (Transform* p = parent; p; p = p->_parent)
        if (p == this) return;  // would make a cycle; ignored

    const Affine world = WorldMatrix();
    const Quaternion worldRot = Rotation();
    const bool wasActive = _owner.ActiveInHierarchy();

    DetachFromParent();
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    MarkDirty();
    // Moving under a shown or hidden parent shows or hides the object: its components hear of it
    // as they would from SetActive.
    if (_owner.ActiveInHierarchy() != wasActive && _owner.ActiveSelf() && _owner.OwnerScene() &&
        !_owner.PendingDestroy())
        if (World* w = World::TryGet()) w->OnHierarchyActiveChanged(_owner);
    if (!keepWorld) return;

    // The new local placement is the old world one seen from the new parent.
    const bool flatParent = parent && IsFlat(parent->WorldMatrix());
    const Affine local = parent ? parent->WorldMatrix().Inverse() * world : world;
    Vector3 position = local.t;
    if (flatParent) position.z = _localPosition.z;  // a flat parent cannot place depth

    Quaternion rotation;
    Vector3 scale;
    if (_localRotation.x == 0 && _localRotation.y == 0) {
        // Turned about the view axis only (the usual case): split the view-plane block into a
        // turn and signed scales, so that a non-uniform scale under a turned or mirrored parent
        // comes out exact. A mirrored result keeps x mirrored.
        Vector2 ax{local.m[0][0], local.m[1][0]}, ay{local.m[0][1], local.m[1][1]};
        float det = ax.x * ay.y - ax.y * ay.x;
        float lenX = ax.Length();
        float angle, sx;
        if (lenX < 1e-9f) {
            angle = std::atan2(-ay.x, ay.y);
            sx = 0;
        } else if (det < 0) {
            angle = std::atan2(-ax.y, -ax.x);
            sx = -lenX;
        } else {
            angle = std::atan2(ax.y, ax.x);
            sx = lenX;
        }
        float sy = -std::sin(angle) * ay.x + std::cos(angle) * ay.y;
        rotation = Quaternion::FromZ(angle * kRad2Deg);
        scale = {sx, sy, flatParent ? _localScale.z : local.m[2][2]};
    } else {
        // Turned in depth too: the parent's turn taken off the world turn, and the scale read
        // along the resulting axes.
        Quaternion parentRot = parent ? parent->Rotation() : Quaternion::Identity();
        rotation = parentRot.Inverse() * worldRot;
        Affine m = Affine::Trs({}, rotation.Inverse(), {1, 1, 1}) * local;
        scale = {m.m[0][0], m.m[1][1], flatParent ? _localScale.z : m.m[2][2]};
    }
    _localPosition = position;
    _localRotation = rotation;
    _localScale = scale;
    MarkDirty();
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& c = _parent->_children;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    _parent = nullptr;
}

void Transform::MarkDirty() {
    _dirty = true;
    ++_version;
    for (Transform* c : _children) c->MarkDirty();
}

uint32_t Transform::WorldVersion() const {
    return _version;
}

}  // namespace salon
