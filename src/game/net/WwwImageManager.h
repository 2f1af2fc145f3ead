#pragma once
// A one-shot picture download onto a target object's sprite renderer,
// optionally shrunk to a maximum size. Shares the disk cache with the image
// loader; its object survives scene changes, so a request started in one
// scene finishes in the next.
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class WwwImageManager : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  // A transfer that never ends would keep the manager forever.
  static constexpr double kTimeoutSeconds = 30;

  engine::Ref<engine::GameObject> goToAddSpriteTo;
  std::string url;
  int maxWidth = 0;   // 0: no limit
  int maxHeight = 0;  // 0: no limit
  Callback callback;

  // A new object "WwwImageManager (" + url + ")" carrying the manager.
  static WwwImageManager* RequestImage(engine::GameObject* goToAddSpriteTo, const std::string& url,
                                       int maxWidth = 0, int maxHeight = 0, Callback callback = {});
  // Takes the disk cache's copy when there is one, then starts the request.
  void SetParams(engine::GameObject* goToAddSpriteTo, const std::string& url, int maxWidth = 0,
                 int maxHeight = 0, Callback callback = {});

 private:
  engine::Routine Request();
  std::string requestedUrl_;
};

}  // namespace game
