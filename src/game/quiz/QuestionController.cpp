#include "game/quiz/QuestionController.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

namespace game {
namespace {
struct QuizSlot {
  engine::Ref<QuestionController> instance;
};
engine::Ref<QuestionController>& S() { return engine::World::Current().State<QuizSlot>().instance; }
}  // namespace

QuestionController* QuestionController::Instance() {
  if (!S()) {
    engine::GameObject* go = engine::Instantiate(engine::Resources::Load(kTemplatePath));
    if (go) go->set_name(kObjectName);
  }
  return S().get();
}

bool QuestionController::IsShown() { return S() && S()->Shown; }

engine::GameObject* QuestionController::BuildTemplate() {
  engine::GameObject* go = engine::GameObject::Create(kObjectName);
  go->AddComponent<QuestionController>();
  return go;
}

void QuestionController::Awake() {
  if (S() && S().get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  S() = this;
  engine::DontDestroyOnLoad(gameObject());
}

}  // namespace game
