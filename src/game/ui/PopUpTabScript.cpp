#include "game/ui/PopUpTabScript.h"

#include "engine/Debug.h"
#include "game/common/Messages.h"

namespace game {

void PopUpTabScript::Awake() {
  Handle(messages::kClicked, &PopUpTabScript::Clicked);
  Handle(kInactivate, &PopUpTabScript::Inactivate);
}

void PopUpTabScript::Start() { SetUp(); }

void PopUpTabScript::ShowSprite(const std::shared_ptr<engine::Sprite>& sprite) {
  if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->sprite = sprite;
}

void PopUpTabScript::ShowContent(bool show) {
  if (content) content->SetActive(show);
}

// The content changes only when the tab's own state differs from the
// target, so on the first frame an opened tab keeps its content as placed
// and every other tab hides its own.
void PopUpTabScript::SetUp() {
  const bool target = openedOnStart;
  if (gameObject()->activeInHierarchy() != target) ShowContent(target);
  active = true;
}

void PopUpTabScript::SetTabActive(bool setActive) {
  if (setActive) {
    ShowSprite(openedOnStart ? openSprite : activeSprite);
    SetUp();
    return;
  }
  active = false;
  ShowSprite(inactiveSprite);
  engine::Transform* icon = transform()->Find(kVehicleIcon);
  engine::SpriteRenderer* iconSprite =
      icon ? icon->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (iconSprite)
    iconSprite->sprite = inactiveIconSprite;
  else
    engine::Debug::LogWarning("The tab " + gameObject()->name() + " has no " + kVehicleIcon +
                              " sprite to grey out");
  if (gameObject()->activeInHierarchy()) ShowContent(false);
}

void PopUpTabScript::Clicked() {
  if (!active) return;
  engine::Transform* parent = transform()->parent();
  (parent ? parent->gameObject() : gameObject())->BroadcastMessage(kInactivate);
  ShowSprite(openSprite);
  ShowContent(true);
}

void PopUpTabScript::Inactivate() {
  if (!active) return;
  ShowSprite(activeSprite);
  ShowContent(false);
}

}  // namespace game
