#pragma once
// The 3-2-1 countdown (or the "ready" countdown) before play and after each
// continue: one number a second, then the go text, at which the callback
// runs; the object goes 2.5 s after that.
#include <cstdint>
#include <functional>

#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class CountdownScript : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  static constexpr const char* kTemplatePath = "GlobalResources/All/Countdown";
  static constexpr const char* kReadyTerm = "Work - Before/WORK_COUNTDOWN_READY";
  static constexpr const char* kGoTerm = "Work - Before/WORK_COUNTDOWN_LETS_GO";
  static constexpr float kGoFadeSeconds = 2;
  static constexpr float kGoLingerSeconds = 2.5f;

  engine::Ref<engine::TextLabel> Text;
  int32_t Time = 0;
  bool enableReadyText = false;
  Callback doneCallback;
  engine::Ref<engine::AudioSource> countdownLong;
  engine::Ref<engine::AudioSource> countdownShort;

  // A countdown from the template under `parent` (keeping its world
  // place); it counts from its first frame. Null when the template is
  // missing.
  static CountdownScript* Start(int32_t seconds, engine::Transform* parent, Callback callback,
                                bool enableReadyText = false);
  static engine::GameObject* BuildTemplate();

  void SetTimeAndCallback(int32_t seconds, Callback callback);

  void Start() override;

 private:
  engine::Routine Count();
};

}  // namespace game
