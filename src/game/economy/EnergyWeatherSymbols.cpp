/*
 * Picks the weather symbol to show from the player's record, and opens the buy popup for a
 * symbol's item when it is tapped. Refresh runs at Start and has to be called again when the
 * weather or the owned items change.
 */
#include "game/economy/EnergyWeatherSymbols.h"

#include "engine/GameObject.h"
#include "game/common/Messages.h"
#include "game/common/Player.h"
#include "game/economy/BuyItemPopup.h"

namespace game {

void EnergyWeatherSymbol::Awake() { Handle(messages::kClicked, &EnergyWeatherSymbol::Clicked); }

void EnergyWeatherSymbol::Clicked() { BuyItemPopup::ShowBuyItemPopup(ItemId, false); }

void EnergyWeatherSymbols::Start() { Refresh(); }

void EnergyWeatherSymbols::Refresh() {
  const PlayerRecord& player = Player::Data();
  const struct {
    EnergyWeatherSymbol* symbol;
    WeatherTypes weather;
    bool owned;
  } symbols[] = {
      {SunSymbol.get(), WeatherTypes::Sun, player.HasSunItem},
      {RainSymbol.get(), WeatherTypes::Rain, player.HasRainItem},
      {SnowSymbol.get(), WeatherTypes::Snow, player.HasSnowItem},
  };
  // Hides all symbols first, so one from an earlier weather does not stay beside the new one.
  for (const auto& s : symbols)
    if (s.symbol) s.symbol->gameObject()->SetActive(false);
  for (const auto& s : symbols)
    if (s.symbol && player.weather == s.weather && !s.owned)
      s.symbol->gameObject()->SetActive(true);
}

}  // namespace game
