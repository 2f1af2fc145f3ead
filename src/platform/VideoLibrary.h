#pragma once
// The video resources of one world, loaded by name in the background, and
// the record of every video call. The content side registers each clip with
// its length; the game loads it and hands it to a VideoPlayer.
#include <map>
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "platform/Answer.h"
#include "platform/CallLog.h"

namespace platform {

struct VideoClip {
  std::string name;
  double length = 0;  // seconds
};

// A background load; a routine can wait for it.
class VideoClipLoad : public engine::AsyncOperation {
 public:
  bool isDone() const override { return done_; }
  // The clip, or null when none has that name (or before it is done).
  std::shared_ptr<const VideoClip> clip() const { return clip_; }

 private:
  friend class VideoLibrary;
  bool done_ = false;
  std::shared_ptr<const VideoClip> clip_;
};

class VideoLibrary {
 public:
  static VideoLibrary& Current();

  // How long loading and preparing take.
  Delay loadDelay;
  Delay prepareDelay;

  void Register(const std::string& name, double lengthSeconds);
  // Takes a clip away, as content that lacks it would.
  void Unregister(const std::string& name);
  std::shared_ptr<VideoClipLoad> LoadAsync(const std::string& name);

  const CallLog& calls() const { return calls_; }
  CallLog& calls() { return calls_; }

 private:
  std::map<std::string, std::shared_ptr<const VideoClip>> clips_;
  CallLog calls_;
};

}  // namespace platform
