#pragma once
// A video player component: plays a clip over the camera picture with an
// adjustable opacity and sends its sound to the output on direct audio
// tracks with their own volumes. Preparing takes a while; playing advances
// with the game's time, and reaching the end stops the player (the last
// picture stays) and tells the end handlers.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "platform/VideoLibrary.h"

namespace platform {

class VideoPlayer : public engine::Behaviour {
 public:
  using EndHandler = std::function<void(VideoPlayer*)>;

  void set_clip(std::shared_ptr<const VideoClip> clip);
  const std::shared_ptr<const VideoClip>& clip() const { return clip_; }

  // Gets the clip ready in the background; Play prepares it when needed.
  void Prepare();
  bool isPrepared() const { return prepared_; }
  void Play();
  void Pause();
  // Back to the start; the clip must be prepared again.
  void Stop();
  bool isPlaying() const { return playing_; }
  double time() const { return time_; }
  double length() const { return clip_ ? clip_->length : 0; }

  float targetCameraAlpha() const { return cameraAlpha_; }
  void set_targetCameraAlpha(float alpha);
  void SetDirectAudioVolume(int track, float volume);
  float GetDirectAudioVolume(int track) const;

  // The end of the clip.
  int AddLoopPointReached(EndHandler handler);
  void RemoveLoopPointReached(int id);

  void Update() override;

 private:
  void Record(const char* name, CallArgs args = {});
  void StartPreparing();

  std::shared_ptr<const VideoClip> clip_;
  bool preparing_ = false;
  bool prepared_ = false;
  bool playWhenPrepared_ = false;
  bool playing_ = false;
  double time_ = 0;
  float cameraAlpha_ = 1;
  std::map<int, float> volumes_;
  std::vector<std::pair<int, EndHandler>> endHandlers_;
  int nextHandler_ = 1;
  int prepareSerial_ = 0;
};

}  // namespace platform
