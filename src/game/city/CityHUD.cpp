#include "game/city/CityHUD.h"

#include "engine/World.h"

namespace game {
namespace {
struct HudSlot {
  engine::Ref<CityHUD> instance;
};
engine::Ref<CityHUD>& Slot() { return engine::World::Current().State<HudSlot>().instance; }
}  // namespace

CityHUD* CityHUD::Instance() { return Slot().get(); }

void CityHUD::Hide() {
  if (hidden) return;
  hidden = true;
}

void CityHUD::Awake() { Slot() = this; }

void CityHUD::OnDestroy() {
  if (Slot().get() == this) Slot().reset();
}

}  // namespace game
