#pragma once
// What autoplay's rounds after the jobs share, with each other and with
// autoplay itself: the dwell before a tap, so that the text view shows a
// screen before it is tapped, and a round as a routine of the steps a
// player takes, with its lines, the step it is at, the waits its steps
// share (a tap once the target has been up a while, a calm moment with no
// popup) and the round's end with a reason.
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>

#include "Shown.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "game/city/PinPointTypes.h"
#include "game/ui/PopupsManager.h"

namespace trekvale {

// Game seconds a screen is up before autoplay taps on it.
inline constexpr double kDwellSeconds = 0.5;

// Whether `target` has been up for the dwell time; `seenAt` keeps the time
// it came up, -1 while it is not up.
inline bool Dwelt(const engine::GameObject* target, double& seenAt) {
  if (!Up(target)) {
    seenAt = -1;
    return false;
  }
  const double now = engine::Time::time();
  if (seenAt < 0) seenAt = now;
  return now - seenAt >= kDwellSeconds;
}

// No popup is up or on its way.
inline bool NoPopup() {
  game::PopupsManager* popups = game::PopupsManager::Existing();
  return !popups || (popups->Popups.empty() && !popups->Loading);
}

// A popup is up or on its way, or the totals are loading: what a round
// waits out before it begins.
bool PopupOrLoading();

// The player's coins and tickets as the rounds tell them.
std::string CoinsAndTickets();

// The city's place of that type, up on the screen; none when it is not.
engine::GameObject* CityPlace(game::PinPointTypes type);

// Taps the numbered object of the text view that is `target` or lies in it
// once it has been up for the dwell time; true once tapped.
bool TapOnScreenWhenSeen(engine::GameObject* target, double& seenAt);

// Which object a tap is for, asked again at each check: a screen's objects
// come and go.
using TargetOf = std::function<engine::GameObject*()>;

// Waits until the target has been up for the dwell time and a tap reached
// it; gives the object tapped. The target is a named callable, as for
// engine::WaitUntil, or an object that is there already; `what` names it
// in the list of waiting routines.
class TapWhenSeen : public engine::Wait {
 public:
  template <class F>
  requires std::is_invocable_r_v<engine::GameObject*, F&> TapWhenSeen(const char* what, F& target)
      : what_(what), target_(target) {}
  template <class F>
  TapWhenSeen(const char* what, const F&& target) = delete;
  TapWhenSeen(const char* what, engine::GameObject* target);
  bool Ready(engine::WaitPhase phase) override;
  std::string Describe() const override { return std::string("waits to tap ") + what_; }
  engine::GameObject* await_resume() const { return tapped_.get(); }

 protected:
  const char* what_;
  TargetOf target_;
  double seenAt_ = -1;
  engine::Ref<engine::GameObject> tapped_;
};

// The same, giving up when the target is not up within `seconds`; gives
// whether it tapped.
class TapOnceUp : public TapWhenSeen {
 public:
  template <class F>
  TapOnceUp(const char* what, F& target, double seconds)
      : TapWhenSeen(what, target), seconds_(seconds) {}
  template <class F>
  TapOnceUp(const char* what, const F&& target, double seconds) = delete;
  TapOnceUp(const char* what, engine::GameObject* target, double seconds)
      : TapWhenSeen(what, target), seconds_(seconds) {}
  void Begin(engine::RoutineTask& waiter) override;
  bool Ready(engine::WaitPhase phase) override;
  bool await_resume() const { return tapped_.get() != nullptr; }

 private:
  double seconds_;
  double since_ = 0;
};

// Waits until `busy` has not held for `seconds` of game time in a row; at
// once when it does not hold and no time is asked for.
class WaitCalm : public engine::Wait {
 public:
  template <class F>
  requires engine::NamedPredicate<F> WaitCalm(F& busy, double seconds)
      : busy_(busy), seconds_(seconds) {}
  template <class F>
  WaitCalm(const F&& busy, double seconds) = delete;
  bool await_ready() const { return seconds_ <= 0 && !busy_(); }
  void Begin(engine::RoutineTask& waiter) override;
  bool Ready(engine::WaitPhase phase) override;
  std::string Describe() const override;

 private:
  std::function<bool()> busy_;
  double seconds_;
  double since_ = 0;
};

// Waits until `ready` holds, or until what `up` tells of (a popup the
// round reads) has come and gone again; a popup that closes itself on a
// refused reply does so. Gives whether it is ready.
class ReadyOrGone : public engine::Wait {
 public:
  template <class U, class R>
  requires engine::NamedPredicate<U> && engine::NamedPredicate<R> ReadyOrGone(U& up, R& ready)
      : up_(up), ready_(ready) {}
  bool Ready(engine::WaitPhase phase) override;
  std::string Describe() const override { return "waits for a popup to be read"; }
  bool await_resume() const { return !gone_; }

 private:
  std::function<bool()> up_;
  std::function<bool()> ready_;
  bool seen_ = false;
  bool gone_ = false;
};

// The reply text of one request, once it came: empty inside while none
// came yet, nullopt inside for a request that got no reply.
using ReplyText = std::shared_ptr<std::optional<std::optional<std::string>>>;

// The city `scene` is up: its scene active and the player's, its data in,
// no loading cover.
bool InCity(const std::string& scene);

// Takes the reply of the first pending request of `script` into `reply`,
// the request's own callback running after; false while none is out.
bool WatchReply(const std::string& script, const ReplyText& reply);
// The reply as a round tells it.
std::string Told(const ReplyText& reply);
// The reply came and is an accepted one: "success" true and "code" 0.
bool AcceptedReply(const ReplyText& reply);

// Runs the rounds' routines; kept across scene loads, since a round goes
// from the city to a job's scene and back.
class RoundHost : public engine::Behaviour {};

// A round's steps are the routine `Steps`; it names the step it is at with
// `Step`, so that a round stopped from outside says where.
class Round {
 public:
  Round(const Round&) = delete;
  Round& operator=(const Round&) = delete;
  virtual ~Round();

  // Begins the round on its first call; true once it is over, well or not.
  bool Update();
  // The round came to its end well.
  bool ok() const { return done_; }
  // Ends the round at its current step with a reason (autoplay gave up, or
  // a step went wrong); the routine goes no further.
  void Fail(const std::string& why);
  // The round's name as its lines begin ("Shop"), the step it is at, and
  // why it ended short ("at <step>: <reason>"), for autoplay's last word.
  std::string Name() const;
  const std::string& StepAt() const { return step_; }
  const std::string& Why() const { return why_; }

 protected:
  Round(std::ostream& out, const char* prefix) : out_(out), prefix_(prefix) {}
  virtual engine::Routine Steps() = 0;

  void Say(const std::string& line) { out_ << prefix_ << line << std::endl; }
  void Step(std::string name) { step_ = std::move(name); }
  // The round has come to its end, well or not.
  bool over() const { return done_ || failed_; }
  bool failed() const { return failed_; }

  // Closes the popups one at a time, each once it has been up for the
  // dwell time, until none is up or on its way.
  engine::Routine CloseAllPopups();
  // After a trip: waits within `seconds` for the arrival's tourist center,
  // taps its Back as a player does, then waits for the city `scene` to be
  // up. `why` tells what did not come, empty once he is there; the round
  // fails with it itself.
  engine::Routine ArriveIn(std::string scene, double seconds, std::string& why);
  // Opens the globe from the city menu (or as its button does where the
  // menu keeps it hidden), closes what it shows by itself and waits for it
  // to rest; `why` tells what did not come, empty once it rests.
  engine::Routine OpenGlobe(std::string& why);
  // Opens the Pad from the HUD's button (or as the button does where the
  // city hides it); `why` tells what is missing, empty once asked.
  engine::Routine OpenPad(std::string& why);

  std::ostream& out_;
  const char* prefix_;
  std::string why_;

 private:
  std::string step_ = "the start";
  engine::Ref<RoundHost> host_;
  engine::Coroutine play_;
  bool started_ = false;
  bool done_ = false;
  bool failed_ = false;
};

}  // namespace trekvale
