/*
 * Keeps clips by name and answers each load with a handle that the service queue fills in after
 * loadDelay.
 */
#include "platform/VideoLibrary.h"

#include <algorithm>

#include "engine/World.h"
#include "platform/ServiceQueue.h"

namespace platform {

VideoLibrary& VideoLibrary::Current() { return engine::World::Current().State<VideoLibrary>(); }

void VideoLibrary::Register(const std::string& name, double lengthSeconds) {
  clips_[name] = std::make_shared<const VideoClip>(VideoClip{name, std::max(0.0, lengthSeconds)});
}

void VideoLibrary::Unregister(const std::string& name) { clips_.erase(name); }

std::shared_ptr<VideoClipLoad> VideoLibrary::LoadAsync(const std::string& name) {
  calls_.Record("LoadAsync", {{"name", name}});
  auto load = std::make_shared<VideoClipLoad>();
  auto it = clips_.find(name);
  // The clip is looked up now, so a Register or Unregister while the load waits doesn't change its
  // result; an unknown name ends done with null.
  std::shared_ptr<const VideoClip> clip = it == clips_.end() ? nullptr : it->second;
  ServiceQueue::Current().Post(
      [load, clip] {
        load->clip_ = clip;
        load->done_ = true;
      },
      loadDelay);
  return load;
}

}  // namespace platform
