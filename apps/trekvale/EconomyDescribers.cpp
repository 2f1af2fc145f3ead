#include "EconomyDescribers.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/ui/ButtonTemplate.h"
#include "game/ui/FastCurrencyReceived.h"

namespace trekvale {
namespace {

using engine::GameObject;

bool Shown(const engine::Ref<engine::TextLabel>& label) {
  return label && label->gameObject()->activeInHierarchy() && !label->text.empty();
}

// A fly-in's target as the player knows it: the HUD button it lands on.
std::string TargetName(GameObject* target) {
  if (!target) return "the middle";
  for (engine::Transform* t = target->transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<game::ButtonTemplate>()) return t->gameObject()->name();
  return target->name();
}

// "Reward: +250 coins fly to Coins", one line a fly-in while its label is up.
std::vector<std::string> FlyInLines() {
  std::vector<std::string> lines;
  for (game::FastCurrencyReceived* fly : engine::FindObjectsOfType<game::FastCurrencyReceived>()) {
    if (!fly->Amount || !fly->Amount->activeInHierarchy()) continue;
    const std::pair<const engine::Ref<engine::TextLabel>*, const char*> kinds[] = {
        {&fly->AmountCoins, "coins"},
        {&fly->AmountTickets, "tickets"},
        {&fly->AmountEnergy, "energy"},
        {&fly->AmountEnergyDecrease, "energy"}};
    for (const auto& [label, kind] : kinds) {
      if (!Shown(*label)) continue;
      const bool lost = label == &fly->AmountEnergyDecrease;
      lines.push_back("Reward: " + (*label)->text + " " + kind +
                      (lost ? " spent" : " fly to " + TargetName(fly->Target.get())));
      break;
    }
  }
  return lines;
}

}  // namespace

void AddEconomyDescribers(TextView& view) { view.AddHeader(FlyInLines); }

}  // namespace trekvale
