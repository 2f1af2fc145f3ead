/*
 * Clips are looked up by name and copied into per-track entries, whose clocks Update moves on by
 * the frame's delta time. Completion is not stored or signalled: it is worked out from an entry's
 * clock when asked.
 */
#include "engine/SkeletonAnimation.h"

#include <algorithm>

#include "engine/Time.h"

namespace engine {

void SkeletonAnimation::AddAnimation(SkeletonAnimationClip clip) {
  // Names are not checked for duplicates; the first clip added under a name is the one
  // SetAnimation finds.
  clips_.push_back(std::move(clip));
}

bool SkeletonAnimation::HasAnimation(const std::string& name) const {
  return std::any_of(clips_.begin(), clips_.end(), [&](const auto& c) { return c.name == name; });
}

bool SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
  const auto it =
      std::find_if(clips_.begin(), clips_.end(), [&](const auto& c) { return c.name == name; });
  if (it == clips_.end()) return false;
  // Setting the animation that already plays restarts it from 0.
  tracks_[track] = TrackEntry{it->name, it->duration, 0, loop};
  return true;
}

void SkeletonAnimation::ClearTrack(int track) { tracks_.erase(track); }

const SkeletonAnimation::TrackEntry* SkeletonAnimation::GetCurrent(int track) const {
  const auto it = tracks_.find(track);
  // The pointer leads into the map, so it must not be kept past clearing the track.
  return it == tracks_.end() ? nullptr : &it->second;
}

bool SkeletonAnimation::CurrentComplete(int track) const {
  const TrackEntry* entry = GetCurrent(track);
  return !entry || entry->IsComplete();
}

void SkeletonAnimation::Update() {
  for (auto& [track, entry] : tracks_) {
    // A loop of 2 seconds that reaches 5 drops two whole turns and goes on at 1, so a long frame
    // loses no time.
    entry.trackTime += Time::deltaTime();
    // A looping entry wraps; one played once holds at its end.
    if (entry.loop && entry.duration > 0 && entry.trackTime >= entry.duration)
      entry.trackTime -= entry.duration * static_cast<int>(entry.trackTime / entry.duration);
    else if (!entry.loop)
      entry.trackTime = std::min(entry.trackTime, entry.duration);
  }
}

}  // namespace engine
