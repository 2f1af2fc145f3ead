/*
 * Shows a gained amount as a label that removes itself. Show makes an instance of the registered
 * template and writes the amount; the template's animation then sends a message at its end, which
 * Awake has bound to Done, and Done destroys the object.
 */
#include "game/ui/XPGainedScript.h"

#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/SceneManager.h"

namespace game {
namespace {

constexpr const char* kRootName = "XPGained";
constexpr const char* kTextName = "Text";
constexpr const char* kStateName = "XPGained";
constexpr int kSortingOrder = 20;

std::shared_ptr<const engine::AnimatorController> Controller() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = kRootName;
  // The event sits at 1.5 s, the very end of the state. It is what triggers Done, so without it
  // the label would stay on screen.
  controller->AddState(kStateName, XPGainedScript::kAnimationSeconds)
      .AddEvent(XPGainedScript::kAnimationSeconds, XPGainedScript::kDoneMessage);
  return controller;
}

}  // namespace

XPGainedScript* XPGainedScript::Show(int32_t amount) {
  engine::Prefab prefab = engine::Resources::Load(kTemplatePath);
  engine::GameObject* obj = prefab ? engine::Instantiate(prefab) : nullptr;
  auto* script = obj ? obj->GetComponent<XPGainedScript>() : nullptr;
  // Also reached when the template loads but carries no XPGainedScript; the instance is then
  // destroyed so that no stray object is left.
  if (!script) {
    engine::Debug::LogError(std::string("Missing template ") + kTemplatePath);
    if (obj) engine::Destroy(obj);
    return nullptr;
  }
  obj->set_name("XPGainedScript (" + std::to_string(amount) + ")");
  script->SetAmount(amount);
  return script;
}

void XPGainedScript::Awake() { Handle(kDoneMessage, &XPGainedScript::Done); }

void XPGainedScript::SetAmount(int32_t amount) {
  if (Text) Text->text = "+" + std::to_string(amount);
}

void XPGainedScript::Done() { engine::Destroy(gameObject()); }

engine::GameObject* XPGainedScript::BuildTemplate() {
  engine::GameObject* root = engine::GameObject::Create(kRootName);
  auto* script = root->AddComponent<XPGainedScript>();
  auto* text =
      engine::GameObject::Create(kTextName, root->transform())->AddComponent<engine::TextLabel>();
  text->sortingOrder = kSortingOrder;
  // Stored in the template so that SetAmount finds the label; with an empty reference it would
  // write nothing.
  script->Text = text;
  root->AddComponent<engine::Animator>()->set_controller(Controller());
  return root;
}

}  // namespace game
