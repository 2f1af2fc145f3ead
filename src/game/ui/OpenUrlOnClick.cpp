/*
 * Opens the alternative link first and lets the pause callback tell the delayed coroutine, through
 * leftApp_, whether the plain link is still needed.
 */
#include "game/ui/OpenUrlOnClick.h"

#include "game/common/Messages.h"
#include "game/common/Yielders.h"
#include "platform/SystemServices.h"

namespace game {
namespace {
void Open(const std::string& url) {
  if (!url.empty()) platform::SystemServices::Current().OpenUrl(url);
}
}  // namespace

void OpenUrlOnClick::Awake() { Handle(messages::kClicked, &OpenUrlOnClick::Clicked); }

void OpenUrlOnClick::Clicked() {
  // Forgets an earlier trip to the background, which would otherwise suppress the fallback.
  leftApp_ = false;
  if (AlternativeMobileUrl.empty()) {
    Open(Url);
    return;
  }
  Open(AlternativeMobileUrl);
  StartCoroutine(OpenUrlUnlessLeft());
}

engine::Routine OpenUrlOnClick::OpenUrlUnlessLeft() {
  co_await Yielders::Get(kFallbackSeconds);
  if (!leftApp_) Open(Url);
  leftApp_ = false;
}

void OpenUrlOnClick::OnApplicationPause(bool paused) {
  if (paused) leftApp_ = true;
}

}  // namespace game
