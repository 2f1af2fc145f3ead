/*
 * Buys one trip on the globe: Steps() is a coroutine that opens the globe, brings up the target
 * city's panel, buys what the panel offers, and waits for the flight and the arrival. Its waits
 * poll small lambdas that look up the live scene anew, because panels and popups come and go
 * between frames. WithTimeout() yields true when the time ran out. As they go, the stages fill the
 * string members, from which Summary() tells how far the round came.
 */
#include "GlobeRound.h"

#include "GlobeSteps.h"
#include "Shown.h"
#include "TravelDescribers.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/travel/GlobeLocationPinpointScript.h"
#include "game/travel/GlobeLocationPopupScript.h"
#include "game/travel/GlobeLocationScript.h"
#include "game/travel/GlobeRotator.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/GlobeTraveler.h"
#include "game/travel/GlobeZoomer.h"
#include "game/travel/UnlockCityPopup.h"
#include "game/ui/SceneLoadingScript.h"

namespace trekvale {
namespace {

// Taps on a city a player would make: the globe's first press counts as
// its double tap, so a tap may need another, and one may reach a neighbour.
constexpr int kMarkerTaps = 4;
constexpr double kMarkerTapSeconds = 1;

bool AtNight() { return game::Player::Data().timeStatus == game::DayTime::Night; }

std::string CityName() { return game::Player::Data().currentCityName.value_or("the city"); }

game::UnlockCityPopup* Purchase() {
  game::UnlockCityPopup* popup = Shown<game::UnlockCityPopup>();
  return popup && Up(popup->Container) ? popup : nullptr;
}

// Presses and releases on the city's marker where the globe's camera
// shows it; false when it is not in view.
bool TapMarker(int64_t city) {
  // Any link may be absent (no globe shown, no anchor for the city, no marker up, no camera), and
  // then nothing is pressed.
  game::GlobeScript* globe = ShownGlobe();
  game::GlobeLocationScript* anchor = globe ? globe->FindAnchor(city) : nullptr;
  if (!anchor || !anchor->Pinpoint || !Up(anchor->Pinpoint->gameObject()) ||
      !globe->perspectiveCamera)
    return false;
  const engine::Vector3 at =
      globe->perspectiveCamera->WorldToScreenPoint(anchor->Pinpoint->transform()->position());
  // A point behind the camera still gets x and y, but its z is not positive; pressing there would
  // hit some unrelated spot.
  if (at.z <= 0) return false;
  engine::InputSystem& input = engine::World::Current().input();
  input.PointerDown({at.x, at.y});
  input.PointerUp({at.x, at.y});
  // True tells that the press was sent, not that the marker took it; the caller watches the panel
  // for that.
  return true;
}

// Joins what is up with commas: an unlock price of 20 with the coming-soon container up gives
// "unlock for 20 tickets, coming soon".
std::string Offers(const game::GlobeLocationPopupScript& panel) {
  std::string s;
  if (Up(panel.UnlockButton))
    s += "unlock for " + std::to_string(panel.Location.UnlockPrice) + " tickets";
  if (Up(panel.TravelNowButton))
    s += std::string(s.empty() ? "" : ", ") + "travel now for " + panel.PriceText->text + " coins";
  if (Up(panel.ComingSoonContainer)) s += std::string(s.empty() ? "" : ", ") + "coming soon";
  return s.empty() ? "nothing" : s;
}

}  // namespace

std::string GlobeRound::Summary() const {
  // A round that took no shortcut for a told reason is also ok(), with shortcut_, city_ and
  // arrived_ still empty, so this case must come before the next one.
  if (ok() && !notTaken_.empty()) return "no shortcut on the globe (" + notTaken_ + ")";
  if (ok()) return shortcut_ + " to " + city_ + ", arrived in " + arrived_;
  std::string s = city_.empty() ? "no shortcut on the globe" : shortcut_ + " to " + city_;
  if (failed()) s += " (" + why_ + ")";
  return s;
}

engine::Routine GlobeRound::Steps() {
  Step("opening the globe");
  co_await WaitCalm(PopupOrLoading, 0);
  const int64_t here = game::Player::Data().currentCityId;
  // None of these is a failure: notTaken_ is set and the round ends without Fail(). The first
  // match gives the reason, so at night in Rome it is Rome that is told.
  if (here == kFromCity || here == kToCity || AtNight()) {
    notTaken_ = here == kFromCity ? "still in Rome, and the shortcut is taken in the new city"
                : here == kToCity ? "in Washington already"
                                  : "night in " + CityName() + ", and the shortcut is taken by day";
    Say("no shortcut: " + notTaken_);
    co_return;
  }
  coinsBefore_ = game::CurrencyManager::Coins();
  ticketsBefore_ = game::CurrencyManager::Tickets();
  std::string opened;
  co_await OpenGlobe(opened);
  if (!opened.empty()) {
    Fail(opened);
    co_return;
  }
  auto panel = []() -> engine::GameObject* {
    game::GlobeLocationPopupScript* p = ShownGlobePanel();
    return p && NoPopup() ? p->gameObject() : nullptr;
  };
  auto rest = [] { return GlobeAtRest() && !ShownGlobePanel(); };
  // Drops the first word of each line: "A: b c" is told as "b c". A line with no space is kept
  // whole, as npos + 1 wraps to 0.
  for (const std::string& line : GlobeLines()) Say("shows " + line.substr(line.find(' ') + 1));

  Step("selecting Washington");
  auto selected = [] {
    return ShownGlobePanel() && ShownGlobePanel()->Location.Id == kToCity && GlobeStill();
  };
  for (int i = 0; i < kMarkerTaps && !selected(); ++i) {
    if (ShownGlobePanel()) {
      // Washington's marker lies close to New York's, and from afar a tap
      // on it may reach the other; that city's panel turns the globe to it,
      // where the two lie apart.
      const std::string other = ShownGlobePanel()->Location.Name;
      if (!co_await TapOnceUp("the city panel", panel, kReachSeconds)) {
        Fail("the panel of " + other + " is out of reach");
        co_return;
      }
      Say("the tap reached " + other + "; closed its panel, the globe turned there");
      if (co_await engine::WithTimeout(engine::WaitUntil(rest), kOpenSeconds)) {
        Fail("the globe did not come to rest");
        co_return;
      }
    }
    if (!TapMarker(kToCity)) {
      Fail("Washington's marker is not in view");
      co_return;
    }
    // A timeout is no failure here: after at most 1 + 3 = 4 s the loop looks again at which panel
    // came up, if any, and taps anew.
    co_await engine::WithTimeout(engine::WaitUntil(selected), kMarkerTapSeconds + 3);
  }
  if (!selected()) {
    Fail("Washington's marker is out of reach");
    co_return;
  }
  city_ = ShownGlobePanel()->Location.Name;
  Say("tapped " + city_ + ": its panel shows \"" + ShownGlobePanel()->StarsDescriptionText->text +
      "\", stars " + ShownGlobePanel()->StarsText->text + "; offers " + Offers(*ShownGlobePanel()));

  Step("taking the panel's offer");
  // Decided before the tap and kept, since the popup's currency, the script watched for and the
  // texts follow from it. With both buttons up, travelling now wins; offer() below tests them in
  // the same order, so the button tapped agrees.
  const bool now = Up(ShownGlobePanel()->TravelNowButton);
  shortcut_ = now ? "travelled now for coins" : "unlocked for tickets";
  if (!now && !Up(ShownGlobePanel()->UnlockButton)) {
    Fail(city_ + "'s panel offers no shortcut");
    co_return;
  }
  auto offer = []() -> engine::GameObject* {
    game::GlobeLocationPopupScript* p = ShownGlobePanel();
    if (!p || !NoPopup()) return nullptr;
    return Up(p->TravelNowButton) ? p->TravelNowButton.get()
           : Up(p->UnlockButton)  ? p->UnlockButton.get()
                                  : nullptr;
  };
  if (!co_await TapOnceUp("the panel's offer", offer, kReachSeconds)) {
    Fail("the panel's offer is out of reach");
    co_return;
  }
  if (!now) Say(city_ + " is still locked to him: the panel offers the unlock, not the flight now");
  auto popup = [] { return Purchase() != nullptr; };
  if (co_await engine::WithTimeout(engine::WaitUntil(popup), kOpenSeconds)) {
    Fail("the unlock popup did not open");
    co_return;
  }
  Say(std::string(game::UnlockCityPopup::kPopupName) + " shows \"" +
      Purchase()->CityDescriptionText->text + "\" for " + Purchase()->PriceText->text +
      (now ? " coins" : " tickets"));

  Step("buying the shortcut");
  const char* script =
      now ? game::UnlockCityPopup::kVipScript : game::UnlockCityPopup::kUnlockScript;
  // Gives no button once purchasing or startedTravel is set, so a purchase under way is not
  // pressed again.
  auto buy = []() -> engine::GameObject* {
    game::UnlockCityPopup* p = Purchase();
    if (!p || p->purchasing || p->startedTravel) return nullptr;
    engine::Transform* b = p->Container->transform()->Find(game::UnlockCityPopup::kButtonObject);
    return b ? b->gameObject() : nullptr;
  };
  if (!co_await TapOnceUp("the purchase button", buy, kReachSeconds)) {
    Fail("the purchase button is out of reach");
    co_return;
  }
  // WatchReply() is tried on each poll until it returns true, then left alone; watched thus tells
  // a request that was not found from one that got no answer. reply_ holds two optionals: the
  // outer one is filled by an answer, even if the inner one has no text.
  bool watched = false;
  auto answered = [this, &watched, script] {
    if (!watched) watched = WatchReply(script, reply_);
    return reply_->has_value();
  };
  if (co_await engine::WithTimeout(engine::WaitUntil(answered), kPurchaseSeconds)) {
    Fail(watched ? "the purchase was not answered" : "the purchase was not posted");
    co_return;
  }
  Say(std::string(script) + " answered " + Told(reply_));

  Step("flying to Washington");
  const double from = engine::Time::time();
  // One budget for the whole trip, never below zero: if the flight shows after 10 s and the
  // fast-forward takes 2 s, ArriveIn() gets 150 - 12 = 138 s.
  auto left = [from] { return std::max(0.0, kTripSeconds - (engine::Time::time() - from)); };
  auto flying = [] {
    auto* t = engine::FindObjectOfType<game::GlobeTraveler>(true);
    return t && Up(t->gameObject());
  };
  if (co_await engine::WithTimeout(engine::WaitUntil(flying), left())) {
    Fail("the flight did not start");
    co_return;
  }
  auto forward = []() -> engine::GameObject* {
    auto* t = engine::FindObjectOfType<game::GlobeTraveler>(true);
    return t && Up(t->FastForwardButton) ? t->FastForwardButton.get() : nullptr;
  };
  // Optional: if no button can be tapped within 3 s, the round goes on and waits out the flight.
  if (co_await TapOnceUp("the fast-forward button", forward, kReachSeconds))
    Say("fast-forwarded the flight");

  Step("arriving in Washington");
  std::string why;
  co_await ArriveIn(city_, left(), why);
  if (!why.empty()) {
    Fail(why);
    co_return;
  }
  arrived_ = CityName();
  Say("arrived in " + arrived_ + " (city " + std::to_string(game::Player::Data().currentCityId) +
      "); coins " + std::to_string(coinsBefore_) + ", tickets " + std::to_string(ticketsBefore_) +
      " -> " + CoinsAndTickets());
}

}  // namespace trekvale
