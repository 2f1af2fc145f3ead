/*
 * Builds the weather popup's object tree in one pass from the player's time of day and weather at
 * that moment. Both layouts and all four pictures are created, and SetActive picks the ones that
 * show, while the controller keeps references to them. The night and close buttons both refer back
 * to the root, since each takes down the whole popup.
 */
#include "game/city/WeatherPopUpController.h"

#include <memory>
#include <string>

#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/city/WeatherPopUpNightButton.h"
#include "game/common/Player.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

using engine::GameObject;

constexpr engine::Vector2 kBackdropSize{6, 5};
constexpr engine::Vector2 kButtonSize{2.4f, 0.8f};
constexpr engine::Vector2 kCloseSize{0.8f, 0.8f};

// Looks the term up while the popup is built; the label receives the finished text, not the term.
engine::TextLabel* Label(const char* name, engine::Transform* parent, engine::Vector3 at,
                         const char* term) {
  return scene::Label(name, parent, at, TrekvaleManager::GetTranslatedTerm(term));
}

}  // namespace

GameObject* WeatherPopUpController::BuildScene() {
  GameObject* root = GameObject::Create(kSceneName);
  root->AddComponent<Popup>();
  auto* controller = root->AddComponent<WeatherPopUpController>();
  GameObject* content = GameObject::Create("Content", root->transform());
  engine::Transform* c = content->transform();
  GameObject* backdrop = GameObject::Create("Backdrop", c);
  // One unit behind the buttons, so that its large collider does not stand in front of theirs.
  backdrop->transform()->set_localPosition({0, 0, 1});
  backdrop->AddComponent<engine::BoxCollider2D>()->size = kBackdropSize;

  const PlayerRecord& player = Player::Data();
  // Any time status other than Night gets the day layout.
  const bool night = player.timeStatus == DayTime::Night;

  GameObject* day = GameObject::Create("DayContainer", c);
  Label("DayTitle", day->transform(), {0, 1.8f, 0}, kDayTitleTerm);
  GameObject* button =
      scene::Picture(kNightButtonObject, day->transform(), {0, -1.5f, 0})->gameObject();
  button->AddComponent<engine::BoxCollider2D>()->size = kButtonSize;
  Label("NightButtonText", button->transform(), {0, 0, -0.01f}, kNightButtonTerm);
  auto* nightButton = button->AddComponent<WeatherPopUpNightButton>();
  // The root, not just the day layout: the button destroys this object after a granted answer, and
  // the pictures and backdrop must go too.
  nightButton->objectToSetInactive = root;
  controller->popupNightButton = nightButton;
  controller->DayContainer = day;
  day->SetActive(!night);

  GameObject* nightLayout = GameObject::Create("NightContainer", c);
  Label("NightTitle", nightLayout->transform(), {0, 1.8f, 0}, kNightTitleTerm);
  controller->NightContainer = nightLayout;
  nightLayout->SetActive(night);

  // Pointers to members let one loop fill four different fields: the Rain row writes its picture
  // to controller->RainObject. Another weather would need a row here and a field in the class.
  const struct {
    const char* name;
    WeatherTypes weather;
    engine::Ref<GameObject> WeatherPopUpController::*slot;
  } pictures[] = {{"SunObject", WeatherTypes::Sun, &WeatherPopUpController::SunObject},
                  {"CloudObject", WeatherTypes::Cloud, &WeatherPopUpController::CloudObject},
                  {"RainObject", WeatherTypes::Rain, &WeatherPopUpController::RainObject},
                  {"SnowObject", WeatherTypes::Snow, &WeatherPopUpController::SnowObject}};
  for (const auto& p : pictures) {
    GameObject* picture = scene::Picture(p.name, c, {0, 0.3f, 0})->gameObject();
    // The pictures share one spot, and each row has its own weather, so at most one is active. A
    // weather without a row leaves them all hidden.
    picture->SetActive(player.weather == p.weather);
    controller->*p.slot = picture;
  }

  GameObject* close = scene::Picture(kCloseButtonObject, c, {2.6f, 2.1f, 0})->gameObject();
  // Centred at {2.6, 2.1}, the button covers x 2.2 to 3 and y 1.7 to 2.5, exactly the upper right
  // corner of the 6 by 5 backdrop.
  close->AddComponent<engine::BoxCollider2D>()->size = kCloseSize;
  // The click comes long after this function has returned, so the lambda keeps a reference it can
  // test rather than the raw pointer.
  engine::Ref<GameObject> popup(root);
  close->AddComponent<OnClickEvent>()->Receiver.push_back([popup] {
    if (!popup) return;
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(popup.get());
  });
  return root;
}

}  // namespace game
