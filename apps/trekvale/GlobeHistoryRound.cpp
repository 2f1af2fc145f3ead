/*
 * Plays one visit to the globe as a single coroutine: open it, slide the city list in and out,
 * show the travel history, go back. Each stage taps a control and then waits under a time limit
 * for the state that proves the tap worked; if that fails, the round records a reason and ends
 * there. The button lookups run again while waiting, so they return null until the control can be
 * tapped. Row and leg counts are kept as they are read, for Summary to tell.
 */
#include "GlobeHistoryRound.h"

#include "GlobeListDescribers.h"
#include "GlobeSteps.h"
#include "Shown.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/common/Player.h"
#include "game/travel/GlobeCityList.h"
#include "game/travel/GlobeLocationPopupScript.h"
#include "game/travel/GlobeRotator.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/GlobeTraveler.h"
#include "game/travel/GlobeTripHistory.h"
#include "game/travel/GlobeZoomer.h"
#include "game/ui/SceneLoadingScript.h"

namespace trekvale {
namespace {

// Null without a shown globe or without a list on it, so each condition below tests the result
// before using it.
game::GlobeCityListScript* List() {
  game::GlobeScript* globe = ShownGlobe();
  return globe ? globe->CityList.get() : nullptr;
}

game::GlobeShowTripButton* HistoryButton() {
  auto* b = engine::FindObjectOfType<game::GlobeShowTripButton>();
  return b && Up(b->gameObject()) ? b : nullptr;
}

// The history's reply has come: its dots, drawn or not, wait hidden.
bool HistoryAnswered() {
  game::GlobeScript* globe = ShownGlobe();
  return globe && globe->Traveler && globe->Traveler->TripPathsContainer &&
         !globe->Traveler->TripPathsContainer->activeSelf();
}

}  // namespace

std::string GlobeHistoryRound::Summary() const {
  // A failed round still tells the counts it reached: one that stopped before the list says
  // "listed 0 cities, drew 0 legs" and then the reason.
  if (ok() && !notTaken_.empty()) return "nothing on the globe (" + notTaken_ + ")";
  std::string s = "listed " + std::to_string(rows_) + " cities, drew " + std::to_string(legs_) +
                  (legs_ == 1 ? " leg" : " legs");
  if (ok()) return s + ", back in " + back_;
  if (failed()) s += " (" + why_ + ")";
  return s;
}

engine::Routine GlobeHistoryRound::Steps() {
  Step("opening the globe");
  co_await WaitCalm(PopupOrLoading, 0);
  if (game::Player::Data().timeStatus == game::DayTime::Night) {
    notTaken_ = "night in " + game::Player::Data().currentCityName.value_or("the city") +
                ", and the globe is looked at by day";
    Say("nothing: " + notTaken_);
    co_return;
  }
  // Noted before the globe opens, because the way back is checked against this scene name at the
  // end.
  const std::string city = game::Player::Data().currentCitySceneName.value_or("");
  std::string opened;
  // Filled with a reason when the globe did not open; left empty means it did.
  co_await OpenGlobe(opened);
  if (!opened.empty()) {
    Fail(opened);
    co_return;
  }

  Step("reading the city list");
  // Used for both taps, in and out. It gives nothing while the list is sliding, so the second tap
  // can't land in the middle of a slide.
  auto listButton = []() -> engine::GameObject* {
    engine::GameObject* b = engine::GameObject::Find(game::GlobeCityListButtonScript::kObjectName);
    game::GlobeCityListScript* list = List();
    return Up(b) && list && !list->animating && NoPopup() ? b : nullptr;
  };
  if (!co_await TapOnceUp("the city list button", listButton, kReachSeconds)) {
    Fail("the city list button is out of reach");
    co_return;
  }
  auto in = [] { return List() && List()->Shown && !List()->animating; };
  if (co_await engine::WithTimeout(engine::WaitUntil(in), kReachSeconds)) {
    Fail("the city list did not slide in");
    co_return;
  }
  // The prefix "City list: " is 11 characters, the number substr drops; it has to match what
  // GlobeListLines writes.
  for (const std::string& line : GlobeListLines())
    if (line.rfind("City list: ", 0) == 0) Say("the list shows " + line.substr(11));
  rows_ = List()->Rows.size();
  if (!co_await TapOnceUp("the city list button", listButton, kReachSeconds)) {
    Fail("the city list button is out of reach");
    co_return;
  }
  auto out = [] { return List() && !List()->Shown && !List()->animating; };
  if (co_await engine::WithTimeout(engine::WaitUntil(out), kReachSeconds)) {
    Fail("the city list did not slide out");
    co_return;
  }
  Say("slid the list out");

  Step("showing the travel history");
  if (co_await engine::WithTimeout(engine::WaitUntil(HistoryAnswered), kOpenSeconds)) {
    Fail("the travel history was not answered");
    co_return;
  }
  // The button toggles, so it is offered only while the history is hidden; a tap after that would
  // hide it again.
  auto history = []() -> engine::GameObject* {
    game::GlobeShowTripButton* b = HistoryButton();
    return b && !b->shown && NoPopup() ? b->gameObject() : nullptr;
  };
  if (!co_await TapOnceUp("the history button", history, kReachSeconds)) {
    Fail("the history button is out of reach");
    co_return;
  }
  auto shown = [] { return HistoryButton() && HistoryButton()->shown; };
  if (co_await engine::WithTimeout(engine::WaitUntil(shown), kReachSeconds)) {
    Fail("the travel history did not show");
    co_return;
  }
  // Read before leaving, since HistoryLegs gives nothing once the globe is gone.
  const std::vector<std::string> legs = HistoryLegs();
  legs_ = legs.size();
  if (legs.empty()) Say("the history shows no legs: no trip yet");
  for (const std::string& leg : legs) Say("drew a leg: " + leg);

  Step("going back to the city");
  auto back = []() -> engine::GameObject* {
    game::GlobeScript* globe = ShownGlobe();
    return globe && Up(globe->BackButton) && NoPopup() ? globe->BackButton.get() : nullptr;
  };
  if (!co_await TapOnceUp("the globe's back button", back, kReachSeconds)) {
    Fail("the globe's back button is out of reach");
    co_return;
  }
  auto there = [&city] { return InCity(city); };
  if (co_await engine::WithTimeout(engine::WaitUntil(there), kBackSeconds)) {
    Fail(city + " did not come back");
    co_return;
  }
  back_ = game::Player::Data().currentCityName.value_or(city);
  Say("back in " + back_);
}

}  // namespace trekvale
