#pragma once
// Position, rotation and scale relative to a parent; the parent link also
// forms the object hierarchy. The world values are cached: a change of the
// local values or of the parent marks the transform and its descendants
// stale (the mark stops at a subtree already stale, so a stale transform's
// descendants are always stale too), and a read composes again only along
// the stale path from the nearest fresh ancestor.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

class Transform : public Component {
 public:
  Transform* parent() const { return parent_; }
  // Keeps the world placement by default, as the engine the game targets does.
  void SetParent(Transform* p, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()) - holes_; }
  Transform* GetChild(int i) const { return children().at(i); }
  const std::vector<Transform*>& children() const {
    if (holes_) CloseHoles();
    return children_;
  }
  // A direct child by name, or a path of names joined by "/".
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform* other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  Vector3 localPosition() const { return localPosition_; }
  void set_localPosition(const Vector3& p) {
    localPosition_ = p;
    MarkStale();
  }
  Quaternion localRotation() const { return localRotation_; }
  void set_localRotation(const Quaternion& q) {
    localRotation_ = q;
    MarkStale();
  }
  Vector3 localScale() const { return localScale_; }
  void set_localScale(const Vector3& s) {
    localScale_ = s;
    MarkStale();
  }
  // Euler angles in degrees.
  Vector3 localEulerAngles() const;
  void set_localEulerAngles(const Vector3& degrees);

  Vector3 position() const;
  void set_position(const Vector3& p);
  Quaternion rotation() const;
  void set_rotation(const Quaternion& q);
  Vector3 eulerAngles() const;
  void set_eulerAngles(const Vector3& degrees);
  Vector3 lossyScale() const;

  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;

  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  void Translate(const Vector3& d) { set_localPosition(localPosition_ + d); }
  void Rotate(const Vector3& eulerDegrees);

  // The hierarchy is maintained by GameObject; these are its hooks.
  void DetachChild(Transform* c);
  void AppendChild(Transform* c);
  // Every child becomes a root.
  void ReleaseChildren();

 private:
  friend class GameObject;
  friend class World;
  // After any change of the local values or of parent_ (World links and
  // unlinks parent_ directly, and must call it too).
  void MarkStale() {
    if (!stale_) MarkSubtreeStale();
  }
  void MarkSubtreeStale();
  // Brings the cached world values up to date (the parent's first).
  void Refresh() const {
    if (stale_) Compose();
  }
  void Compose() const;

  // A child that leaves only clears its entry (found by its index), so
  // siblings leaving one by one cost the same each; the next reader of the
  // list closes the holes, keeping the order.
  void CloseHoles() const;

  Transform* parent_ = nullptr;
  mutable std::vector<Transform*> children_;
  mutable int holes_ = 0;
  mutable int siblingIndex_ = -1;  // in parent_->children_
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  // World values as composed from the root down; valid while !stale_.
  mutable Matrix4 world_{1};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  mutable Vector3 worldScale_{1, 1, 1};
  mutable Matrix4 inverse_{1};  // of world_, made when first asked for
  mutable bool stale_ = true;
  mutable bool inverseStale_ = true;
};

}  // namespace engine
