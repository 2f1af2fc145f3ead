/*
 * Keeps animation controllers by path and builds the stock ones as small state machines. The
 * registry lives in the engine's per-world state, so a controller has to be registered in a world
 * before Load can find it there. The builders only assemble and return a controller; registering
 * it is up to the caller.
 */
#include "game/ui/AnimatorControllers.h"

#include <map>

#include "engine/Debug.h"
#include "engine/WorldState.h"

namespace game {
namespace {

struct Registry {
  std::map<std::string, AnimatorControllers::ControllerPtr, std::less<>> byPath;
};

using Mode = engine::AnimatorCondition::Mode;

}  // namespace

// A second registration under the same path replaces the first for later loads, while holders of
// the old controller keep it alive through their shared pointer.
void AnimatorControllers::Register(const std::string& path, ControllerPtr controller) {
  engine::State<Registry>().byPath[path] = std::move(controller);
}

AnimatorControllers::ControllerPtr AnimatorControllers::Load(const std::string& path) {
  auto& byPath = engine::State<Registry>().byPath;
  if (auto it = byPath.find(path); it != byPath.end()) return it->second;
  engine::Debug::LogWarning("No animation controller at " + path);
  return nullptr;
}

AnimatorControllers::ControllerPtr AnimatorControllers::PressFeedback(const std::string& name) {
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = name;
  // This name must stay equal to AdvancedButton::kMouseIsDown, which is what the button sets.
  c->AddParameter("mouseIsDown", engine::AnimatorParameterType::Bool);
  c->AddParameter("Bounce", engine::AnimatorParameterType::Bool);
  c->AddState("Idle", 1, true);
  c->AddState("Pressed", 0.1, false);
  c->AddState("Bounce", 0.3, false);
  c->AddTransition("Idle", "Pressed").When(Mode::If, "mouseIsDown");
  // "Pressed" is left by this condition alone, so it holds for as long as the flag is set, however
  // short its own length is.
  c->AddTransition("Pressed", "Idle").When(Mode::IfNot, "mouseIsDown");
  c->AddTransition("Idle", "Bounce").When(Mode::If, "Bounce");
  // "Bounce" returns by itself after one full run. Nothing here clears its flag, so a flag left
  // set leads from "Idle" into another bounce.
  c->AddTransition("Bounce", "Idle").ExitTime(1);
  return c;
}

AnimatorControllers::ControllerPtr AnimatorControllers::Sparkle(const std::string& name) {
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = name;
  c->AddState("Sparkle", 0.6, false);
  c->AddState("Done", 1, true);
  // "Done" has no way out, so the sparkle does not repeat by itself.
  c->AddTransition("Sparkle", "Done").ExitTime(1);
  return c;
}

AnimatorControllers::ControllerPtr AnimatorControllers::Banner(const std::string& name,
                                                               const std::string& disappearTrigger,
                                                               const std::string& completedEvent) {
  constexpr double kAppearSeconds = 0.5;
  constexpr double kDisappearSeconds = 0.5;
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = name;
  c->AddParameter(disappearTrigger, engine::AnimatorParameterType::Trigger);
  c->AddState("Appear", kAppearSeconds);
  c->AddState("Shown", 1, true);
  // The event sits at the very end of the state, at 0.5 seconds, so that listeners hear of it once
  // the banner has fully gone.
  c->AddState("Disappear", kDisappearSeconds).AddEvent(kDisappearSeconds, completedEvent);
  c->defaultState = "Appear";
  c->AddTransition("Appear", "Shown").ExitTime(1);
  // Leaves from any state, so a trigger set while the banner is still appearing dismisses it
  // without passing through "Shown".
  c->AddAnyStateTransition("Disappear").When(Mode::If, disappearTrigger);
  return c;
}

}  // namespace game
