/*
 * Hands Url to the system's link service on a click; with an empty Url the click does nothing.
 */
#include "game/ui/OpenUrlInWebView.h"

#include "game/common/Messages.h"
#include "platform/SystemServices.h"

namespace game {

void OpenUrlInWebView::Awake() { Handle(messages::kClicked, &OpenUrlInWebView::Clicked); }

void OpenUrlInWebView::Clicked() {
  if (!Url.empty()) platform::SystemServices::Current().OpenUrl(Url);
}

}  // namespace game
