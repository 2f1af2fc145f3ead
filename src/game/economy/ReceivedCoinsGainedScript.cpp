/*
 * Makes a gain label from a template, fills in its amount and removes it through an event at the
 * end of its animation. Awake ties the event's name to the handler, so the name in the controller
 * and the one in Awake must stay the same.
 */
#include "game/economy/ReceivedCoinsGainedScript.h"

#include <memory>

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "game/economy/ReceivedItemScript.h"

namespace game {
namespace {

using engine::GameObject;

// Built on the first call and shared by the labels after that, hence const.
std::shared_ptr<const engine::AnimatorController> GainedController() {
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "CurrencyGained";
    c->AddState(ReceivedCoinsGainedScript::kStateName, ReceivedCoinsGainedScript::kAnimationSeconds)
        .AddEvent(ReceivedCoinsGainedScript::kAnimationSeconds,
                  ReceivedCoinsGainedScript::kAnimationDone);
    return std::shared_ptr<const engine::AnimatorController>(c);
  }();
  return controller;
}

GameObject* BuildLabel(const char* name) {
  GameObject* root = GameObject::Create(name);
  auto* script = root->AddComponent<ReceivedCoinsGainedScript>();
  root->AddComponent<engine::Animator>()->set_controller(GainedController());
  GameObject* text = GameObject::Create("Text", root->transform());
  script->Text = text->AddComponent<engine::TextLabel>();
  return root;
}

}  // namespace

ReceivedCoinsGainedScript* ReceivedCoinsGainedScript::Show(const std::string& templatePath,
                                                           int64_t amount) {
  engine::Prefab prefab = engine::Resources::Load(templatePath);
  GameObject* obj = prefab ? engine::Instantiate(prefab) : nullptr;
  auto* label = obj ? obj->GetComponent<ReceivedCoinsGainedScript>() : nullptr;
  // Covers a missing template, a failed copy and a copy without the script; in the last case the
  // useless copy is destroyed as well.
  if (!label) {
    engine::Debug::LogError("Missing template " + templatePath);
    if (obj) engine::Destroy(obj);
    return nullptr;
  }
  obj->transform()->set_position(kPosition);
  if (label->Text) label->Text->text = "+" + std::to_string(amount);
  // Activation comes last, so the label never appears with the template's text or place.
  obj->SetActive(true);
  return label;
}

void ReceivedCoinsGainedScript::Awake() {
  Handle(kAnimationDone, &ReceivedCoinsGainedScript::AnimationDone);
}

void ReceivedCoinsGainedScript::AnimationDone() {
  // Show leaves ReceivedItem unset, so a label made there destroys just itself.
  engine::Destroy(ReceivedItem ? ReceivedItem->gameObject() : gameObject());
}

GameObject* ReceivedCoinsGainedScript::BuildCoinsTemplate() { return BuildLabel("CoinsGained"); }

GameObject* ReceivedCoinsGainedScript::BuildTicketsTemplate() {
  return BuildLabel("TicketsGained");
}

}  // namespace game
