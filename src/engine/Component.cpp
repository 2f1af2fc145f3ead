#include "engine/Component.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::tag() const {
  static const std::string kNone;
  return gameObject_ ? gameObject_->tag() : kNone;
}

void Component::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (gameObject_ && !internal_.destroyMarked) World::Current().OnComponentEnabled(this, on);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::AddHandler(const std::string& message, std::function<void(const std::any&)> fn) {
  for (auto& h : handlers_) {
    if (h.name == message) {
      h.fn = std::move(fn);
      return;
    }
  }
  handlers_.push_back({message, std::move(fn)});
}

bool Component::HasHandler(const std::string& message) const {
  for (auto& h : handlers_)
    if (h.name == message) return true;
  return false;
}

bool Component::Receive(const std::string& message, const std::any& arg) {
  for (auto& h : handlers_) {
    if (h.name != message) continue;
    auto fn = h.fn;  // the handler may register more handlers
    World::Current().Guard(this, message.c_str(), [&] { fn(arg); });
    return true;
  }
  return false;
}

void Component::SendMessage(const std::string& message, const std::any& arg,
                            SendMessageOptions opts) const {
  if (gameObject_) gameObject_->SendMessage(message, arg, opts);
}

}  // namespace engine
