/*
 * Connects a component to its object and the world: switching it on or off, leaving a frame hook's
 * list, and receiving messages by name. Handlers live in a small list per component that Receive
 * searches linearly, while a global counter records each new name added. The type-name helpers
 * serve the warning for a mismatched argument.
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/MessageHandlers.h"
#include "engine/World.h"
#include "engine/WorldInternals.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::tag() const {
  // The tag is returned by reference, so the fallback must outlive the call.
  static const std::string kNone;
  return gameObject_ ? gameObject_->tag() : kNone;
}

void Component::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Once destruction has begun only the flag changes, and the world is not told.
  if (gameObject_ && !internal_.destroyMarked)
    WorldInternals::OnComponentEnabled(World::Current(), this, on);
}

void Component::clear_hook(FrameHook hook) {
  const unsigned bit = HookBit(hook);
  // A default hook may run again after its bit is cleared; the world is asked to drop it only
  // once.
  if (!(hooks_ & bit)) return;
  hooks_ &= ~bit;
  if (World* w = World::CurrentOrNull()) WorldInternals::DropHook(*w, this, hook);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

namespace {
std::atomic<unsigned long> handlersAdded{0};
}  // namespace

unsigned long HandlersAdded() { return handlersAdded.load(std::memory_order_relaxed); }

void Component::AddHandler(const std::string& message, std::function<void(const std::any&)> fn) {
  // One handler per name: registering again replaces the function and leaves the counter alone.
  for (auto& h : handlers_) {
    if (h.name == message) {
      h.fn = std::move(fn);
      return;
    }
  }
  handlers_.push_back({message, std::move(fn)});
  handlersAdded.fetch_add(1, std::memory_order_relaxed);
}

bool Component::HasHandler(const std::string& message) const {
  for (auto& h : handlers_)
    if (h.name == message) return true;
  return false;
}

bool Component::Receive(const std::string& message, const std::any& arg) {
  for (auto& h : handlers_) {
    if (h.name != message) continue;
    // Adding a handler can reallocate the list or replace this very entry, so a copy is run.
    auto fn = h.fn;  // the handler may register more handlers
    World::Current().Guard(this, message.c_str(), [&] { fn(arg); });
    // True means a handler exists, even if it refused the argument with a warning.
    return true;
  }
  return false;
}

std::string message_detail::TypeName(const std::type_info& type) {
  if (type == typeid(std::string)) return "std::string";
  int status = 0;
  // __cxa_demangle allocates with malloc, hence the free deleter. If it fails, the mangled name is
  // used.
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  std::string text = status == 0 && name ? std::string(name.get()) : std::string(type.name());
  // A type of a file's own namespace reads better without it.
  const std::string anonymous = "(anonymous namespace)::";
  for (size_t at; (at = text.find(anonymous)) != std::string::npos;)
    text.erase(at, anonymous.size());
  return text;
}

void Component::RefuseArgument(const std::string& message, const std::type_info& wanted,
                               const std::any& arg) const {
  const std::string got =
      arg.has_value() ? message_detail::TypeName(arg.type()) : std::string("no argument");
  Debug::LogWarning("Message " + message + " to " +
                    (gameObject_ ? gameObject_->name() : std::string("?")) +
                    " is not handled: " + message_detail::TypeName(typeid(*this)) + " takes " +
                    message_detail::TypeName(wanted) + ", not " + got + ".");
}

void Component::SendMessage(const std::string& message, const std::any& arg,
                            SendMessageOptions opts) const {
  if (gameObject_) gameObject_->SendMessage(message, arg, opts);
}

}  // namespace engine
