#pragma once
// The older, state-less animation component: a list of named clips and a
// default one. Playing a clip runs it on game time from its start; nothing
// blends, and a clip that does not loop stops at its end.
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {

struct AnimationClip {
  std::string name;
  double length = 1;  // seconds
  bool loop = false;
};

class Animation : public Behaviour {
 public:
  // The default clip's name; Play() plays it.
  std::string clip;
  bool playAutomatically = false;

  // The first clip added becomes the default when none is named.
  void AddClip(AnimationClip c);
  const AnimationClip* GetClip(const std::string& name) const;
  int clipCount() const { return static_cast<int>(clips_.size()); }

  // False, changing nothing, when there is no such clip.
  bool Play();
  bool Play(const std::string& name);
  void Stop() { playing_ = -1; }
  bool isPlaying() const { return playing_ >= 0; }
  bool IsPlaying(const std::string& name) const;
  // Seconds into the clip playing now.
  double time() const { return time_; }

  void Start() override;
  void Update() override;

 private:
  std::vector<AnimationClip> clips_;
  int playing_ = -1;
  double time_ = 0;
};

}  // namespace engine
