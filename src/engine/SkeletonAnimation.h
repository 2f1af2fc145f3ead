#pragma once
// A skeletal animation in the small: named animations of a skeleton, played
// on numbered tracks on game time. An entry played once completes at its
// end and stays the track's current entry until the track is cleared;
// nothing is drawn, a reader asks what plays.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {

struct SkeletonAnimationClip {
  std::string name;
  double duration = 1;  // seconds
};

class SkeletonAnimation : public Behaviour {
 public:
  struct TrackEntry {
    std::string animation;
    double duration = 0;
    double trackTime = 0;
    bool loop = false;
    bool IsComplete() const { return !loop && trackTime >= duration; }
  };

  void AddAnimation(SkeletonAnimationClip clip);
  bool HasAnimation(const std::string& name) const;

  // Replaces what the track plays; false, changing nothing, for an
  // animation the skeleton does not have.
  bool SetAnimation(int track, const std::string& name, bool loop);
  void ClearTrack(int track);
  void ClearTracks() { tracks_.clear(); }
  // The track's entry, or none when it plays nothing.
  const TrackEntry* GetCurrent(int track) const;
  // Whether the track's current entry has completed; an empty track has.
  bool CurrentComplete(int track) const;

  void Update() override;

 private:
  std::vector<SkeletonAnimationClip> clips_;
  std::map<int, TrackEntry> tracks_;
};

}  // namespace engine
