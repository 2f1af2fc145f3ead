/*
 * Shows and hides the start overlay, and starts the game when it is pressed. Start looks the scene
 * objects up by name and keeps them, Update tests a press against this object's collider, and
 * mouseDown hides the overlay before it sends the start message. The isActive flag lets a press
 * through only while the overlay is up.
 */
#include "game/minigames/action/pong/PongRestart.h"

#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "game/common/CameraHandler.h"
#include "game/minigames/action/pong/PongController.h"
#include "game/minigames/action/pong/PongInputDrag.h"
#include "game/minigames/framework/MiniGameBehaviour.h"

namespace game {
namespace {

// A missing object or sprite is passed over silently.
void Alpha(const char* name, float alpha) {
  if (engine::GameObject* go = engine::GameObject::Find(name))
    if (auto* sprite = go->GetComponent<engine::SpriteRenderer>()) sprite->set_alpha(alpha);
}

}  // namespace

void PongRestart::Start() {
  mouseDragObject = engine::GameObject::Find(PongInputDrag::kObjectName);
  // The reference is kept from before the object is turned off, so that hide() can turn it on
  // again.
  if (mouseDragObject) mouseDragObject->SetActive(false);
  tutorialObject = engine::GameObject::Find(kTutorialName);
  cashCounterObject = engine::GameObject::Find(kCashCounterName);
  if (engine::GameObject* rig = engine::GameObject::Find(CameraHandler::kRigName))
    if (auto* handler = rig->GetComponent<CameraHandler>())
      cam_ = handler->GetCamera(CameraHandlerCameraType::OrthographicCamera);
}

void PongRestart::Update() {
  if (!engine::Input::GetMouseButtonDown(0) || !cam_) return;
  const engine::Ray ray = cam_->ScreenPointToRay(engine::Input::mousePosition());
  const engine::RaycastHit2D hit =
      engine::Physics2D::Raycast({ray.origin.x, ray.origin.y}, {0, 0}, 0);
  if (hit && hit.collider && hit.collider->gameObject() == gameObject()) mouseDown();
}

// The handler is looked up at the press; if there is none, the overlay still goes but no start
// message is sent.
void PongRestart::mouseDown() {
  if (!isActive) return;
  hide();
  // The first game starts with the overlay's going.
  if (engine::GameObject* handler = engine::GameObject::Find(MiniGameBehaviour::kObjectName))
    handler->SendMessage(PongController::kStartGame);
}

void PongRestart::hide() {
  isActive = false;
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->set_alpha(0);
  if (mouseDragObject) mouseDragObject->SetActive(true);
  if (tutorialObject) tutorialObject->SetActive(false);
  Alpha(kBlackAreaName, 0);
  Alpha(kPlayerName, 1);
  Alpha(kBallName, 1);
  if (cashCounterObject) cashCounterObject->SetActive(false);
  // Comes last, once the other objects have been switched.
  gameObject()->SetActive(false);
}

void PongRestart::show() {
  isActive = true;
  gameObject()->SetActive(true);
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->set_alpha(1);
  if (mouseDragObject) mouseDragObject->SetActive(false);
  if (cashCounterObject) cashCounterObject->SetActive(true);
}

}  // namespace game
