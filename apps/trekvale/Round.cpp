#include "Round.h"

#include <sstream>

#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"

namespace trekvale {

bool PopupOrLoading() { return !NoPopup() || game::CurrencyManager::Loading(); }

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
  if (Up(target_())) return TapWhenSeen::Ready(phase);
  return engine::Time::time() - since_ > seconds_;
}

void WaitCalm::Begin(engine::RoutineTask& /*waiter*/) { since_ = engine::Time::time(); }

bool WaitCalm::Ready(engine::WaitPhase /*phase*/) {
  const double now = engine::Time::time();
  if (busy_()) {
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
  gone_ = !up && seen_;
  return gone_ || (up && ready_());
}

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
  if (!reply->has_value()) return "no reply yet";
  const std::optional<std::string>& text = **reply;
  return text ? game::WwwManager::LoggedBody(*text) : std::string("nothing");
}

Round::~Round() {
  if (RoundHost* host = host_.get()) {
    host->StopCoroutine(play_);
    engine::Destroy(host->gameObject());
  }
}

bool Round::Update() {
  if (over()) return true;
  if (!started_) {
    started_ = true;
    engine::GameObject* go = engine::GameObject::Create("AutoplayRound");
    engine::DontDestroyOnLoad(go);
    host_ = go->AddComponent<RoundHost>();
    // It runs at once up to its first wait.
    play_ = host_->StartCoroutine(Steps());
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
  if (const size_t colon = name.find(':'); colon != std::string::npos) name.resize(colon);
  return name;
}

// A nested step of the routine never fails the round itself: stopping the
// routine would free the frame of the step that awaits it while it runs.
void Round::Fail(const std::string& why) {
  if (over()) return;
  why_ = "at " + step_ + ": " + why;
  failed_ = true;
  Say("stopped " + why_);
  if (RoundHost* host = host_.get()) host->StopCoroutine(play_);
}

engine::Routine Round::CloseAllPopups() {
  while (!NoPopup()) {
    co_await engine::WaitForSeconds(kDwellSeconds);
    if (NoPopup()) break;
    if (game::PopupsManager* popups = game::PopupsManager::Existing()) popups->ClosePopup();
  }
}

}  // namespace trekvale
