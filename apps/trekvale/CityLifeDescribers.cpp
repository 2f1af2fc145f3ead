#include "CityLifeDescribers.h"

#include <algorithm>
#include <iterator>

#include "GameDescribers.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/city/CityNightParts.h"
#include "game/city/PinPointScript.h"
#include "game/city/PinPointTypes.h"
#include "game/city/SuggestedWeatherItem.h"
#include "game/city/TrafficController.h"
#include "game/city/WalkingPersonPinpointScript.h"
#include "game/city/WalkingPersonScript.h"
#include "game/city/WalkingPersonSocialPinpointScript.h"
#include "game/city/WeatherPopUpNightButton.h"
#include "game/common/DateTime.h"
#include "game/common/DateTimeExtension.h"
#include "game/common/LongExtension.h"
#include "game/common/Player.h"
#include "game/economy/PiggyHUDButton.h"
#include "game/economy/PiggybankData.h"
#include "game/economy/PiggybankPopup.h"
#include "game/jobs/JobToplistFriendItem.h"
#include "game/jobs/SelectedJobToplist.h"
#include "game/services/PiggySettings.h"
#include "game/ui/MissingPopups.h"

namespace trekvale {
namespace {

using engine::GameObject;

bool IsOrIsAbove(const GameObject* above, const GameObject* go) {
  for (engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == above) return true;
  return false;
}

// A walker's pinpoint: whose friend it shows, or the social popup it opens.
std::optional<std::string> WalkerPinpoint(const GameObject& go) {
  if (auto* pin = go.GetComponent<game::WalkingPersonPinpointScript>()) {
    const game::WalkingPersonScript* person = pin->Person.get();
    if (!person || !person->AssignedFacebook) return std::nullopt;
    return "friend " + person->FacebookName + ", opens his popup";
  }
  if (go.GetComponent<game::WalkingPersonSocialPinpointScript>())
    return std::string("social, opens ") + game::WalkingPersonSocialPinpointScript::kSocialPopup;
  return std::nullopt;
}

// The weather display in the HUD, and the popup's night button: whether it
// may still be tapped.
std::optional<std::string> WeatherParts(const GameObject& go) {
  if (go.name() == game::CityNightParts::kWeatherDisplayObject)
    return std::string(game::Player::Data().timeStatus == game::DayTime::Night ? "night" : "day") +
           ", opens the weather popup";
  if (auto* button = go.GetComponent<game::WeatherPopUpNightButton>())
    return std::string(button->mayClick ? "ends the day" : "asked, waiting for the backend");
  return std::nullopt;
}

// The suggested weather item while it can be tapped: the item it offers
// (its price shows on the buy popup a tap opens).
std::optional<std::string> SuggestedItem(const GameObject& go) {
  game::SuggestedWeatherItem* item = game::SuggestedWeatherItem::Instance();
  if (!item || item->ItemId < 1 || item->isHiding) return std::nullopt;
  const bool target = go.GetComponent<game::SuggestedWeatherItemButton>() ||
                      (item->Image && item->Image->gameObject() == &go);
  if (!target || !IsOrIsAbove(item->gameObject(), &go)) return std::nullopt;
  return "suggests item " + std::to_string(item->ItemId) + ", buys it";
}

game::PiggyHUDButton* Piggy() {
  auto* piggy = engine::FindObjectOfType<game::PiggyHUDButton>();
  return piggy && piggy->gameObject()->activeInHierarchy() ? piggy : nullptr;
}

// "1 200 of 10 000 coins, full, 71 h 59 min left".
std::string PiggyState(const game::PiggybankData& piggy) {
  std::string s = std::to_string(piggy.Amount);
  const std::optional<game::PiggySettings> settings = game::PiggybankData::Settings();
  if (settings) s += " of " + std::to_string(settings->MaxAmount);
  s += " coins";
  if (piggy.Expired())
    s += ", expired";
  else if (piggy.Full())
    s += ", full";
  else if (settings && piggy.Amount < settings->MinAmount)
    s += ", locked below " + std::to_string(settings->MinAmount);
  else
    s += ", open";
  if (piggy.ExpiresAt > 0 && !piggy.Expired())
    s += ", " +
         game::DateTimeExtension::GetTimeLeftString(
             game::LongExtension::ToLocalDateTime(piggy.ExpiresAt), " ") +
         " left";
  return s;
}

// The piggy button's face: what is inside.
std::optional<std::string> PiggyFace(const GameObject& go) {
  game::PiggyHUDButton* piggy = Piggy();
  if (!piggy || go.name() != game::PiggyHUDButton::kButtonObject ||
      !IsOrIsAbove(piggy->gameObject(), &go))
    return std::nullopt;
  if (!piggy->piggy) return std::string("piggy bank, loading");
  return "piggy bank: " + PiggyState(*piggy->piggy) + ", opens " + game::PiggyHUDButton::kPopupName;
}

// "Piggy: 1 200 of 10 000 coins, open", while the popup is up.
std::vector<std::string> PiggyPopupLines() {
  auto* popup = engine::FindObjectOfType<game::PiggybankPopup>();
  if (!popup || !popup->gameObject()->activeInHierarchy() || !popup->userPiggy) return {};
  return {"Piggy: " + PiggyState(*popup->userPiggy)};
}

// The counters count up to the record's amount: shown at it, so that the
// screen is not printed again for each number on the way.
std::optional<std::string> PiggyLabels(const engine::TextLabel& label) {
  if (auto* popup = engine::FindObjectOfType<game::PiggybankPopup>();
      popup && popup->userPiggy && popup->PiggybankAmount.get() == &label)
    return std::to_string(popup->userPiggy->Amount);
  game::PiggyHUDButton* piggy = Piggy();
  if (piggy && !piggy->PiggyHasTimer && piggy->piggy && piggy->Template &&
      piggy->Template->DetailsText.get() == &label)
    return std::to_string(piggy->piggy->Amount) + " coins";
  return std::nullopt;
}

// A toplist row: its rank, the name's first word, what he earned and the
// diploma.
std::string ToplistRow(const game::JobToplistFriend& f) {
  const std::string first = f.Name.substr(0, f.Name.find(' '));
  return std::to_string(f.Position) + ". " + first + ": earned " + std::to_string(f.Earned) +
         (f.ReceivedDiploma ? ", diploma" : "");
}

// "Toplist on the card: 1. Ana: earned 120, diploma; 2. Bo: earned 80",
// one line a shown horizontal toplist, and "Toplist: ..." for the
// vertical one, its first row with the crown while it wears it.
std::vector<std::string> ToplistLines() {
  std::vector<std::string> lines;
  for (auto* list : engine::FindObjectsOfType<game::SelectedJobToplistConnected>()) {
    if (!list->gameObject()->activeInHierarchy() || !list->Drawn()) continue;
    std::string line =
        std::string("Toplist ") + (list->PostJob ? "after the job" : "on the card") + ":";
    const auto cards = list->Cards();
    for (size_t i = 0; i < cards.size(); ++i)
      line += (i ? "; " : " ") + ToplistRow(cards[i]->Friend);
    if (cards.empty()) line += " no friend played it";
    lines.push_back(line);
  }
  std::vector<game::JobToplistFriendItem*> rows;
  for (auto* row : engine::FindObjectsOfType<game::JobToplistFriendItem>())
    if (row->gameObject()->activeInHierarchy() && row->Friend.Position > 0) rows.push_back(row);
  std::sort(rows.begin(), rows.end(),
            [](auto* a, auto* b) { return a->Friend.Position < b->Friend.Position; });
  if (!rows.empty()) {
    std::string line = "Toplist:";
    for (size_t i = 0; i < rows.size(); ++i) {
      line += (i ? "; " : " ") + ToplistRow(rows[i]->Friend);
      if (rows[i]->Crown && rows[i]->Crown->activeInHierarchy()) line += ", crown";
      if (rows[i]->MeBackground && rows[i]->MeBackground->activeInHierarchy()) line += " (you)";
    }
    lines.push_back(line);
  }
  return lines;
}

// "Traffic: 12 vehicles moving", while the city has its road traffic.
std::vector<std::string> TrafficLines() {
  std::vector<std::string> lines;
  for (auto* traffic : engine::FindObjectsOfType<game::TrafficController>()) {
    if (!traffic->gameObject()->activeInHierarchy()) continue;
    int moving = 0;
    for (const auto& vehicle : traffic->vehicleTransforms)
      if (vehicle && vehicle->gameObject()->activeInHierarchy()) ++moving;
    lines.push_back("Traffic: " + std::to_string(moving) + " vehicles moving");
  }
  return lines;
}

// What a tap on a night place opens, or what it does when it opens no
// popup; a popup the game lacks says so.
struct NightPlaceText {
  game::PinPointTypes type;
  const char* what;
  // A resource template, else a scene; only where it opens a popup.
  bool fromTemplate;
  const char* does;
};

constexpr NightPlaceText kNightPlaces[] = {
    {game::PinPointTypes::HOTEL, "the hotel", true, nullptr},
    {game::PinPointTypes::SLEEP_ON_STREET, "a bench to sleep on", true, nullptr},
    {game::PinPointTypes::MOVIES_CLOSED, "the shut cinema", false, "tells it is closed"},
    {game::PinPointTypes::MOVIES_OPEN, "the open cinema", true, nullptr},
    {game::PinPointTypes::SOUVENIR_STORE_CLOSED, "the shut souvenir store", false,
     "tells it is closed"},
    {game::PinPointTypes::SOUVENIR_STORE_OPEN, "the open souvenir store", false, nullptr},
};

std::string Opens(const std::string& popup, bool fromTemplate) {
  return "opens " + popup +
         (game::missing_popups::Available(popup, fromTemplate) ? "" : ": not in the game yet");
}

// Why a place is not shown now; empty when it is.
std::string NotShownWhy(game::PinPointScript& place) {
  if (place.IsShown()) return "";
  if (!place.IsTypeUnlocked()) return "locked in this city";
  const bool night = game::Player::Data().timeStatus == game::DayTime::Night;
  if (place.nightObject != night) return night ? "folded away by night" : "folded away by day";
  return "folded away";
}

}  // namespace

std::optional<std::string> StreetOrNightPlace(game::PinPointScript& place) {
  const bool street = place.PinpointType == game::PinPointTypes::SINGLEQUESTION;
  if (street && !place.mayClick) return std::nullopt;
  std::string what, does;
  if (street) {
    what = place.KeyObject && place.KeyObject->activeInHierarchy()
               ? "street question with a chest key"
               : "street question";
    does = "opens a question for " + std::to_string(game::PinPointScript::kStreetQuestionEnergy) +
           " energy";
  } else if (place.nightObject) {
    const auto* text =
        std::find_if(std::begin(kNightPlaces), std::end(kNightPlaces),
                     [&](const NightPlaceText& t) { return t.type == place.PinpointType; });
    if (text == std::end(kNightPlaces)) return std::nullopt;
    what = std::string("night place: ") + text->what;
    if (text->does)
      does = text->does;
    else
      does = Opens(place.PinpointType == game::PinPointTypes::MOVIES_OPEN
                       ? game::PinPointScript::kMoviesPopup
                       : place.sceneToOpen,
                   text->fromTemplate);
  } else {
    return std::nullopt;
  }
  const std::string why = NotShownWhy(place);
  return why.empty() ? what + "; " + does : what + ", " + why + "; a tap still " + does;
}

std::vector<std::string> NightPlaces() {
  std::vector<std::string> places;
  if (GameObject* root = GameObject::Find("PinPoints"))
    for (game::PinPointScript* place : root->GetComponentsInChildren<game::PinPointScript>(false))
      if (place->nightObject && place->IsShown()) places.push_back(PlaceName(*place));
  return places;
}

void AddCityLifeDescribers(TextView& view) {
  view.AddDescriber(WalkerPinpoint);
  view.AddDescriber(WeatherParts);
  view.AddDescriber(SuggestedItem);
  view.AddDescriber(PiggyFace);
  view.AddHeader(PiggyPopupLines);
  view.AddHeader(ToplistLines);
  view.AddHeader(TrafficLines);
  view.AddRelabeler(PiggyLabels);
}

}  // namespace trekvale
