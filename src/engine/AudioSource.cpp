/*
 * Simulates playback as a clock: Play starts it, Update moves time_ by real time and pitch, and
 * the clip's length decides when it wraps or stops. playing_ and paused_ are separate flags, so a
 * paused source keeps its place and resumes from it. Being disabled stops it outright and loses
 * the position.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioListener.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

namespace {
constexpr float kMaxPitch = 3;
}  // namespace

void AudioSource::set_volume(float v) {
  volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

void AudioSource::set_pitch(float p) {
  pitch_ = std::isfinite(p) ? std::clamp(p, 0.0f, kMaxPitch) : 1.0f;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source ('" +
                      (gameObject() ? gameObject()->name() : std::string("?")) + "').");
    return;
  }
  if (!clip) return;
  playing_ = true;
  paused_ = false;
  time_ = 0;
  // Update compares this with the current frame, so the time that passed before Play is not
  // counted as playback.
  startFrame_ = Time::frameCount();
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::set_time(double seconds) {
  double length = clip ? std::max(0.0, clip->length) : 0.0;
  time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0, length) : 0.0;
}

bool AudioSource::isAudible() const {
  if (!isPlaying() || !isActiveAndEnabled() || mute || !(volume_ > 0)) return false;
  if (!(AudioListener::volume() > 0)) return false;
  return !outputAudioMixerGroup || outputAudioMixerGroup->Passes();
}

std::vector<AudioSource*> AudioSource::AudibleSources() {
  std::vector<AudioSource*> out;
  for (AudioSource* s : FindObjectsOfType<AudioSource>())
    if (s->isAudible()) out.push_back(s);
  return out;
}

void AudioSource::Update() {
  if (!isPlaying() || startFrame_ == Time::frameCount()) return;
  double length = clip ? clip->length : 0.0;
  time_ += Time::unscaledDeltaTime() * pitch_;
  if (!(length > 0) || !std::isfinite(length)) {
    // No clip, or a length of zero, below zero or NaN, stops the source; an infinite length plays
    // on without wrapping.
    if (!(length > 0)) Stop();
    return;
  }
  if (time_ + 1e-9 < length) return;
  // A 2 s clip at 2.3 s goes on at 0.3 s when looping.
  if (loop)
    time_ = std::fmod(time_, length);
  else
    Stop();
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
