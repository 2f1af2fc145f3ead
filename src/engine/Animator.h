#pragma once
// A state machine of named animation states, driven by parameters.
//
// A controller (shared data, like a loaded asset) lists the states, the
// parameters with their defaults and the transitions. An Animator plays one
// controller: each frame it advances the current state's time by the frame
// time x speed x the state's speed, sends the state's animation events whose
// times it passed as named messages to its object, then takes at most one
// transition:
// - transitions from any state are tried first, in order, then those from
//   the current state; an any-state transition into the current state is
//   skipped;
// - a transition fires when all its conditions hold and, with an exit time,
//   once the state's normalized time has reached it;
// - the triggers a firing transition tests are consumed; a trigger that no
//   transition takes stays set until ResetTrigger.
// Transitions are instant. A looping state repeats its events every loop;
// normalized time keeps counting past 1 in both kinds. Disabling the
// animator (or its object) and enabling it again starts over from the
// default state with default parameters.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimationEvent {
  double time = 0;  // seconds into the state
  std::string message;
  std::any argument;
};

struct AnimatorState {
  std::string name;
  double length = 1;  // seconds
  bool loop = false;
  double speed = 1;
  std::vector<AnimationEvent> events;
  AnimatorState& AddEvent(double time, std::string message, std::any argument = {});
};

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0;  // bools and triggers: non-zero is set
};

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  Mode mode = Mode::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  bool fromAnyState = false;
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  double exitTime = 1;  // normalized

  AnimatorTransition& When(AnimatorCondition::Mode mode, std::string parameter,
                           float threshold = 0);
  AnimatorTransition& ExitTime(double normalized);
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorState> states;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // empty: the first state

  AnimatorState& AddState(std::string stateName, double length = 1, bool loop = false);
  void AddParameter(std::string paramName, AnimatorParameterType type, float defaultValue = 0);
  AnimatorTransition& AddTransition(std::string fromState, std::string toState);
  AnimatorTransition& AddAnyStateTransition(std::string toState);
  const AnimatorState* FindState(const std::string& stateName) const;
};

class Animator : public Behaviour {
 public:
  enum class UpdateMode { Normal, UnscaledTime };

  float speed = 1;
  UpdateMode updateMode = UpdateMode::Normal;

  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  // Starts the controller from its default state with default parameters.
  void set_controller(std::shared_ptr<const AnimatorController> c);

  // Unknown names (or the wrong type) log a warning and change nothing;
  // getters then give false / 0.
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;  // triggers read too
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool HasParameter(const std::string& name) const;

  // Jumps to a state, at a normalized time into it.
  void Play(const std::string& state, double normalizedTime = 0);
  bool HasState(const std::string& state) const;
  // Empty without a controller.
  const std::string& currentStateName() const;
  bool IsInState(const std::string& state) const { return currentStateName() == state; }
  double normalizedTime() const;
  double stateTime() const { return time_; }

  // Moves the machine by that many seconds of animation time (before speed).
  void Advance(double seconds);

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Value {
    AnimatorParameterType type;
    float value;
  };
  Value* Find(const std::string& name, AnimatorParameterType type, bool warn);
  const Value* Find(const std::string& name, AnimatorParameterType type) const;
  void Reset();
  void Enter(int state, double time);
  void FireEvents(double from, double to);
  bool Holds(const AnimatorTransition& t) const;
  void TakeTransition();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Value> values_;  // parallel to controller_->parameters
  int state_ = -1;
  double time_ = 0;
  bool fresh_ = true;  // events at the entry time still to fire
  long generation_ = 0;
  bool wasDisabled_ = false;
};

}  // namespace engine
