// The tourist center's scene: its container with the center's job card,
// the shop, the sight tour, the way back to the city and, in one city, the
// ball; and the guide's tutorial runner.
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/city/CityScenes.h"
#include "game/common/CameraHandler.h"
#include "game/common/Player.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/items/RioSoccerBall.h"
#include "game/items/SightTourButton.h"
#include "game/items/TouristCenterController.h"
#include "game/items/TouristCenterLeaveButton.h"
#include "game/items/TouristCenterStorePopup.h"
#include "game/jobs/JobObjectScript.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/RaycastHandler.h"
#include "game/ui/TutorialScript.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

using scene::Child;

// The city whose center keeps the ball.
constexpr int64_t kBallCityId = 1;
constexpr const char* kTitleTerm = "Tourist center/TOURIST_CENTER_TITLE";
constexpr const char* kShopTerm = "Tourist center/TOURIST_CENTER_SHOP";
constexpr const char* kSightTourTerm = "Tourist center/TOURIST_CENTER_SIGHT_TOUR";
constexpr const char* kLeaveTerm = "Tourist center/TOURIST_CENTER_LEAVE";

std::string Term(const char* key) { return TrekvaleManager::GetTranslatedTerm(key); }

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
  // The center wakes once it is whole: it looks for its parts as it does.
  engine::BuildScope scope;
  if (ownCameraRig) CameraHandler::BuildRig()->AddComponent<RaycastHandler>();
  GameObject* root = GameObject::Create(sceneName);
  auto* center = root->AddComponent<TouristCenterController>();
  center->CityName = cityName;
  const CityScenes::Entry* city = cityName.empty() ? nullptr : CityScenes::Find(cityName);
  center->cityId = city ? city->cityId : Player::Data().currentCityId;
  if (city) center->countryCode = city->countryCode;
  GameObject* container = Child("TouristCenterContainer", root->transform());
  container->SetActive(false);
  center->Container = container;
  Transform* c = container->transform();
  Text("Title", c, {0, 3.5f, 0}, Term(kTitleTerm).c_str());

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
  GameObject* backHolder = Child(TouristCenterController::kBackButtonObject, c, {-1.4f, 4.3f, 0});
  GameObject* back = Button(TouristCenterController::kBackButtonObject, backHolder->transform(),
                            {0, 0, 0}, Term(kLeaveTerm).c_str());
  back->AddComponent<engine::SpriteRenderer>();
  back->AddComponent<TouristCenterLeaveButton>();

  Button("ShopButton", c, {-1.4f, -3.2f, 0}, Term(kShopTerm).c_str())
      ->AddComponent<OnClickEvent>()
      ->Receiver.push_back([] {
        if (PopupsManager* popups = PopupsManager::Instance())
          popups->ShowPopup(TouristCenterStorePopup::kSceneName, true, false, false, true);
      });
  Button("SightTourButton", c, {1.4f, -3.2f, 0}, Term(kSightTourTerm).c_str())
      ->AddComponent<SightTourButton>();
  if (center->cityId == kBallCityId) {
    GameObject* ball = Text("SoccerBall", c, {2, -2.2f, 0}, "(o)");
    auto* animator = ball->AddComponent<engine::Animator>();
    animator->set_enabled(false);
    ball->AddComponent<RioSoccerBall>()->BallAnimator = animator;
  }

  // The guide's runner: it speaks the welcome; the center shows it.
  GameObject* tutorial = Child("Tutorial", root->transform(), {0, 0, 0}, false);
  auto* runner = tutorial->AddComponent<TutorialScript>();
  runner->WaitWithShowing = true;
  center->Tutorial = runner;
}

}  // namespace game
