#pragma once
// The city's heads-up display: the currency buttons, the city's name, the
// settings button and the elements other screens aim at, and the registry
// of the sliding elements, which it shows and hides all at once. It starts
// hidden; the city shows it once its start-up is done, and a scene change
// hides it before the loading cover comes down. The city's CurrencyManager
// fills the counters and hides the HUD while popups are up.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/ui/ButtonTemplate.h"
#include "game/ui/CityHUDElement.h"
#include "game/ui/OpenPopupButton.h"

namespace game {

class CityHUD : public engine::Behaviour {
 public:
  // Sent to the pass and piggy-bank buttons when the totals are redrawn.
  static constexpr const char* kRefreshButtonMessage = "Refresh";

  // The HUD of the loaded city, or null.
  static CityHUD* Instance();

  bool hidden = true;
  // The currency buttons; their Icon is where fly-ins land, their
  // ButtonText shows the total. Any may be absent.
  engine::Ref<ButtonTemplate> Coins;
  engine::Ref<ButtonTemplate> Tickets;
  engine::Ref<ButtonTemplate> Energy;
  // The backpack menu button; its Icon shows the owned backpack, and
  // received items fly into it.
  engine::Ref<ButtonTemplate> Backpack;
  // The globe menu button; received locations fly into its Icon. May be
  // absent.
  engine::Ref<ButtonTemplate> Globe;
  // The season-pass and piggy-bank buttons; absent until those features
  // put theirs in the HUD.
  engine::Ref<engine::GameObject> PassButton;
  engine::Ref<engine::GameObject> PiggyButton;
  // May be absent or inactive.
  engine::Ref<engine::GameObject> Chest;
  // The energy button's label, and the name of the city shown.
  engine::Ref<engine::TextLabel> EnergyText;
  engine::Ref<engine::TextLabel> CityName;
  // Sliding elements other features show and hide; any may be absent.
  engine::Ref<CityHUDElement> Pad;
  engine::Ref<CityHUDElement> EarlyAccessButton;
  engine::Ref<CityHUDElement> MonthlyRewards;
  engine::Ref<CityHUDElement> SimpleEvent;
  engine::Ref<CityHUDElement> NewsButton;
  // The active-quest button: a sliding element with the quest it opens.
  engine::Ref<engine::GameObject> QuestButton;
  // The registered sliding elements.
  std::vector<engine::Ref<CityHUDElement>> Elements;
  // Opens the settings popup.
  engine::Ref<OpenPopupButton> SettingsButton;

  // Shows the HUD once: every element auto-shown or asked for by a feature
  // slides in. A second call does nothing.
  void Show();
  // Hides the HUD once: every element slides out and keeps being asked for.
  // A second call does nothing.
  void Hide();
  bool Hidden() const { return hidden; }
  // Both ignore a second add and an element not registered.
  void AddHudElement(CityHUDElement* element);
  void RemoveHudElement(CityHUDElement* element);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
