#pragma once
// A component that runs routines and delayed invocations.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {

struct Invocation;

class Behaviour : public Component {
 public:
  Behaviour() { internal().behaviour = true; }
  ~Behaviour() override;

  // Runs the routine at once up to its first wait.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& c);
  void StopAllCoroutines();

  // Calls the named message handler of this component after a delay in
  // game seconds; the repeating form calls it every `rate` seconds after.
  void Invoke(const std::string& method, double delay);
  void InvokeRepeating(const std::string& method, double delay, double rate);
  // The same with an explicit function, still cancellable by name.
  void Invoke(const std::string& name, std::function<void()> fn, double delay, double rate = -1);
  void CancelInvoke(const std::string& method);
  void CancelInvoke();
  bool IsInvoking(const std::string& method) const;
  bool IsInvoking() const;

 private:
  friend class World;
  friend class RoutineRunner;
  // Its running routines and pending invocations; the world owns them.
  std::vector<RoutineTask*> routines_;
  std::vector<Invocation*> invokes_;
};

}  // namespace engine
