/*
 * Registers the city's HUD, tracks its hidden flag and copies the energy total into its label at
 * the start and every 30th frame.
 */
#include "game/city/CityHUD.h"

#include <string>

#include "engine/InstanceSlot.h"
#include "engine/Time.h"
#include "game/economy/CurrencyManager.h"

namespace game {
namespace {
void Write(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
  // A label that is not set is skipped, as HUD elements may be absent.
  if (label) label->text = text;
}
}  // namespace

CityHUD* CityHUD::Instance() { return engine::InstanceSlot<CityHUD>().get(); }

void CityHUD::Show() {
  if (!hidden) return;
  hidden = false;
}

void CityHUD::Hide() {
  if (hidden) return;
  hidden = true;
}

void CityHUD::RefreshCounters() { Write(EnergyText, std::to_string(CurrencyManager::Energy())); }

void CityHUD::Awake() {
  engine::InstanceSlot<CityHUD>() = this;
  hidden = true;
}

void CityHUD::Start() { RefreshCounters(); }

void CityHUD::Update() {
  // A changed total can therefore show up to 30 frames late.
  if (engine::Time::frameCount() % kCounterFrames == 0) RefreshCounters();
}

void CityHUD::OnDestroy() { engine::ReleaseInstanceSlot(this); }

}  // namespace game
