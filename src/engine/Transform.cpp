#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/WorldInternals.h"

namespace engine {
namespace {

// Euler angles apply z, then x, then y, as the engine the game targets does.
Quaternion FromEuler(const Vector3& deg) {
  Vector3 r = glm::radians(deg);
  return glm::angleAxis(r.y, Vector3(0, 1, 0)) * glm::angleAxis(r.x, Vector3(1, 0, 0)) *
         glm::angleAxis(r.z, Vector3(0, 0, 1));
}

float Wrap360(float deg) {
  float d = std::fmod(deg, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 359.9999f) d = 0;
  return d;
}

Vector3 ToEuler(const Quaternion& q) {
  float y, x, z;
  glm::extractEulerAngleYXZ(glm::mat4_cast(q), y, x, z);
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

// A column of a * b, the very operations glm's product does for it.
glm::vec4 ProductColumn(const Matrix4& a, const glm::vec4& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
}

// Whether translate(p) * mat4_cast(q) * scale(s) has translate's last
// column for its own, float for float: so it has while p is finite and q's
// products stay finite, as the other columns then add only zeros to it, and
// translate leaves no negative zero there.
bool PlainLastColumn(const Vector3& p, const Quaternion& q) {
  constexpr float kLimit = 1e18f;  // its squares stay finite; a NaN fails too
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
         std::fabs(q.x) <= kLimit && std::fabs(q.y) <= kLimit && std::fabs(q.z) <= kLimit &&
         std::fabs(q.w) <= kLimit;
}

}  // namespace

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_ || p == this || (p && p->IsChildOf(this))) return;
  GameObject* go = gameObject();
  bool wasActive = go->activeInHierarchy();
  Vector3 pos = position();
  Quaternion rot = rotation();
  Vector3 scale = lossyScale();
  if (parent_) parent_->DetachChild(this);
  parent_ = p;
  MarkStale();
  if (p) {
    p->AppendChild(this);
    // A child lives in its parent's scene.
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      t->gameObject()->scene_ = p->gameObject()->scene_;
      for (Transform* c : t->children()) stack.push_back(c);
    }
  }
  if (worldPositionStays) {
    set_position(pos);
    set_rotation(rot);
    Vector3 ps = p ? p->lossyScale() : Vector3(1, 1, 1);
    set_localScale({ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                    ps.z != 0 ? scale.z / ps.z : scale.z});
  }
  bool nowActive = go->activeInHierarchy();
  if (wasActive != nowActive) {
    if (nowActive)
      WorldInternals::OnActivated(World::Current(), go);
    else
      WorldInternals::OnDeactivated(World::Current(), go);
  }
}

void Transform::DetachChild(Transform* c) {
  const int i = c->siblingIndex_;
  if (i < 0 || i >= static_cast<int>(children_.size()) || children_[i] != c) return;
  children_[i] = nullptr;
  c->siblingIndex_ = -1;
  ++holes_;
}

void Transform::AppendChild(Transform* c) {
  c->siblingIndex_ = static_cast<int>(children_.size());
  children_.push_back(c);
}

void Transform::ReleaseChildren() {
  for (Transform* ch : children_) {
    if (!ch) continue;
    ch->parent_ = nullptr;
    ch->siblingIndex_ = -1;
    ch->MarkStale();
  }
  children_.clear();
  holes_ = 0;
}

void Transform::CloseHoles() const {
  size_t w = 0;
  for (Transform* ch : children_) {
    if (!ch) continue;
    ch->siblingIndex_ = static_cast<int>(w);
    children_[w++] = ch;
  }
  children_.resize(w);
  holes_ = 0;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* c : cur->children())
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    return 0;
  }
  parent_->children();  // closes the holes, which numbers the children again
  return siblingIndex_;
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  parent_->children();
  auto& s = parent_->children_;
  const int from = siblingIndex_;
  s.erase(s.begin() + from);
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  for (int i = std::min(from, index); i <= std::max(from, index); ++i) s[i]->siblingIndex_ = i;
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount());
}

Vector3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }
void Transform::set_localEulerAngles(const Vector3& d) { set_localRotation(FromEuler(d)); }
Vector3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::set_eulerAngles(const Vector3& d) { set_rotation(FromEuler(d)); }
void Transform::Rotate(const Vector3& d) { set_localRotation(localRotation_ * FromEuler(d)); }

// Every descendant of a fresh transform may be fresh; below a stale one all
// are stale already, so the walk stops there.
void Transform::MarkSubtreeStale() {
  stale_ = true;
  for (Transform* c : children_)
    if (c && !c->stale_) c->MarkSubtreeStale();
}

// The same products, in the same order, as composing from the root on each
// read: the cached values are the very floats that gave.
void Transform::Compose() const {
  Matrix4 local = glm::translate(Matrix4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(Matrix4(1), localScale_);
  if (parent_) {
    parent_->Refresh();
    world_ = parent_->world_ * local;
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  stale_ = false;
  inverseStale_ = true;
}

Matrix4 Transform::localToWorldMatrix() const {
  Refresh();
  return world_;
}

Matrix4 Transform::worldToLocalMatrix() const {
  Refresh();
  if (inverseStale_) {
    inverse_ = glm::inverse(world_);
    inverseStale_ = false;
  }
  return inverse_;
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  if (!stale_) return Vector3(world_[3]);
  // A moved transform is mostly read for its position and then moved again
  // (a tween along one axis after another): only the last column of
  // Compose's products is worked out, float for float, and the cache stays
  // stale for a reader of the rest.
  parent_->Refresh();
  const Matrix4 moved = glm::translate(Matrix4(1), localPosition_);
  glm::vec4 local = moved[3];
  if (!PlainLastColumn(localPosition_, localRotation_)) {
    const Matrix4 turned = moved * glm::mat4_cast(localRotation_);
    local = ProductColumn(turned, glm::scale(Matrix4(1), localScale_)[3]);
  }
  return Vector3(ProductColumn(parent_->world_, local));
}

void Transform::set_position(const Vector3& p) {
  set_localPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
  if (!parent_) return localRotation_;
  Refresh();
  return worldRotation_;
}

void Transform::set_rotation(const Quaternion& q) {
  set_localRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  Refresh();
  return worldScale_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  return Vector3(localToWorldMatrix() * glm::vec4(p, 1));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(worldToLocalMatrix() * glm::vec4(p, 1));
}

Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }

}  // namespace engine
