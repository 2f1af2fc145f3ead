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
  const std::optional<game::Json> root =
      reply ? game::JsonReader::ParseObject(*reply) : std::nullopt;
  const game::Json* success = root ? game::JsonReader::Find(*root, "success") : nullptr;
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

std::string NightRound::StepName() const {
  switch (step_) {
    case Step::OpenPopup:
      return "opening the weather popup";
    case Step::TapButton:
      return "tapping the night button";
    case Step::WaitNight:
      return "waiting for the night";
    case Step::Places:
      return "reading the night places";
    case Step::Done:
      return "the end";
    case Step::Failed:
      return "a failure";
  }
  return "?";
}

std::string NightRound::Summary() const {
  if (step_ == Step::Done)
    return (wasNight_ ? "night already, night places: " : "night switched, night places: ") +
           Joined(places_);
  if (step_ == Step::Failed) return "night not switched (" + why_ + ")";
  return "night not switched";
}

void NightRound::WatchRequest() {
  for (const auto& call : game::WwwManager::PendingCalls()) {
    if (!call ||
        game::WwwManager::ScriptName(call->url) != game::WeatherPopUpNightButton::kGoToNightScript)
      continue;
    asked_ = true;
    call->callback = [reply = reply_, original = std::move(call->callback)](
                         const std::optional<std::string>& text) {
      *reply = text;
      if (original) original(text);
    };
    return;
  }
}

bool NightRound::Update() {
  const double waited = Waited();
  switch (step_) {
    case Step::OpenPopup: {
      if (Busy()) return false;
      if (AtNight()) {
        wasNight_ = true;
        Say("the city is at night already: no switch by day to try");
        Next(Step::Places);
        return false;
      }
      if (!TapOnceUp(engine::GameObject::Find(game::CityNightParts::kWeatherDisplayObject),
                     kOpenSeconds, "the HUD shows no weather display"))
        return over();
      Say("tapped the weather display by day");
      Next(Step::TapButton);
      return false;
    }
    case Step::TapButton: {
      game::WeatherPopUpController* popup = Popup();
      if (!popup) return GaveUp(kOpenSeconds, "the weather popup did not open");
      game::WeatherPopUpNightButton* button = popup->popupNightButton.get();
      if (!button || !Up(button->gameObject())) {
        Fail("the weather popup shows no night button");
        return true;
      }
      if (!TapWhenSeen(button->gameObject())) return false;
      WatchRequest();
      Say(std::string(game::WeatherPopUpController::kSceneName) + " is up; tapped its " +
          game::WeatherPopUpController::kNightButtonObject);
      Next(Step::WaitNight);
      return false;
    }
    case Step::WaitNight: {
      if (!asked_) WatchRequest();
      if (AtNight() && !Popup()) {
        Say("the backend agreed; the city is at night");
        Next(Step::Places);
        return false;
      }
      if (reply_->has_value() && !Granted(**reply_)) {
        // The popup stays on anything but the backend's yes.
        const std::optional<std::string>& text = **reply_;
        Fail(std::string("the backend kept the day: ") +
             game::WeatherPopUpNightButton::kGoToNightScript + " answered " +
             (text ? game::WwwManager::LoggedBody(*text) : std::string("nothing")));
        return true;
      }
      return GaveUp(kNightSeconds, !asked_               ? "the night button sent no request"
                                   : reply_->has_value() ? "the city did not turn to night"
                                                         : "no reply to the night request");
    }
    case Step::Places: {
      // The city lays out its night places once the night is shown.
      places_ = NightPlaces();
      if (places_.empty() && waited < kPlacesSeconds) return false;
      if (places_.empty() && !wasNight_) {
        const std::optional<CityView> city = ReadCity();
        Say("no night place came up in " + std::to_string(static_cast<int>(kPlacesSeconds)) +
            " s; the city shows " +
            (city && !city->places.empty() ? Joined(city->places) : std::string("no places")));
      }
      Say("night places: " + Joined(places_));
      Next(Step::Done);
      return true;
    }
    case Step::Done:
    case Step::Failed:
      return true;
  }
  return false;
}

}  // namespace trekvale
