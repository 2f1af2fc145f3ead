/*
 * Simulates playback by adding the game's frame time to a position until it reaches the clip's
 * length. Play starts at once when the clip is prepared; otherwise it leaves a wish that the
 * queued preparation fulfils. Calls are logged in the current VideoLibrary.
 */
#include "platform/VideoPlayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/Time.h"
#include "platform/ServiceQueue.h"

namespace platform {

namespace {
std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}
}  // namespace

void VideoPlayer::Record(const char* name, CallArgs args) {
  VideoLibrary::Current().calls().Record(name, std::move(args));
}

void VideoPlayer::set_clip(std::shared_ptr<const VideoClip> clip) {
  Record("SetClip", {{"name", clip ? clip->name : ""}});
  clip_ = std::move(clip);
  preparing_ = prepared_ = playing_ = playWhenPrepared_ = false;
  time_ = 0;
  ++prepareSerial_;  // a preparation of the old clip no longer counts
}

void VideoPlayer::StartPreparing() {
  // Repeated calls don't queue a second preparation while one is pending.
  if (!clip_ || prepared_ || preparing_) return;
  preparing_ = true;
  engine::Ref<VideoPlayer> self(this);
  const int serial = prepareSerial_;
  ServiceQueue::Current().Post(
      [self, serial] {
        VideoPlayer* p = self.get();
        // The player may be gone, or the preparation outdated: one posted with serial 0 is ignored
        // after Stop makes it 1, even if another is pending.
        if (!p || p->prepareSerial_ != serial) return;
        p->preparing_ = false;
        p->prepared_ = true;
        if (p->playWhenPrepared_) {
          p->playWhenPrepared_ = false;
          p->playing_ = true;
        }
      },
      VideoLibrary::Current().prepareDelay);
}

void VideoPlayer::Prepare() {
  Record("Prepare");
  StartPreparing();
}

void VideoPlayer::Play() {
  Record("Play");
  if (!clip_) return;
  if (prepared_) {
    // Playing again after the end starts over.
    if (time_ >= clip_->length) time_ = 0;
    playing_ = true;
    return;
  }
  // Set first, as StartPreparing returns early when a preparation is already under way; its task
  // then starts playback.
  playWhenPrepared_ = true;
  StartPreparing();
}

void VideoPlayer::Pause() {
  Record("Pause");
  playing_ = false;
  // A pending preparation still finishes, but no longer starts playback.
  playWhenPrepared_ = false;
}

void VideoPlayer::Stop() {
  Record("Stop");
  preparing_ = prepared_ = playing_ = playWhenPrepared_ = false;
  time_ = 0;
  ++prepareSerial_;
}

void VideoPlayer::set_targetCameraAlpha(float alpha) {
  cameraAlpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

void VideoPlayer::SetDirectAudioVolume(int track, float volume) {
  // The log holds the volume asked for, the map the clamped one: 1.5 is logged as "1.5" and stored
  // as 1.
  Record("SetDirectAudioVolume", {{"track", std::to_string(track)}, {"volume", Number(volume)}});
  volumes_[track] = std::clamp(volume, 0.0f, 1.0f);
}

float VideoPlayer::GetDirectAudioVolume(int track) const {
  auto it = volumes_.find(track);
  return it == volumes_.end() ? 1.0f : it->second;
}

int VideoPlayer::AddLoopPointReached(EndHandler handler) {
  // Ids aren't reused after removal, so an old id can't remove a newer handler.
  int id = nextHandler_++;
  endHandlers_.emplace_back(id, std::move(handler));
  return id;
}

void VideoPlayer::RemoveLoopPointReached(int id) {
  std::erase_if(endHandlers_, [id](const auto& e) { return e.first == id; });
}

void VideoPlayer::Update() {
  if (!playing_ || !clip_) return;
  time_ += engine::Time::deltaTime();
  if (time_ < clip_->length) return;
  // Drops the overshoot: at 1.9 of 2 seconds, a 0.2 step ends at 2, not 2.1.
  time_ = clip_->length;
  // Cleared before the handlers run, so one that calls Play restarts the clip from 0.
  playing_ = false;
  Record("EndReached", {{"name", clip_->name}});
  engine::Ref<VideoPlayer> self(this);
  // Handlers may add or remove handlers, so the loop walks a copy; one added now waits for the
  // next end.
  auto handlers = endHandlers_;
  for (auto& [id, fn] : handlers) {
    // A handler may destroy the player, so this check precedes any use of its members.
    if (!self) return;
    // Skips a handler that an earlier one has just removed.
    bool still = std::any_of(endHandlers_.begin(), endHandlers_.end(),
                             [id = id](const auto& e) { return e.first == id; });
    if (still && fn) fn(this);
  }
}

}  // namespace platform
