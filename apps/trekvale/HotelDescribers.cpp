/*
 * Turns the hotel, street and robbery popups into lines of text, and the buttons on them into
 * short phrases. AddHotelDescribers hands both to the text view: Control answers for one object at
 * a time, HotelScreenLines for the popups as a whole. Neither keeps state; they read the popups'
 * fields anew at each call, so two calls in one night can differ.
 */
#include "HotelDescribers.h"

#include <optional>

#include "Shown.h"
#include "engine/GameObject.h"
#include "game/activities/HotelPopUpController.h"
#include "game/activities/RobbedPopupScript.h"
#include "game/activities/SleepOnStreetController.h"

namespace trekvale {
namespace {

std::string TextOf(const engine::Ref<engine::TextLabel>& label) {
  return label ? label->text : std::string();
}

// The unit is added when the price label holds digits alone: "120" becomes "120 coins", while an
// empty label or one with words in it stays as it is.
std::string Room(const char* name, const engine::Ref<engine::TextLabel>& energy,
                 const engine::Ref<engine::TextLabel>& price,
                 const engine::Ref<engine::GameObject>& key) {
  std::string cost = TextOf(price);
  if (!cost.empty() && cost.find_first_not_of("0123456789") == std::string::npos) cost += " coins";
  std::string line = std::string(name) + " " + TextOf(energy) + " energy, " + cost;
  if (Up(key)) line += ", a chest key";
  return line;
}

// The amount is tested before the kind, so a consumable with Amount 0 reads "not owned", and one
// with Amount 3 "owned 3, used up by a night".
std::string Item(const char* side, const game::StreetItemButton* item) {
  if (!item) return std::string(side) + " item: none";
  std::string line = std::string(side) + " item " + std::to_string(item->ItemId) + ": ";
  if (item->Amount < 1) return line + "not owned";
  return line + (item->Consumable ? "owned " + std::to_string(item->Amount) + ", used up by a night"
                                  : "owned");
}

const char* RoomName(game::SleepTypes type) {
  switch (type) {
    case game::SleepTypes::Hotel3Star:
      return "three-star";
    case game::SleepTypes::Hotel5Star:
      return "five-star";
    default:
      return "one-star";
  }
}

std::optional<std::string> Control(const engine::GameObject& go) {
  if (auto* room = go.GetComponent<game::SleepInHotelButton>())
    return "sleeps in the " + std::string(RoomName(room->SleepType)) + " room";
  if (go.GetComponent<game::HotelRoomKey>()) return std::string("takes the chest key");
  if (auto* item = go.GetComponent<game::StreetItemButton>()) {
    // An item that lasts is bought once, a consumable again and again: with Amount 2 the first
    // reads "owned", the second "buys one more". At 0 both read "buys it".
    if (item->Amount > 0 && !item->Consumable) return std::string("owned");
    return std::string(item->Amount > 0 ? "buys one more" : "buys it");
  }
  if (auto* sleep = go.GetComponent<game::SleepOnStreetButton>())
    return std::string(sleep->Controller && sleep->Controller->WillPlayVideo()
                           ? "plays a video, then sleeps on the street"
                           : "sleeps on the street");
  return std::nullopt;
}

}  // namespace

// The popups are tested independently, so the result holds from none to three lines. HotelRound
// finds its line by the opening "Hotel: ", "Street: " or "Robbed: "; change one here and its
// report comes out blank.
std::vector<std::string> HotelScreenLines() {
  std::vector<std::string> lines;
  if (auto* hotel = Shown<game::HotelPopUpController>()) {
    if (!Up(hotel->Content)) {
      lines.push_back("Hotel: loading");
    } else {
      lines.push_back(
          "Hotel: " +
          Room("one-star", hotel->Room1StarEnergy, hotel->Room1StarPrice, hotel->Room1Key) + "; " +
          Room("three-star", hotel->Room3StarsEnergy, hotel->Room3StarsPrice, hotel->Room3Key) +
          "; " +
          Room("five-star", hotel->Room5StarsEnergy, hotel->Room5StarsPrice, hotel->Room5Key) +
          (hotel->sleeping ? "; sleeping" : ""));
    }
  }
  if (auto* street = Shown<game::SleepOnStreetController>()) {
    if (!Up(street->Content)) {
      lines.push_back("Street: loading");
    } else {
      lines.push_back("Street: " + TextOf(street->EnergyText) + " energy, " +
                      TextOf(street->RobberyText) + "; " + Item("left", street->LeftItem.get()) +
                      "; " + Item("right", street->RightItem.get()) +
                      (street->WillPlayVideo() ? "; the sleep plays a video first" : "") +
                      (street->sleeping ? "; sleeping" : ""));
    }
  }
  if (auto* robbed = Shown<game::RobbedPopupScript>()) {
    // Before the text is up there are two stages, told apart by whether the robber's figure is up.
    if (!Up(robbed->Content))
      lines.push_back(Up(robbed->Character) ? "Robbed: a robber comes in the night"
                                            : "Robbed: the night goes on");
    else
      lines.push_back("Robbed: " + TextOf(robbed->Text));
  }
  return lines;
}

void AddHotelDescribers(TextView& view) {
  view.AddDescriber(Control);
  view.AddHeader(HotelScreenLines);
}

}  // namespace trekvale
