#pragma once
// Components and their hooks. A component lives on one GameObject; the world
// calls its hooks in the order of one frame (see World::Step).
#include <any>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/MessageArgument.h"
#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;

enum class SendMessageOptions { DontRequireReceiver, RequireReceiver };

// The per-frame hooks the world calls from lists of the components that
// override them.
enum class FrameHook : unsigned { Update, LateUpdate, FixedUpdate };
inline constexpr int kFrameHookCount = 3;
constexpr unsigned HookBit(FrameHook hook) { return 1u << static_cast<unsigned>(hook); }
constexpr unsigned kAllFrameHooks =
    HookBit(FrameHook::Update) | HookBit(FrameHook::LateUpdate) | HookBit(FrameHook::FixedUpdate);

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const { return tag() == t; }

  // Hooks. The defaults do nothing. The world calls Update, LateUpdate and
  // FixedUpdate only of components whose type overrides them (AddComponent
  // looks); a default one that runs anyway (a base called on purpose)
  // takes the component off that list.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { clear_hook(FrameHook::FixedUpdate); }
  virtual void Update() { clear_hook(FrameHook::Update); }
  virtual void LateUpdate() { clear_hook(FrameHook::LateUpdate); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Named messages: a component registers its handlers once, usually in its
  // constructor or Awake. A handler without a parameter ignores the
  // argument; one with a parameter gets the argument of its type, or of a
  // number type it holds without loss (see MessageArgument.h), and is not
  // called, with a warning, for anything else.
  template <class C>
  void Handle(const std::string& message, void (C::*fn)()) {
    AddHandler(message, [this, fn](const std::any&) { (static_cast<C*>(this)->*fn)(); });
  }
  template <class C, class A>
  void Handle(const std::string& message, void (C::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    AddHandler(message, [this, fn, message](const std::any& arg) {
      if (const Arg* v = std::any_cast<Arg>(&arg)) {
        (static_cast<C*>(this)->*fn)(*v);
        return;
      }
      if constexpr (message_detail::kNumber<Arg>) {
        Arg converted{};
        if (message_detail::Convert(arg, converted)) {
          (static_cast<C*>(this)->*fn)(converted);
          return;
        }
      }
      RefuseArgument(message, typeid(Arg), arg);
    });
  }
  void AddHandler(const std::string& message, std::function<void(const std::any&)> fn);
  bool HasHandler(const std::string& message) const;
  // Calls this component's handler; false when it has none.
  bool Receive(const std::string& message, const std::any& arg);

  void SendMessage(const std::string& message, const std::any& arg = {},
                   SendMessageOptions opts = SendMessageOptions::DontRequireReceiver) const;

  template <class T>
  T* GetComponent() const;

  // Its Start has run.
  bool started() const { return internal_.started; }
  // Its destruction has begun (its Destroy came due, or its object's): it
  // hears no more messages, pointer events or contacts.
  bool destroying() const { return internal_.destroyMarked; }
  virtual const char* TypeName() const { return typeid(*this).name(); }

 private:
  friend class GameObject;
  friend class World;
  friend class Behaviour;
  // Bookkeeping of the world's.
  struct Internal {
    bool awoken = false;
    bool started = false;
    bool enableCalled = false;  // OnEnable ran and OnDisable has not
    bool pendingStart = false;
    bool destroyMarked = false;
    bool behaviour = false;                    // a Behaviour: it may own routines and invokes
    int slot[kFrameHookCount] = {-1, -1, -1};  // in the world's list of each hook
  };
  Internal& internal() { return internal_; }
  unsigned hooks() const { return hooks_; }
  // The world no longer calls that hook of this component.
  void clear_hook(FrameHook hook);
  // The per-frame hooks that T overrides.
  template <class T>
  static constexpr unsigned HooksOf() {
    unsigned h = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
      h |= HookBit(FrameHook::Update);
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
      h |= HookBit(FrameHook::LateUpdate);
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
      h |= HookBit(FrameHook::FixedUpdate);
    return h;
  }

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  unsigned hooks_ = kAllFrameHooks;
  Internal internal_;
  struct Handler {
    std::string name;
    std::function<void(const std::any&)> fn;
  };
  std::vector<Handler> handlers_;

  void RefuseArgument(const std::string& message, const std::type_info& wanted,
                      const std::any& arg) const;
};

}  // namespace engine
