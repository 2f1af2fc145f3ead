#pragma once
// The intro video of the start scene. Prepared early, it plays over a black
// cover while the game's sound fades out; a second tap skips it. At the end
// the picture and the cover fade out, start-up gets its callback (before the
// cover has gone) and the component removes itself with its player and
// cover, fading the game's sound back in.
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "platform/VideoPlayer.h"

namespace game {

class StreamCinematic : public engine::Behaviour {
 public:
  static constexpr const char* kClipName = "Cinematic/intro_video";
  static constexpr const char* kObjectName = "Cinematic";
  static constexpr const char* kMissingClipLog = "Intro video not found: ";

  engine::Ref<platform::VideoPlayer> cinematicVideoPlayer;
  engine::Ref<engine::SpriteRenderer> Black;
  bool IsPlaying = false;
  std::function<void()> endedCallback;
  int taps = 0;
  bool _endHandled = false;

  // The component with its player and its cover (inactive until played);
  // a tap on its object counts towards a skip.
  static StreamCinematic* Build(engine::Transform* parent = nullptr);

  void InitCinematic();
  void PlayCinematic(std::function<void()> ended);
  void Skip();
  void KillMe();

  void Awake() override;

 private:
  enum class Preparation { NotStarted, Loading, Ready, NoClip };

  engine::Routine Prepare();
  engine::Routine Play();
  void EndReached();
  void RunEndedCallback();
  void FadeCoverOut();
  void SetCover(float value);

  Preparation preparation_ = Preparation::NotStarted;
  int endHandler_ = 0;
  bool callbackRun_ = false;
};

}  // namespace game
