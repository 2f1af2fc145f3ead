#pragma once
// A scene object: a name, a tag, a layer, an active flag, a Transform and
// its components. Objects are owned by the world; create them with
// GameObject::Create (or a scene or template builder) and end them with
// Destroy, which takes effect at the end of the frame.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class Scene;
class World;

class GameObject : public Object {
 public:
  // Created in the scene being built, else the active scene.
  static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void set_layer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool on);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    raw->hooks_ = Component::HooksOf<T>();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->internal_.destroyMarked)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->internal_.destroyMarked)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_->children())
      if (auto* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
      if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Every handler of that name on this object's components.
  void SendMessage(const std::string& message, const std::any& arg = {},
                   SendMessageOptions opts = SendMessageOptions::DontRequireReceiver);
  // This object and all its active descendants.
  void BroadcastMessage(const std::string& message, const std::any& arg = {},
                        SendMessageOptions opts = SendMessageOptions::DontRequireReceiver);
  // This object and its ancestors.
  void SendMessageUpwards(const std::string& message, const std::any& arg = {},
                          SendMessageOptions opts = SendMessageOptions::DontRequireReceiver);

  // Lookups over the whole world (every loaded scene).
  static GameObject* Find(const std::string& nameOrPath);  // active objects only
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  void Attach(std::unique_ptr<Component> c);

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend void DontDestroyOnLoad(GameObject* obj);
  GameObject();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (Transform* ch : transform_->children())
      ch->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyMarked_ = false;
  int worldIndex_ = -1;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

// The engine's free functions for object lifetime.
void Destroy(GameObject* obj, double delay = 0);
void Destroy(Component* c, double delay = 0);
void DestroyImmediate(GameObject* obj);
void DontDestroyOnLoad(GameObject* obj);

template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace engine
