#include "game/quiz/QuestionController.h"

#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/SceneManager.h"

namespace game {

QuestionController* QuestionController::Instance() {
  auto& slot = engine::InstanceSlot<QuestionController>();
  if (!slot) {
    engine::GameObject* go = engine::Instantiate(engine::Resources::Load(kTemplatePath));
    if (go) go->set_name(kObjectName);
  }
  return slot.get();
}

bool QuestionController::IsShown() {
  auto& slot = engine::InstanceSlot<QuestionController>();
  return slot && slot->Shown;
}

engine::GameObject* QuestionController::BuildTemplate() {
  engine::GameObject* go = engine::GameObject::Create(kObjectName);
  go->AddComponent<QuestionController>();
  return go;
}

void QuestionController::Awake() {
  auto& slot = engine::InstanceSlot<QuestionController>();
  if (slot && slot.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  slot = this;
  engine::DontDestroyOnLoad(gameObject());
}

void QuestionController::Show(bool /*souvenirMode*/, bool /*help*/) {}

}  // namespace game
