/*
 * Runs a state machine over shared, read-only controller data, while the parameter values and the
 * position in the current state live in the Animator. Update feeds frame time to Advance, which
 * moves time_, sends the events in the span just crossed and then tries a transition. Every entry
 * into a state goes through Enter, which bumps generation_; code that calls out to message
 * handlers compares that counter afterwards to learn whether the state it was working on is still
 * current.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {
namespace {
// Bounds the loops replayed in one frame, so a tiny looping state with a
// huge frame cannot stall the frame.
constexpr long kMaxLoopsPerFrame = 100;
// Absorbs rounding in summed frame times, both in seconds for events and in normalized time for
// exit times.
constexpr double kEps = 1e-9;

bool IsSet(float v) { return v != 0; }
}  // namespace

AnimatorState& AnimatorState::AddEvent(double at, std::string message, std::any argument) {
  events.push_back({at, std::move(message), std::move(argument)});
  return *this;
}

AnimatorTransition& AnimatorTransition::When(AnimatorCondition::Mode mode, std::string parameter,
                                             float threshold) {
  conditions.push_back({mode, std::move(parameter), threshold});
  return *this;
}

AnimatorTransition& AnimatorTransition::ExitTime(double normalized) {
  hasExitTime = true;
  exitTime = normalized;
  return *this;
}

// The reference points into states, so another AddState may reallocate the vector and invalidate
// it; finish chaining AddEvent first.
AnimatorState& AnimatorController::AddState(std::string stateName, double length, bool loop) {
  AnimatorState s;
  s.name = std::move(stateName);
  s.length = length;
  s.loop = loop;
  states.push_back(std::move(s));
  return states.back();
}

void AnimatorController::AddParameter(std::string paramName, AnimatorParameterType type,
                                      float defaultValue) {
  parameters.push_back({std::move(paramName), type, defaultValue});
}

AnimatorTransition& AnimatorController::AddTransition(std::string fromState, std::string toState) {
  AnimatorTransition t;
  t.from = std::move(fromState);
  t.to = std::move(toState);
  transitions.push_back(std::move(t));
  return transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string toState) {
  AnimatorTransition t;
  t.fromAnyState = true;
  t.to = std::move(toState);
  transitions.push_back(std::move(t));
  return transitions.back();
}

const AnimatorState* AnimatorController::FindState(const std::string& stateName) const {
  for (const auto& s : states)
    if (s.name == stateName) return &s;
  return nullptr;
}

// ---- the animator ----------------------------------------------------------

void Animator::set_controller(std::shared_ptr<const AnimatorController> c) {
  controller_ = std::move(c);
  Reset();
}

void Animator::Reset() {
  values_.clear();
  state_ = -1;
  time_ = 0;
  // Bumped even when no controller follows, so an event loop further up the call stack stops
  // instead of using the old state.
  ++generation_;
  if (!controller_) return;
  // Kept in the controller's parameter order, because Find and Holds pair values with names by
  // index.
  for (const auto& p : controller_->parameters) values_.push_back({p.type, p.defaultValue});
  if (controller_->states.empty()) return;
  int start = 0;
  for (size_t i = 0; i < controller_->states.size(); ++i)
    if (controller_->states[i].name == controller_->defaultState) start = static_cast<int>(i);
  Enter(start, 0);
}

void Animator::Enter(int state, double time) {
  state_ = state;
  time_ = time;
  fresh_ = true;
  ++generation_;
}

Animator::Value* Animator::Find(const std::string& name, AnimatorParameterType type, bool warn) {
  if (controller_) {
    for (size_t i = 0; i < controller_->parameters.size() && i < values_.size(); ++i) {
      if (controller_->parameters[i].name != name) continue;
      if (values_[i].type == type) return &values_[i];
      // The first parameter of that name decides; a wrong type counts as not found.
      break;
    }
  }
  if (warn)
    Debug::LogWarning("Parameter '" + name + "' does not exist on the animator of '" +
                      (gameObject() ? gameObject()->name() : std::string("?")) + "'.");
  return nullptr;
}

const Animator::Value* Animator::Find(const std::string& name, AnimatorParameterType type) const {
  return const_cast<Animator*>(this)->Find(name, type, false);
}

void Animator::SetBool(const std::string& name, bool value) {
  if (Value* v = Find(name, AnimatorParameterType::Bool, true)) v->value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(const std::string& name) const {
  if (const Value* v = Find(name, AnimatorParameterType::Bool)) return IsSet(v->value);
  if (const Value* v = Find(name, AnimatorParameterType::Trigger)) return IsSet(v->value);
  return false;
}

void Animator::SetInteger(const std::string& name, int value) {
  if (Value* v = Find(name, AnimatorParameterType::Int, true)) v->value = static_cast<float>(value);
}

int Animator::GetInteger(const std::string& name) const {
  const Value* v = Find(name, AnimatorParameterType::Int);
  return v ? static_cast<int>(v->value) : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
  if (Value* v = Find(name, AnimatorParameterType::Float, true)) v->value = value;
}

float Animator::GetFloat(const std::string& name) const {
  const Value* v = Find(name, AnimatorParameterType::Float);
  return v ? v->value : 0.0f;
}

void Animator::SetTrigger(const std::string& name) {
  if (Value* v = Find(name, AnimatorParameterType::Trigger, true)) v->value = 1;
}

void Animator::ResetTrigger(const std::string& name) {
  if (Value* v = Find(name, AnimatorParameterType::Trigger, true)) v->value = 0;
}

bool Animator::HasParameter(const std::string& name) const {
  if (!controller_) return false;
  for (const auto& p : controller_->parameters)
    if (p.name == name) return true;
  return false;
}

bool Animator::HasState(const std::string& state) const {
  return controller_ && controller_->FindState(state);
}

void Animator::Play(const std::string& state, double normalizedTime) {
  if (controller_) {
    for (size_t i = 0; i < controller_->states.size(); ++i) {
      const AnimatorState& s = controller_->states[i];
      if (s.name != state) continue;
      double n = std::isfinite(normalizedTime) ? std::max(0.0, normalizedTime) : 0.0;
      // Normalized time becomes seconds: 0.5 into a 4 s state enters at 2 s, and a state without
      // positive length enters at 0.
      Enter(static_cast<int>(i), n * std::max(0.0, s.length));
      return;
    }
  }
  Debug::LogWarning("Animator.Play: state '" + state + "' could not be found on '" +
                    (gameObject() ? gameObject()->name() : std::string("?")) + "'.");
}

const std::string& Animator::currentStateName() const {
  static const std::string kNone;
  if (!controller_ || state_ < 0) return kNone;
  return controller_->states[state_].name;
}

double Animator::normalizedTime() const {
  if (!controller_ || state_ < 0) return 0;
  double length = controller_->states[state_].length;
  // A state without length counts as finished, so an exit time of 1 or less is met at once.
  return length > 0 ? time_ / length : 1.0;
}

void Animator::FireEvents(double from, double to) {
  const AnimatorState& st = controller_->states[state_];
  if (st.events.empty() || !gameObject()) return;
  std::vector<AnimationEvent> events = st.events;  // a handler may replace the controller
  std::stable_sort(events.begin(), events.end(),
                   [](const auto& a, const auto& b) { return a.time < b.time; });
  const double length = std::max(0.0, st.length);
  const bool loop = st.loop && length > 0;
  const bool fresh = fresh_;
  const long gen = generation_;
  long first = loop ? static_cast<long>(std::floor(from / length)) : 0;
  long last = loop ? static_cast<long>(std::floor(to / length)) : 0;
  // Loops beyond the cap send nothing, and since time_ has already moved on they are not made up
  // later.
  last = std::min(last, first + kMaxLoopsPerFrame);
  for (long k = first; k <= last; ++k) {
    for (const auto& e : events) {
      double at = static_cast<double>(k) * length + std::clamp(e.time, 0.0, length);
      // An event exactly at from belongs to the previous advance, unless the state is fresh and
      // nothing has been sent yet.
      bool after = fresh ? at + kEps >= from : at > from + kEps;
      if (!after || at > to + kEps) continue;
      gameObject()->SendMessage(e.message, e.argument);
      if (gen != generation_) return;  // the handler moved the machine
    }
  }
}

bool Animator::Holds(const AnimatorTransition& t) const {
  // Time keeps counting over loops, so an exit time of 0.75 in a 4 s state holds from 3 s onwards,
  // not just once per loop.
  if (t.hasExitTime && normalizedTime() + kEps < t.exitTime) return false;
  for (const auto& c : t.conditions) {
    const Value* v = nullptr;
    for (size_t i = 0; i < controller_->parameters.size() && i < values_.size(); ++i)
      if (controller_->parameters[i].name == c.parameter) v = &values_[i];
    // A condition on an unknown parameter blocks the transition; a transition with no conditions
    // passes this loop freely.
    if (!v) return false;
    bool ok = false;
    switch (c.mode) {
      case AnimatorCondition::Mode::If:
        ok = IsSet(v->value);
        break;
      case AnimatorCondition::Mode::IfNot:
        ok = !IsSet(v->value);
        break;
      case AnimatorCondition::Mode::Greater:
        ok = v->value > c.threshold;
        break;
      case AnimatorCondition::Mode::Less:
        ok = v->value < c.threshold;
        break;
      case AnimatorCondition::Mode::Equals:
        ok = v->value == c.threshold;
        break;
      case AnimatorCondition::Mode::NotEqual:
        ok = v->value != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::TakeTransition() {
  const std::string& current = currentStateName();
  const AnimatorTransition* chosen = nullptr;
  int target = -1;
  auto consider = [&](const AnimatorTransition& t) {
    if (chosen) return;
    int to = -1;
    for (size_t i = 0; i < controller_->states.size(); ++i)
      if (controller_->states[i].name == t.to) to = static_cast<int>(i);
    // A transition whose target state does not exist is passed over, leaving later ones their
    // chance.
    if (to < 0 || !Holds(t)) return;
    chosen = &t;
    target = to;
  };
  for (const auto& t : controller_->transitions)
    if (t.fromAnyState && t.to != current) consider(t);
  for (const auto& t : controller_->transitions)
    if (!t.fromAnyState && t.from == current) consider(t);
  if (!chosen) return;
  // Clearing waits until a transition is chosen, so testing a trigger in one that fails does not
  // use it up.
  for (const auto& c : chosen->conditions)
    for (size_t i = 0; i < controller_->parameters.size() && i < values_.size(); ++i)
      if (controller_->parameters[i].name == c.parameter &&
          values_[i].type == AnimatorParameterType::Trigger)
        values_[i].value = 0;
  // Time past the exit point is not carried over; the new state starts at 0.
  Enter(target, 0);
}

void Animator::Advance(double seconds) {
  if (!controller_ || state_ < 0) return;
  double d = seconds * speed * controller_->states[state_].speed;
  // Negative, NaN or infinite steps become zero, yet entry events and transitions are still
  // handled, so a machine at speed 0 still reacts to parameters.
  if (!(d > 0) || !std::isfinite(d)) d = 0;
  double from = time_;
  time_ += d;
  long gen = generation_;
  FireEvents(from, time_);
  // A handler may have called Play or replaced the controller; returning here leaves fresh_ set,
  // so the new state still sends events at its entry time on the next advance.
  if (gen != generation_ || !controller_ || state_ < 0) return;
  fresh_ = false;
  TakeTransition();
}

void Animator::Update() {
  Advance(updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::OnEnable() {
  // The first enable skips the reset, so parameters set before it keep their values.
  if (wasDisabled_) Reset();
  wasDisabled_ = false;
}

void Animator::OnDisable() { wasDisabled_ = true; }

}  // namespace engine
