#include "game/city/CityHUD.h"

#include <string>

#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"

namespace game {
namespace {
struct HudSlot {
  engine::Ref<CityHUD> instance;
};
engine::Ref<CityHUD>& Slot() { return engine::World::Current().State<HudSlot>().instance; }

void Write(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
  if (label) label->text = text;
}
}  // namespace

CityHUD* CityHUD::Instance() { return Slot().get(); }

void CityHUD::Show() {
  if (!hidden) return;
  hidden = false;
}

void CityHUD::Hide() {
  if (hidden) return;
  hidden = true;
}

void CityHUD::RefreshCounters() {
  Write(CoinsText, TrekvaleManager::GetPrettyNumber(CurrencyManager::Coins()));
  Write(TicketsText, TrekvaleManager::GetPrettyNumber(CurrencyManager::Tickets()));
  Write(EnergyText, std::to_string(CurrencyManager::Energy()));
}

void CityHUD::Awake() {
  Slot() = this;
  hidden = true;
}

void CityHUD::Start() { RefreshCounters(); }

void CityHUD::Update() {
  if (engine::Time::frameCount() % kCounterFrames == 0) RefreshCounters();
}

void CityHUD::OnDestroy() {
  if (Slot().get() == this) Slot().reset();
}

}  // namespace game
