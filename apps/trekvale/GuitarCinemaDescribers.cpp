/*
 * Turns the shown guitar and cinema popups into text: AddGuitarCinemaDescribers() registers
 * Lines() as a header and Button() for single buttons. Both read the live popups each time they
 * are called and store nothing. A popup that is not shown adds no text.
 */
#include "GuitarCinemaDescribers.h"

#include <optional>
#include <string>
#include <vector>

#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/events/MoviesManager.h"
#include "game/items/GuitarPopupScript.h"

namespace trekvale {
namespace {

std::string Text(const engine::Ref<engine::TextLabel>& label) {
  return label ? label->text : std::string();
}

std::vector<std::string> Lines() {
  std::vector<std::string> lines;
  if (game::GuitarPopupScript* guitar = Shown<game::GuitarPopupScript>()) {
    // Until loaded is set only the loading line is given, whatever the two buttons show.
    if (!guitar->loaded)
      lines.push_back("Guitar: loading");
    else if (Up(guitar->ReadyButton.get()))
      lines.push_back("Guitar: the case is full, ready to claim");
    else if (Up(guitar->WaitingButton.get()))
      lines.push_back("Guitar: the case fills, ready in " + Text(guitar->Countdown));
    if (Up(guitar->UpgradeComplete.get())) lines.push_back("  the best guitar");
  }
  if (game::MoviesManager* cinema = Shown<game::MoviesManager>()) {
    using Page = game::MoviesManager::Page;
    // The film line needs both the page value and its page object up; while the object is still
    // down no cinema line is added.
    if (cinema->page == Page::CAN_WATCH_MOVIES && Up(cinema->canWatchMoviesPage.get()))
      lines.push_back("Cinema: today's film can be watched");
    else if (cinema->page == Page::AFTER_MOVIE) {
      std::string line = "Cinema: " + Text(cinema->AfterMovieText);
      if (Up(cinema->CoinsImage.get())) line += " " + Text(cinema->CoinsAmount) + " coins";
      lines.push_back(line);
    } else if (cinema->page == Page::OUT_OF_MOVIES)
      lines.push_back("Cinema: no more films today");
  }
  return lines;
}

// A name counts only under its own popup, found through the parents, so a "ReadyButton" elsewhere
// is not described as the guitar's; a button that matches nothing gives nullopt.
std::optional<std::string> Button(const engine::GameObject& go) {
  const std::string& name = go.name();
  if (const auto* guitar = go.GetComponentInParent<game::GuitarPopupScript>()) {
    if (name == "ReadyButton") return std::string("claim the guitar case");
    if (name == "WaitingVideoButton")
      return "watch a video: " + Text(guitar->VideoMinutesText) + " of the wait";
    if (name == "UpgradeButton")
      return "upgrade the guitar (item " + std::to_string(guitar->nextItemId) + ")";
  }
  if (go.GetComponentInParent<game::MoviesManager>()) {
    if (name == "WatchVideoButton") return std::string("watch the film");
    if (name == "ReceiveButton") return std::string("take the reward");
  }
  return std::nullopt;
}

}  // namespace

void AddGuitarCinemaDescribers(TextView& view) {
  view.AddDescriber(Button);
  view.AddHeader(Lines);
}

}  // namespace trekvale
