/*
 * Attaches the energy extras to the HUD's existing energy counter: a tap that opens a popup, the
 * refill countdown and the weather symbols. All new objects become children of the counter and so
 * move with it. The function wires the references; the components decide at run time what is
 * visible.
 */
#include "game/economy/EnergyWidgets.h"

#include <memory>

#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/economy/EnergyRefillManager.h"
#include "game/economy/EnergyWeatherSymbols.h"
#include "game/ui/CityHUD.h"
#include "game/ui/OpenPopupButton.h"

namespace game {
namespace {

using engine::GameObject;

constexpr int kSortingOrder = 10;
// The counter's tap area, around its icon and number.
constexpr engine::Vector2 kCounterTapSize{1.6f, 0.7f};
// The countdown under the number; the symbol left of the icon, clear of
// the counter's tap area.
constexpr engine::Vector3 kCountdownAt{0.3f, -0.5f, 0};
// The symbol's box reaches from x -1.25 to -0.85 and the counter's ends at -0.8, so 0.05 stays
// between them when both are centred. Check this gap when changing a size or position.
constexpr engine::Vector3 kSymbolAt{-1.05f, 0, 0};
constexpr engine::Vector2 kSymbolSize{0.4f, 0.4f};

EnergyWeatherSymbol* Symbol(const char* name, engine::Transform* parent, int64_t itemId) {
  GameObject* o = GameObject::Create(name, parent);
  auto* sprite = o->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = std::make_shared<engine::Sprite>(engine::Sprite{name, nullptr});
  sprite->sortingOrder = kSortingOrder;
  o->AddComponent<engine::BoxCollider2D>()->size = kSymbolSize;
  auto* symbol = o->AddComponent<EnergyWeatherSymbol>();
  symbol->ItemId = itemId;
  // Starts hidden; EnergyWeatherSymbols::Refresh switches on the one that applies.
  o->SetActive(false);
  return symbol;
}

}  // namespace

void BuildEnergyWidgets(GameObject* hudObject, CityHUD* hud) {
  // Without a HUD or its energy label nothing is built. Call it once per HUD, as each call adds a
  // new button and new children.
  if (!hudObject || !hud || !hud->Energy) return;
  GameObject* counter = hud->Energy->gameObject();
  // A collider the counter already has keeps its size.
  if (!counter->GetComponent<engine::Collider2D>())
    counter->AddComponent<engine::BoxCollider2D>()->size = kCounterTapSize;
  // Without time-based energy the button turns itself to the overview.
  auto* open = counter->AddComponent<OpenPopupButton>();
  open->SceneToOpen = OpenPopupButton::kBuyEnergyPopup;
  open->IsResourcePrefab = true;

  GameObject* refill = GameObject::Create(kEnergyRefillObject, counter->transform());
  auto* countdown = refill->AddComponent<EnergyRefillManager>();
  // The countdown hides this child and not its own object, since Update has to keep running to
  // show it again.
  GameObject* container = GameObject::Create(kEnergyRefillTimeObject, refill->transform());
  container->transform()->set_localPosition(kCountdownAt);
  countdown->Container = container;
  countdown->TimeLeft = container->AddComponent<engine::TextLabel>();
  countdown->TimeLeft->sortingOrder = kSortingOrder;
  container->SetActive(false);

  GameObject* weather = GameObject::Create(kEnergyWeatherSymbolsObject, counter->transform());
  weather->transform()->set_localPosition(kSymbolAt);
  auto* symbols = weather->AddComponent<EnergyWeatherSymbols>();
  // The three symbols share one position, which works because Refresh shows at most one.
  symbols->SunSymbol = Symbol("SunSymbol", weather->transform(), EnergyWeatherSymbol::kSunItem);
  symbols->RainSymbol = Symbol("RainSymbol", weather->transform(), EnergyWeatherSymbol::kRainItem);
  symbols->SnowSymbol = Symbol("SnowSymbol", weather->transform(), EnergyWeatherSymbol::kSnowItem);
}

}  // namespace game
