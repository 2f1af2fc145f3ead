/*
 * Turns the city to night through the weather popup and tells which night places come up. Steps
 * taps the weather display and the night button, then hooks the pending request with WatchRequest,
 * so that the reply reaches both the game and the shared reply_. The wait that follows ends on the
 * night itself or on a refusal, whichever comes first. A city already at night skips all this and
 * goes straight to reading the places.
 */
#include "NightRound.h"

#include <algorithm>

#include "CityLifeDescribers.h"
#include "GameDescribers.h"
#include "Shown.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/city/CityNightParts.h"
#include "game/city/WeatherPopUpController.h"
#include "game/city/WeatherPopUpNightButton.h"
#include "game/common/JsonReader.h"
#include "game/common/Player.h"
#include "game/net/WwwManager.h"

namespace trekvale {
namespace {

// The backend's yes: a JSON true under "success", as the button reads it.
bool Granted(const std::optional<std::string>& reply) {
  // No reply and a body that does not parse both leave root empty and so count as a refusal.
  const std::optional<game::Json> root =
      reply ? game::JsonReader::ParseObject(*reply) : std::nullopt;
  const game::Json* success = root ? game::JsonReader::Find(*root, "success") : nullptr;
  // Only a real JSON true passes: the number 1 or the text "true" under the same key is a no.
  return success && success->is_boolean() && success->get<bool>();
}

bool AtNight() { return game::Player::Data().timeStatus == game::DayTime::Night; }

game::WeatherPopUpController* Popup() { return Shown<game::WeatherPopUpController>(); }

std::string Joined(const std::vector<std::string>& parts) {
  std::string s;
  for (const std::string& part : parts) s += (s.empty() ? "" : ", ") + part;
  return s.empty() ? "none shown" : s;
}

}  // namespace

// A night without places passes too and is told as "none shown"; only Fail makes the round fail.
std::string NightRound::Summary() const {
  if (ok())
    return (wasNight_ ? "night already, night places: " : "night switched, night places: ") +
           Joined(places_);
  if (failed()) return "night not switched (" + why_ + ")";
  return "night not switched";
}

// Has to run while the request is still pending, since an answered call can no longer be hooked.
// It hooks the first match and sets asked_; with no match it changes nothing and can be tried
// again. Callers test asked_ first where it is polled, so a call is not wrapped twice.
void NightRound::WatchRequest() {
  for (const auto& call : game::WwwManager::PendingCalls()) {
    if (!call ||
        game::WwwManager::ScriptName(call->url) != game::WeatherPopUpNightButton::kGoToNightScript)
      continue;
    asked_ = true;
    // The old callback is moved into the new one before the assignment replaces it. The capture
    // shares ownership of the reply's storage and does not hold the round itself, so a late answer
    // still has somewhere to go.
    call->callback = [reply = reply_, original = std::move(call->callback)](
                         const std::optional<std::string>& text) {
      *reply = text;
      // The game's own handler still has to run, or the popup would never learn of the answer; it
      // may be empty, so it is tested first.
      if (original) original(text);
    };
    return;
  }
}

engine::Routine NightRound::Steps() {
  Step("opening the weather popup");
  co_await WaitCalm(PopupOrLoading, 0);
  if (AtNight()) {
    wasNight_ = true;
    Say("the city is at night already: no switch by day to try");
  } else {
    auto display = [] {
      return engine::GameObject::Find(game::CityNightParts::kWeatherDisplayObject);
    };
    if (!co_await TapOnceUp("the weather display", display, kOpenSeconds)) {
      Fail("the HUD shows no weather display");
      co_return;
    }
    Say("tapped the weather display by day");

    Step("tapping the night button");
    auto up = [] { return Popup() != nullptr; };
    if (co_await engine::WithTimeout(engine::WaitUntil(up), kOpenSeconds)) {
      Fail("the weather popup did not open");
      co_return;
    }
    auto button = []() -> engine::GameObject* {
      game::WeatherPopUpController* popup = Popup();
      game::WeatherPopUpNightButton* button = popup ? popup->popupNightButton.get() : nullptr;
      return button && Up(button->gameObject()) ? button->gameObject() : nullptr;
    };
    // Tested once and without waiting, because the tap below has no timeout and would wait on for
    // a button that is not there.
    if (!button()) {
      Fail("the weather popup shows no night button");
      co_return;
    }
    co_await TapWhenSeen("the night button", button);
    WatchRequest();
    Say(std::string(game::WeatherPopUpController::kSceneName) + " is up; tapped its " +
        game::WeatherPopUpController::kNightButtonObject);

    Step("waiting for the night");
    // The night counts only when the popup has gone as well, so the places are not read behind it.
    auto night = [] { return AtNight() && !Popup(); };
    // The request may go out after the tap: it is looked for until seen.
    auto settled = [this, &night] {
      if (!asked_) WatchRequest();
      return night() || (reply_->has_value() && !Granted(**reply_));
    };
    if (co_await engine::WithTimeout(engine::WaitUntil(settled), kNightSeconds)) {
      Fail(!asked_               ? "the night button sent no request"
           : reply_->has_value() ? "the city did not turn to night"
                                 : "no reply to the night request");
      co_return;
    }
    // The wait ended without the night, so a refusal is in and the outer optional holds a value.
    // The inner one may still be empty, which is told as "nothing".
    if (!night()) {
      // The popup stays on anything but the backend's yes.
      const std::optional<std::string>& text = **reply_;
      Fail(std::string("the backend kept the day: ") +
           game::WeatherPopUpNightButton::kGoToNightScript + " answered " +
           (text ? game::WwwManager::LoggedBody(*text) : std::string("nothing")));
      co_return;
    }
    Say("the backend agreed; the city is at night");
  }

  Step("reading the night places");
  // The city lays out its night places once the night is shown.
  auto shown = [] { return !NightPlaces().empty(); };
  // The timeout's result is dropped on purpose: a night without places is told, not failed.
  co_await engine::WithTimeout(engine::WaitUntil(shown), kPlacesSeconds);
  places_ = NightPlaces();
  if (places_.empty() && !wasNight_) {
    const std::optional<CityView> city = ReadCity();
    Say("no night place came up in " + std::to_string(static_cast<int>(kPlacesSeconds)) +
        " s; the city shows " +
        (city && !city->places.empty() ? Joined(city->places) : std::string("no places")));
  }
  Say("night places: " + Joined(places_));
}

}  // namespace trekvale
