#include "game/startup/StartupScript.h"

#include "engine/World.h"

namespace game {
namespace {
struct StartupSlot {
  engine::Ref<StartupScript> instance;
};
engine::Ref<StartupScript>& Slot() { return engine::World::Current().State<StartupSlot>().instance; }
}  // namespace

StartupScript* StartupScript::Instance() { return Slot().get(); }
void StartupScript::CheckRegistration() { StartCoroutine(checkRegistration()); }
engine::Routine StartupScript::checkRegistration() { co_return; }
void StartupScript::GoToRegistration() {}
void StartupScript::goToCurrentScene() {}
void StartupScript::doGoToCurrentScene() {}
engine::Routine StartupScript::goToScene(std::string) { co_return; }
void StartupScript::Awake() { Slot() = this; }
void StartupScript::Start() {}
void StartupScript::OnDestroy() {
  if (Slot().get() == this) Slot().reset();
}
void StartupScript::BuildScene() {}
void StartupScript::BuildAccountRemovedScene() {}

}  // namespace game
