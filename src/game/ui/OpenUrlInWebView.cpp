#include "game/ui/OpenUrlInWebView.h"

#include "platform/SystemServices.h"

namespace game {

void OpenUrlInWebView::Awake() { Handle("Clicked", &OpenUrlInWebView::Clicked); }

void OpenUrlInWebView::Clicked() {
  if (!Url.empty()) platform::SystemServices::Current().OpenUrl(Url);
}

}  // namespace game
