/*
 * Plays one clip at a time by keeping an index into clips_, -1 when nothing runs, which stays
 * valid because clips are only ever appended, and by moving time_ on in Update.
 */
#include "engine/Animation.h"

#include <cmath>
#include <utility>

#include "engine/Time.h"

namespace engine {

void Animation::AddClip(AnimationClip c) {
  if (clip.empty()) clip = c.name;
  clips_.push_back(std::move(c));
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
  for (const AnimationClip& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

bool Animation::Play() { return Play(clip); }

bool Animation::Play(const std::string& name) {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == name) {
      playing_ = static_cast<int>(i);
      time_ = 0;
      return true;
    }
  return false;
}

bool Animation::IsPlaying(const std::string& name) const {
  return playing_ >= 0 && clips_[static_cast<size_t>(playing_)].name == name;
}

void Animation::Start() {
  if (playAutomatically) Play();
}

void Animation::Update() {
  if (playing_ < 0) return;
  const AnimationClip& c = clips_[static_cast<size_t>(playing_)];
  time_ += Time::deltaTime();
  if (time_ < c.length) return;
  if (c.loop && c.length > 0) {
    // Keeps the overshoot so loops do not drift: a 2 s clip at 2.3 s continues at 0.3 s.
    time_ = std::fmod(time_, c.length);
  } else {
    time_ = c.length;
    playing_ = -1;
  }
}

}  // namespace engine
