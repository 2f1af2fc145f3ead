#pragma once
// Reports sessions to the SDK service: one starts on the tracker's first
// frame and on every focus gain, and ends on every focus loss. There is one
// tracker per run; it survives scene changes. It also hands a share result
// ("ShareCallback" with "1" for shared) to the waiting share callback.
#include <string>

#include "engine/Behaviour.h"

namespace game {

class KelmSessionTracker : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "KelmSessionTracker";
  static constexpr const char* kShareMessage = "ShareCallback";

  // The tracker of this run, or null.
  static KelmSessionTracker* Instance();

  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool focus) override;
  void OnDestroy() override;

 private:
  void ShareCallback(const std::string& result);
  bool IsInstance() const { return Instance() == this; }
};

}  // namespace game
