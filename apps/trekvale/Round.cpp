/*
 * Runs autoplay's rounds and holds the waits and checks they share. Round::Update starts Steps as
 * a coroutine on a host object and reports true once the round is over; Fail ends it early with a
 * reason. The waits (TapWhenSeen, TapOnceUp, WaitCalm, ReadyOrGone) are polled through Ready, and
 * those with a clock start it in Begin. WatchReply, Told and AcceptedReply follow one network
 * answer through a shared ReplyText.
 */
#include "Round.h"

#include <algorithm>
#include <sstream>

#include "engine/SceneManager.h"
#include "engine/TextLabel.h"
#include "engine/Time.h"
#include "game/city/CityController.h"
#include "game/city/PinPointScript.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/items/TouristCenterController.h"
#include "game/items/TouristCenterLeaveButton.h"
#include "game/net/WwwManager.h"
#include "game/ui/SceneLoadingScript.h"
#include "game/ui/TutorialScript.h"

namespace trekvale {
namespace {
// The time the tourist center's way on to the city has to take a tap,
// and the guide's next bubble to come.
constexpr double kCenterBackSeconds = 3;
constexpr double kGuideSeconds = 3;
}  // namespace

bool PopupOrLoading() { return !NoPopup() || game::CurrencyManager::Loading(); }

std::string CoinsAndTickets() {
  return "coins " + std::to_string(game::CurrencyManager::Coins()) + ", tickets " +
         std::to_string(game::CurrencyManager::Tickets());
}

// Null when the scene has no "PinPoints" object or no place of this type is up, so callers must
// test the result.
engine::GameObject* CityPlace(game::PinPointTypes type) {
  engine::GameObject* places = engine::GameObject::Find("PinPoints");
  if (!places) return nullptr;
  for (game::PinPointScript* place : places->GetComponentsInChildren<game::PinPointScript>(false))
    if (place->PinpointType == type && Up(place->gameObject())) return place->gameObject();
  return nullptr;
}

TapWhenSeen::TapWhenSeen(const char* what, engine::GameObject* target)
    : what_(what), target_([ref = engine::Ref<engine::GameObject>(target)] { return ref.get(); }) {}

bool TapWhenSeen::Ready(engine::WaitPhase /*phase*/) {
  engine::GameObject* target = target_();
  if (!TapOnScreenWhenSeen(target, seenAt_)) return false;
  tapped_ = target;
  return true;
}

void TapOnceUp::Begin(engine::RoutineTask& /*waiter*/) { since_ = engine::Time::time(); }

bool TapOnceUp::Ready(engine::WaitPhase phase) {
  // While the target is up the tap decides. The clock counts only while it is not, and running out
  // ends the wait with tapped_ unset.
  if (Up(target_())) return TapWhenSeen::Ready(phase);
  return engine::Time::time() - since_ > seconds_;
}

void WaitCalm::Begin(engine::RoutineTask& /*waiter*/) { since_ = engine::Time::time(); }

bool WaitCalm::Ready(engine::WaitPhase /*phase*/) {
  const double now = engine::Time::time();
  if (busy_()) {
    // Each busy check restarts the quiet time. With 2 seconds asked and the last busy check at
    // 10.0, the wait ends at 12.0; with 0 it ends at the first check that finds nothing busy.
    since_ = now;
    return false;
  }
  return now - since_ >= seconds_;
}

std::string WaitCalm::Describe() const {
  std::ostringstream s;
  s << "waits for " << seconds_ << " s without a popup or a load";
  return s.str();
}

bool ReadyOrGone::Ready(engine::WaitPhase /*phase*/) {
  const bool up = up_();
  if (up) seen_ = true;
  // Absence counts as gone only after the thing was seen once. Something that never shows keeps
  // this waiting, which is why callers put it under a timeout.
  gone_ = !up && seen_;
  // ready_ is asked only while up_ holds, so it may use the object without testing for null.
  return gone_ || (up && ready_());
}

// Hooks into the first pending call to the script: the reply is noted, then the call's own
// callback runs as before. False means that no such call was pending, so it must be called after
// the request starts and before it is answered.
bool WatchReply(const std::string& script, const ReplyText& reply) {
  for (const auto& call : game::WwwManager::PendingCalls()) {
    if (!call || game::WwwManager::ScriptName(call->url) != script) continue;
    // A JSON post answers through its JSON callback.
    if (call->jsonCallback) {
      call->jsonCallback =
          [reply, original = std::move(call->jsonCallback)](const std::optional<game::Json>& json) {
            std::optional<std::string> text;
            if (json) text = json->dump();
            *reply = std::move(text);
            if (original) original(json);
          };
      return true;
    }
    call->callback =
        [reply, original = std::move(call->callback)](const std::optional<std::string>& text) {
          *reply = text;
          if (original) original(text);
        };
    return true;
  }
  return false;
}

std::string Told(const ReplyText& reply) {
  // Two layers of optional: the outer one is empty until a reply comes, the inner one when the
  // reply came without text.
  if (!reply->has_value()) return "no reply yet";
  const std::optional<std::string>& text = **reply;
  return text ? game::WwwManager::LoggedBody(*text) : std::string("nothing");
}

bool AcceptedReply(const ReplyText& reply) {
  if (!reply->has_value() || !**reply) return false;
  // Parsing without exceptions turns bad text into a value that is no object, so it is refused
  // below. Each field's presence and type is checked before it is read: {"success":true,"code":0}
  // passes, while a code of "0" as a string does not.
  const game::Json json = game::Json::parse(***reply, nullptr, false);
  return json.is_object() && json.contains("success") && json["success"].is_boolean() &&
         json["success"].get<bool>() && json.contains("code") && json["code"].is_number_integer() &&
         json["code"].get<int64_t>() == 0;
}

Round::~Round() {
  if (RoundHost* host = host_.get()) {
    // The routine runs as a member of this round and uses its fields, so it must stop before they
    // go.
    host->StopCoroutine(play_);
    engine::Destroy(host->gameObject());
  }
}

bool Round::Update() {
  if (over()) return true;
  if (!started_) {
    started_ = true;
    engine::GameObject* go = engine::GameObject::Create("AutoplayRound");
    // Rounds travel between scenes; without this a scene load would destroy the host and the
    // routine on it.
    engine::DontDestroyOnLoad(go);
    host_ = go->AddComponent<RoundHost>();
    // It runs at once up to its first wait.
    play_ = host_->StartCoroutine(Steps());
    // A Fail before the first wait has already settled the round, so the routine's state below
    // must not be read as a second outcome.
    if (over()) return true;
  }
  if (play_.running()) return false;
  if (play_.state() == engine::RoutineState::Finished)
    done_ = true;
  else
    Fail(std::string("the round's routine ended ") + engine::ToString(play_.state()));
  return true;
}

std::string Round::Name() const {
  std::string name = prefix_;
  // Cuts the prefix at its colon: "Resume: " becomes "Resume".
  if (const size_t colon = name.find(':'); colon != std::string::npos) name.resize(colon);
  return name;
}

// A nested step of the routine never fails the round itself: stopping the
// routine would free the frame of the step that awaits it while it runs.
void Round::Fail(const std::string& why) {
  // The first outcome stands; a later failure changes neither the reason nor the state.
  if (over()) return;
  why_ = "at " + step_ + ": " + why;
  failed_ = true;
  Say("stopped " + why_);
  if (RoundHost* host = host_.get()) host->StopCoroutine(play_);
}

engine::Routine Round::CloseAllPopups() {
  while (!NoPopup()) {
    co_await engine::WaitForSeconds(kDwellSeconds);
    // A popup may have closed by itself during the pause, and closing again would then have
    // nothing to act on.
    if (NoPopup()) break;
    if (game::PopupsManager* popups = game::PopupsManager::Existing()) popups->ClosePopup();
  }
}

// The scene, the player's data and the city controller change at different moments of a load, so
// all must agree and the loading screen must be gone before the city counts as reached.
bool InCity(const std::string& scene) {
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  game::CityController* controller = game::CityController::Instance();
  return active && active->name() == scene &&
         game::Player::Data().currentCitySceneName.value_or("") == scene && controller &&
         controller->initiated && !game::SceneLoadingScript::IsShown();
}

// Reports failure through why, which stays empty on arrival. It is a reference used across waits,
// so the caller's string must outlive this routine; the scene name is copied instead.
engine::Routine Round::ArriveIn(std::string scene, double seconds, std::string& why) {
  const double from = engine::Time::time();
  // One deadline serves the whole trip: with 20 seconds given and 15 gone, the next wait gets 5,
  // and it never drops below 0.
  auto left = [from, seconds] { return std::max(0.0, seconds - (engine::Time::time() - from)); };
  auto there = [&scene] { return InCity(scene); };
  auto center = [] {
    game::TouristCenterController* c = game::TouristCenterController::Find();
    return c && Up(c->Container) ? c : nullptr;
  };
  auto centerOrCity = [&there, &center] { return there() || center(); };
  why.clear();
  if (co_await engine::WithTimeout(engine::WaitUntil(centerOrCity), left())) {
    why = "neither the tourist center nor " + scene + " came";
    co_return;
  }
  if (!there()) {
    Say("the tourist center of " + center()->CityName + " is up");
    // After an arrival the guide may welcome him: each bubble is read out
    // and tapped on.
    auto bubble = []() -> engine::GameObject* {
      return engine::GameObject::Find(game::SpeechBubble::kObjectName);
    };
    // introAsked is tested first, so no time is lost when no welcome is due. The timeout gives
    // true when no bubble came, hence the negation.
    const bool welcome =
        center()->introAsked &&
        !co_await engine::WithTimeout(engine::WaitUntil(bubble), std::min(left(), kGuideSeconds));
    if (welcome) {
      // The bubble is held in a Ref because it may vanish during the pause, and it is tested again
      // before use. The loop ends when no bubble is found in time.
      while (engine::Ref<engine::GameObject> shown = bubble()) {
        co_await engine::WaitForSeconds(kDwellSeconds);
        auto* speech = shown ? shown->GetComponent<game::SpeechBubble>() : nullptr;
        if (!speech) break;
        const auto* text =
            speech->Container ? speech->Container->GetComponent<engine::TextLabel>() : nullptr;
        Say("the guide says \"" + (text ? text->text : std::string()) + "\"");
        speech->Clicked();
        if (co_await engine::WithTimeout(engine::WaitUntil(bubble), kGuideSeconds)) break;
      }
    }
    // The way out takes taps a second after it shows.
    auto back = [&center]() -> engine::GameObject* {
      game::TouristCenterController* c = center();
      auto* leave =
          c ? c->gameObject()->GetComponentInChildren<game::TouristCenterLeaveButton>() : nullptr;
      // Gives nothing until the button accepts clicks, so the tap is not spent too early.
      return leave && leave->canClick ? leave->gameObject() : nullptr;
    };
    if (co_await engine::WithTimeout(TapWhenSeen("the tourist center's Back", back),
                                     std::min(left(), kCenterBackSeconds))) {
      why = "the tourist center's Back is out of reach";
      co_return;
    }
    Say("tapped the tourist center's Back");
  }
  if (co_await engine::WithTimeout(engine::WaitUntil(there), left())) why = scene + " did not come";
}

}  // namespace trekvale
