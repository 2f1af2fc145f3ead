/*
 * Switches the exclamation badge and fills the icon from a downloaded picture.
 */
#include "game/ui/ButtonTemplate.h"

#include "engine/GameObject.h"
#include "game/common/TrekvaleManager.h"

namespace game {

void ButtonTemplate::EnableExclamation(bool enabled) {
  if (Exclamation) Exclamation->SetActive(enabled);
}

void ButtonTemplate::LoadIconImage(const std::string& url) {
  engine::Behaviour* host = gameObject()->activeInHierarchy()
                                ? static_cast<engine::Behaviour*>(this)
                                : TrekvaleManager::Instance();
  // The callback holds the icon's Ref instead of this, so it does not need the template to outlive
  // the download; an icon destroyed meanwhile is skipped.
  engine::Ref<engine::UIImage> icon = Icon;
  TrekvaleManager::DownloadImage(host, url, [icon](std::shared_ptr<engine::Sprite> sprite) {
    if (!icon) return;
    icon->sprite = std::move(sprite);
    icon->set_color(engine::Color::white());
  });
}

}  // namespace game
