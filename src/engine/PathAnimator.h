#pragma once
// Moves a target transform along a tween path at constant speed and tells
// its listeners when the end is reached. The target can change or go away
// while it plays: without one the animator still runs to the end, moving
// nothing, so hand-over components can swap objects between animators.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/TweenPath.h"

namespace engine {

class PathAnimator : public Behaviour {
 public:
  class ReachedEvent {
   public:
    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // A copy runs, so a listener may add others for the next time.
    void Invoke() const;

   private:
    std::vector<std::function<void()>> listeners_;
  };

  Ref<Transform> target;
  std::shared_ptr<const TweenPath> path;
  float duration = 1;  // seconds for the whole path
  bool playOnStart = false;
  // Runs once each time a play reaches the end.
  ReachedEvent onReachedEnd;

  // 0 at the start of the path, 1 at its end.
  float pathPosition() const { return pathPosition_; }
  // Places the target there at once (clamped to 0..1).
  void set_pathPosition(float fraction);
  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }

  void Start() override;
  void Update() override;

 private:
  void Place();

  float pathPosition_ = 0;
  bool playing_ = false;
};

}  // namespace engine
