// The tourist center's scene: its container with the center's job card and
// the way back to the city.
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/TextLabel.h"
#include "game/common/CameraHandler.h"
#include "game/common/SceneKit.h"
#include "game/items/TouristCenterController.h"
#include "game/jobs/JobObjectScript.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/RaycastHandler.h"
#include "game/ui/SendMessageGoToCity.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

using scene::Child;

GameObject* Text(const char* name, Transform* parent, Vector3 at, const char* text = "") {
  return scene::Label(name, parent, at, text)->gameObject();
}

GameObject* Button(const char* name, Transform* parent, Vector3 at, const char* text) {
  GameObject* o = Text(name, parent, {at.x, at.y, at.z - 0.5f}, text);
  o->AddComponent<engine::BoxCollider2D>()->size = {2.4f, 0.8f};
  return o;
}

}  // namespace

void TouristCenterController::BuildScene(const std::string& sceneName, const std::string& cityName,
                                         bool ownCameraRig) {
  // A rig of its own replaces the arrival's; it must hear the taps too, or
  // nothing in the center answers one.
  if (ownCameraRig) CameraHandler::BuildRig()->AddComponent<RaycastHandler>();
  GameObject* root = GameObject::Create(sceneName);
  auto* center = root->AddComponent<TouristCenterController>();
  center->CityName = cityName;
  GameObject* container = Child("TouristCenterContainer", root->transform());
  container->SetActive(false);
  center->Container = container;
  Transform* c = container->transform();
  Text("Title", c, {0, 3.5f, 0}, "Tourist center");

  GameObject* cardObject = Child("JobObject", c, {0, 0.5f, 0});
  auto* card = cardObject->AddComponent<JobObjectScript>();
  Transform* k = cardObject->transform();
  card->JobTitle = Text("JobTitle", k, {0, 1.6f, 0});
  card->QuestionText = Text("QuestionText", k, {-1.5f, 1, 0}, "Quiz job");
  card->JobTypeQuizImage = Child("JobTypeQuizImage", k, {-2.3f, 1, 0});
  card->JobTypeQuizText = Text("JobTypeQuizText", k, {-1.5f, 0.7f, 0}, "Answer questions");
  card->MiniGameText = Text("MiniGameText", k, {-1.5f, 1, 0}, "Game job");
  card->JobTypeMiniGameImage = Child("JobTypeMiniGameImage", k, {-2.3f, 1, 0});
  card->JobTypeMiniGameText = Text("JobTypeMiniGameText", k, {-1.5f, 0.7f, 0}, "Play a game");
  card->DescriptionText = Text("DescriptionText", k, {0, 0, 0});
  card->EnergyValueText = Text("EnergyValueText", k, {-1.2f, -0.8f, 0});
  card->MaxSalaryText = Text("MaxSalaryText", k, {1.2f, -0.8f, 0});
  engine::Ref<JobObjectScript> cardRef(card);
  Button("ApplyButton", k, {0, -1.8f, 0}, "Apply")
      ->AddComponent<OnClickEvent>()
      ->Receiver.push_back([cardRef] {
        if (cardRef) cardRef->Apply();
      });
  center->JobCard = card;

  // Above the title at the top left, inside a portrait screen's width.
  GameObject* back = Button("BackButton", c, {-1.4f, 4.3f, 0}, "Back");
  engine::Ref<TouristCenterController> centerRef(center);
  back->AddComponent<OnClickEvent>()->Receiver.push_back([centerRef] {
    if (centerRef) centerRef->Hide();
  });
  back->AddComponent<SendMessageGoToCity>();
}

}  // namespace game
