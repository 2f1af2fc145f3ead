/*
 * Reads the running city into a plain CityView, turns it into header lines, and registers with the
 * text view the callbacks that describe and name the game's objects. ReadCity is the gate for the
 * city's headers: while it gives nothing, neither the totals nor the zoom line appear. The
 * describers each look for one kind of component on the object they are handed and give nullopt
 * when it isn't there. AddGameDescribers also calls the registration functions of the other game
 * areas.
 */
#include "GameDescribers.h"

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>

#include "AchievementsDescribers.h"
#include "AskForCoinsDescribers.h"
#include "BackpackDescribers.h"
#include "BackpackResumeDescribers.h"
#include "CalendarDescribers.h"
#include "ChestDescribers.h"
#include "CityLifeDescribers.h"
#include "DailyDescribers.h"
#include "EconomyDescribers.h"
#include "EncounterDescribers.h"
#include "EventDescribers.h"
#include "FriendDescribers.h"
#include "GlobeListDescribers.h"
#include "GlobeMonitorDescribers.h"
#include "GuitarCinemaDescribers.h"
#include "HotelDescribers.h"
#include "InviteDescribers.h"
#include "ItemPopupDescribers.h"
#include "ItemStoreDescribers.h"
#include "JobDescribers.h"
#include "LevelUpDescribers.h"
#include "LotteryDescribers.h"
#include "NewsDescribers.h"
#include "OlderTravelDescribers.h"
#include "PadDescribers.h"
#include "PadTaskDescribers.h"
#include "PassDescribers.h"
#include "PassportBookDescribers.h"
#include "PassportDescribers.h"
#include "PassportProfileDescribers.h"
#include "PassportTimelineDescribers.h"
#include "QuestDescribers.h"
#include "QuizDescribers.h"
#include "ResumeDescribers.h"
#include "SightDescribers.h"
#include "SouvenirStoreDescribers.h"
#include "TimelineDescribers.h"
#include "TouristCenterDescribers.h"
#include "TravelCenterDescribers.h"
#include "TravelDescribers.h"
#include "TravelPurchaseDescribers.h"
#include "engine/GameObject.h"
#include "game/city/CityController.h"
#include "game/city/CityDragController.h"
#include "game/city/CityPinchController.h"
#include "game/city/PinPointScript.h"
#include "game/city/PinPointTypes.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/services/NotificationSettings.h"
#include "game/services/SettingsLanguageItem.h"
#include "game/services/SettingsLanguagePopup.h"
#include "game/services/SettingsQualityPopupButton.h"
#include "game/services/ToggleButton.h"
#include "game/ui/CityHUD.h"
#include "game/ui/MissingPopups.h"
#include "game/ui/SliderButtonScript.h"
#include "game/ui/SliderScript.h"

namespace trekvale {
namespace {

// A missing mark counts as not ticked. The mark's own active flag is read, not its parents', so
// the answer is about the box and not about whether its popup is up.
std::optional<std::string> Ticked(const engine::Ref<engine::GameObject>& mark) {
  return std::string(mark && mark->activeSelf() ? "ticked" : "not ticked");
}

constexpr const char* kPlacesObject = "PinPoints";

std::string WeatherName(game::WeatherTypes weather) {
  switch (weather) {
    case game::WeatherTypes::Sun:
      return "sun";
    case game::WeatherTypes::Rain:
      return "rain";
    case game::WeatherTypes::Snow:
      return "snow";
    case game::WeatherTypes::Cloud:
      return "cloud";
  }
  // A value that none of the cases names ends here, so the weather in the totals line is never
  // left blank.
  return "?";
}

// The place a shown object is, when it is one of the city's.
game::PinPointScript* Place(const engine::GameObject& go) {
  // The component alone is not enough: the walk starts at the object itself and climbs to the
  // root, and only an object under one named kPlacesObject passes. A PinPointScript used elsewhere
  // gives null and is neither described nor numbered as a place.
  auto* place = go.GetComponent<game::PinPointScript>();
  if (!place) return nullptr;
  for (engine::Transform* t = go.transform(); t; t = t->parent())
    if (t->gameObject()->name() == kPlacesObject) return place;
  return nullptr;
}

}  // namespace

std::string PlaceName(const game::PinPointScript& place) {
  return game::PinPointTypeName(place.PinpointType) + " " + std::to_string(place.ObjectId);
}

std::optional<CityView> ReadCity() {
  game::CityController* controller = game::CityController::Instance();
  // The controller can exist before its data is in, so both are tested before the player's record
  // is read. Callers take nullopt as "no city to tell of".
  if (!controller || !controller->initiated) return std::nullopt;
  const game::PlayerRecord& player = game::Player::Data();
  CityView city;
  // The scene's name stands in while the player's record has no city name, so the totals line
  // still says where he is.
  city.name = player.currentCityName.value_or(controller->sceneName);
  city.coins = game::CurrencyManager::Coins();
  city.tickets = game::CurrencyManager::Tickets();
  city.energy = game::CurrencyManager::Energy();
  city.maxEnergy = game::CurrencyManager::MaxEnergy();
  city.gameDay = game::CurrencyManager::TrekvaleDay();
  city.night = player.timeStatus == game::DayTime::Night;
  city.weather = WeatherName(player.weather);
  // A hidden HUD leaves the list empty whatever its elements say. Otherwise an element must be
  // present, call itself visible and have an active object with active parents; failing one of
  // these drops it and keeps the order of the rest.
  if (game::CityHUD* hud = game::CityHUD::Instance(); hud && !hud->hidden)
    for (const auto& element : hud->Elements)
      if (element && element->IsVisible && element->gameObject()->activeInHierarchy())
        city.hud.push_back(element->gameObject()->name());
  if (engine::GameObject* places = engine::GameObject::Find(kPlacesObject))
    for (game::PinPointScript* place : places->GetComponentsInChildren<game::PinPointScript>(false))
      if (place->IsShown()) city.places.push_back(PlaceName(*place));
  return city;
}

std::vector<std::string> CityLines(const CityView& city) {
  std::ostringstream totals;
  totals << "City: " << city.name << "; coins " << city.coins << ", tickets " << city.tickets
         << ", energy " << city.energy << "/" << city.maxEnergy << "; game day " << city.gameDay
         << ", " << (city.night ? "night" : "day") << ", weather " << city.weather;
  std::string hud = "HUD:";
  // The first name follows a space and the later ones a comma, so two elements read "HUD: A, B".
  // An empty list still makes a line, which tells a hidden HUD from having no city.
  for (size_t i = 0; i < city.hud.size(); ++i) hud += (i ? ", " : " ") + city.hud[i];
  if (city.hud.empty()) hud += " (none shown)";
  return {totals.str(), hud};
}

std::optional<std::string> CityViewLine() {
  game::CityDragController* drag = game::CityDragController::Instance();
  game::CityPinchController* pinch = game::CityPinchController::Instance();
  // ReadCity is called here only for its test that the city's data is in; the view it builds is
  // thrown away. The drag and the pinch controllers each hold their own target, and both must be
  // there, since the line mixes the scale of one with the position of the other.
  if (!ReadCity() || !drag || !drag->DragObject || !pinch || !pinch->PinchObject)
    return std::nullopt;
  // Taken relative to the position the drag controller noted as the original, so a picture lying
  // there reads (0.0, 0.0) wherever the scene puts it.
  const engine::Vector3 moved =
      drag->DragObject->transform()->localPosition() - drag->dragObjectOriginal;
  // snprintf is given the buffer's size, so a line too long for it is cut short and still ends in
  // a null character.
  char line[96];
  std::snprintf(line, sizeof line, "View: zoom %.2f, moved (%.1f, %.1f)",
                static_cast<double>(pinch->PinchObject->transform()->localScale().x),
                static_cast<double>(moved.x), static_cast<double>(moved.y));
  // A move of -0.04 prints as "-0.0". The two patterns include the comma or the bracket that ends
  // a coordinate, so "-0.5," and "-10.0)" are left alone. Each pass erases one minus sign, and the
  // loop ends when neither pattern is found, so (-0.0, -0.0) takes two passes.
  std::string text = line;
  // No minus sign on a zero.
  for (std::string::size_type at; (at = text.find("-0.0,")) != std::string::npos ||
                                  (at = text.find("-0.0)")) != std::string::npos;)
    text.erase(at, 1);
  return text;
}

// Nothing of the game is read while this runs. The lambdas capture nothing and look the objects up
// afresh at each call, so they hold no pointer into a scene that may since have been unloaded.
// They can therefore be registered before there is a city.
void AddGameDescribers(TextView& view) {
  view.AddHeader([]() -> std::vector<std::string> {
    // One read serves both lines, so the totals and the HUD come from the same moment.
    const std::optional<CityView> city = ReadCity();
    return city ? CityLines(*city) : std::vector<std::string>{};
  });
  view.AddHeader([]() -> std::vector<std::string> {
    if (std::optional<std::string> line = CityViewLine()) return {*line};
    return {};
  });
  // A popup whose content comes later opens nothing: say so.
  view.AddHeader([]() -> std::vector<std::string> {
    if (std::optional<std::string> name = game::missing_popups::Recent())
      return {*name + ": not in the game yet."};
    return {};
  });
  AddJobDescribers(view);
  AddEconomyDescribers(view);
  AddQuizDescribers(view);
  AddCityLifeDescribers(view);
  AddResumeDescribers(view);
  AddLevelUpDescribers(view);
  AddInviteDescribers(view);
  AddDailyDescribers(view);
  AddBackpackDescribers(view);
  AddBackpackResumeDescribers(view);
  AddItemPopupDescribers(view);
  AddLotteryDescribers(view);
  AddGuitarCinemaDescribers(view);
  AddSouvenirStoreDescribers(view);
  AddItemStoreDescribers(view);
  AddTouristCenterDescribers(view);
  AddNewsDescribers(view);
  AddTravelDescribers(view);
  AddGlobeListDescribers(view);
  AddGlobeMonitorDescribers(view);
  AddTravelCenterDescribers(view);
  AddTravelPurchaseDescribers(view);
  AddQuestDescribers(view);
  AddTimelineDescribers(view);
  AddPadDescribers(view);
  AddPassportDescribers(view);
  AddPassportBookDescribers(view);
  AddPassportProfileDescribers(view);
  AddPassportTimelineDescribers(view);
  AddPadTaskDescribers(view);
  AddSightDescribers(view);
  AddEncounterDescribers(view);
  AddHotelDescribers(view);
  AddEventDescribers(view);
  AddChestDescribers(view);
  AddOlderTravelDescribers(view);
  AddAchievementsDescribers(view);
  AddPassDescribers(view);
  AddCalendarDescribers(view);
  AddFriendDescribers(view);
  AddAskForCoinsDescribers(view);
  // A place answers its taps itself; saying so numbers it like a button.
  // A street question or night place is said to be there folded away or
  // locked, too, as a tap opens it then all the same.
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    game::PinPointScript* place = Place(go);
    if (!place) return std::nullopt;
    // Asked before IsShown: with the two tests swapped, a folded or locked place would drop out
    // before its state could be told.
    if (std::optional<std::string> state = StreetOrNightPlace(*place)) return state;
    if (!place->IsShown()) return std::nullopt;
    return std::string("place");
  });
  // A place is numbered by its kind and bound id, and only while shown or
  // described.
  view.AddNamer([](const engine::GameObject& go) -> std::optional<std::string> {
    // There are three outcomes: nullopt for an object that is no place, the kind and id for a
    // place that is shown or described, and a blank name for a place that is neither. Its
    // condition has to match the describer above, or a place could be described without getting
    // its name.
    game::PinPointScript* place = Place(go);
    if (!place) return std::nullopt;
    return place->IsShown() || StreetOrNightPlace(*place) ? PlaceName(*place) : std::string();
  });
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    if (auto* toggle = go.GetComponent<game::ToggleButton>())
      return std::string(toggle->IsOn() ? "on" : "off");
    return std::nullopt;
  });
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    // Two kinds of box share the wording; an object carrying both is told by the quality box's
    // mark.
    if (auto* box = go.GetComponent<game::SettingsQualityPopupButton>())
      return Ticked(box->CheckMark);
    if (auto* box = go.GetComponent<game::NotificationSettings>()) return Ticked(box->CheckMark);
    return std::nullopt;
  });
  // The language list's row in the middle is the one Done keeps.
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    auto* row = go.GetComponent<game::SettingsLanguageItem>();
    // The row is compared by identity with the popup's selected item, so two rows with the same
    // text could not both be chosen. A row without its popup gets no text.
    if (!row || !row->SelectPopup || row->SelectPopup->SelectedItem.get() != row)
      return std::nullopt;
    return std::string("chosen");
  });
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    // The value is told on the knob's line, though the slider holds it; a knob not tied to a
    // slider is left undescribed.
    auto* knob = go.GetComponent<game::SliderButtonScript>();
    if (!knob || !knob->Slider) return std::nullopt;
    return "value " + std::to_string(knob->Slider->SliderValue);
  });
}

}  // namespace trekvale
