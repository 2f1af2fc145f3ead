/*
 * Implements an object's active state, its messages, and the world-wide lookups and lifetime
 * functions. Changes that the world must follow, such as activation, attachment and destruction,
 * are passed to WorldInternals. Message handlers may change the scene while they run, so
 * SendMessage and BroadcastMessage first gather their receivers as Ref handles and test each one
 * before use.
 */
#include "engine/GameObject.h"

#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/WorldInternals.h"

namespace engine {

GameObject::GameObject() = default;

// Components are destroyed last to first. The transform is skipped in the loop and freed by the
// final clear.
GameObject::~GameObject() {
  // Components go first, while the transform they may read still exists.
  for (auto it = components_.rbegin(); it != components_.rend(); ++it)
    if (it->get() != transform_) it->reset();
  components_.clear();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
  return WorldInternals::NewObject(World::Current(), name, parent);
}

// True only if this object and every ancestor are switched on; one inactive parent is enough to
// make it false.
bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g;
       g = g->transform_->parent() ? g->transform_->parent()->gameObject() : nullptr)
    if (!g->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  Transform* p = transform_->parent();
  // Under an inactive parent the flag changes but the effective state does not, so the world is
  // not notified.
  bool parentActive = !p || p->gameObject()->activeInHierarchy();
  activeSelf_ = on;
  if (!parentActive || destroyMarked_) return;
  if (on)
    WorldInternals::OnActivated(World::Current(), this);
  else
    WorldInternals::OnDeactivated(World::Current(), this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The owner is set and the component stored before OnAttached runs, so whatever that triggers
  // can already reach the object and find the component on it.
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  WorldInternals::OnAttached(World::Current(), raw);
}

void GameObject::SendMessage(const std::string& message, const std::any& arg,
                             SendMessageOptions opts) {
  bool received = false;
  if (activeInHierarchy()) {
    std::vector<Ref<Component>> targets;
    // Handlers may add or destroy components, which would break a loop over components_ itself. A
    // component added during the send does not get this message.
    for (auto& c : components_) targets.emplace_back(c.get());
    for (auto& c : targets)
      if (c && !c->destroying()) received |= c->Receive(message, arg);
  }
  if (!received && opts == SendMessageOptions::RequireReceiver)
    Debug::LogError("SendMessage " + message + " has no receiver!");
}

void GameObject::BroadcastMessage(const std::string& message, const std::any& arg,
                                  SendMessageOptions opts) {
  std::vector<Ref<GameObject>> objs;
  std::vector<Transform*> stack{transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    // Skipping here also leaves out the whole subtree, as its children are never pushed.
    if (!t->gameObject()->activeInHierarchy()) continue;
    objs.emplace_back(t->gameObject());
    // Pushed in reverse so the first child is popped first: children A and B are visited as A, A's
    // descendants, then B.
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
  bool any = false;
  for (auto& o : objs) {
    if (!o) continue;
    // SendMessage does not report whether anything received the message, so handlers are looked up
    // separately for the error below.
    for (auto& c : o->components_)
      if (c->HasHandler(message)) any = true;
    o->SendMessage(message, arg);
  }
  if (!any && opts == SendMessageOptions::RequireReceiver)
    Debug::LogError("BroadcastMessage " + message + " has no receiver!");
}

void GameObject::SendMessageUpwards(const std::string& message, const std::any& arg,
                                    SendMessageOptions opts) {
  bool any = false;
  // The parent is read after the send, so a handler that reparents the object changes the rest of
  // the walk.
  for (Transform* t = transform_; t; t = t->parent()) {
    for (auto& c : t->gameObject()->components_)
      if (c->HasHandler(message)) any = true;
    t->gameObject()->SendMessage(message, arg);
  }
  if (!any && opts == SendMessageOptions::RequireReceiver)
    Debug::LogError("SendMessageUpwards " + message + " has no receiver!");
}

// A plain name matches an active object at any depth, the first in the world's order.
GameObject* GameObject::Find(const std::string& nameOrPath) {
  auto& objs = World::Current().objects();
  if (nameOrPath.find('/') == std::string::npos) {
    for (auto& o : objs)
      if (!o->destroyMarked_ && o->name() == nameOrPath && o->activeInHierarchy()) return o.get();
    return nullptr;
  }
  // A path: the first name is a root object's ("/A/B" or "A/B").
  std::string path = nameOrPath[0] == '/' ? nameOrPath.substr(1) : nameOrPath;
  size_t slash = path.find('/');
  std::string rootName = path.substr(0, slash);
  std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
  // For "/A/B/C" the root name is "A" and the rest "B/C". If one root named A lacks that path, the
  // search goes on to the next root with the same name.
  for (auto& o : objs) {
    if (o->destroyMarked_ || o->transform_->parent() || o->name() != rootName) continue;
    Transform* t = rest.empty() ? o->transform_ : o->transform_->Find(rest);
    if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  for (auto& o : World::Current().objects())
    if (!o->destroyMarked_ && o->tag_ == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (auto& o : World::Current().objects())
    if (!o->destroyMarked_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

void Destroy(GameObject* obj, double delay) {
  if (obj) WorldInternals::MarkDestroy(World::Current(), obj, delay);
}

void Destroy(Component* c, double delay) {
  if (!c) return;
  if (dynamic_cast<Transform*>(c)) {
    Debug::LogError("Destroying a Transform is not allowed; destroy its GameObject instead.");
    return;
  }
  WorldInternals::MarkDestroy(World::Current(), c, delay);
}

void DestroyImmediate(GameObject* obj) {
  if (obj) WorldInternals::DestroyNow(World::Current(), obj);
}

void DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  if (obj->transform()->parent()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root objects.");
    // A child can't be kept apart from its tree, so its root is kept instead, along with
    // everything under it.
    obj = obj->transform()->root()->gameObject();
  }
  Scene* keep = World::Current().scenes().persistentScene();
  std::vector<Transform*> stack{obj->transform()};
  // Each object holds its own scene pointer, so all descendants must be moved, not just the root.
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject()->scene_ = keep;
    for (Transform* c : t->children()) stack.push_back(c);
  }
}

}  // namespace engine
