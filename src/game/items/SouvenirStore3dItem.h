#pragma once
// The souvenir store's 3D items: a shelf slot the player drags onto the
// desk to buy it, the desk copy of a carried item brought there to be sold,
// and the small preview of a strip entry. The container is the part that
// moves and scales; the rotator turns the model under it with the finger,
// and a flicked model with a rigid body keeps spinning.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody.h"
#include "engine/TextLabel.h"

namespace game {

class AsyncImageScript;
class SouvenirStorePopup;
struct SouvenirStoreItem;

class SouvenirStore3dItem : public engine::Behaviour {
 public:
  static constexpr float kGrabZ = -5;
  static constexpr float kGrabScale = 2;
  static constexpr float kGrabSeconds = 0.25f;
  static constexpr float kHomeSeconds = 0.25f;
  static constexpr float kHomeScaleSeconds = 0.3f;
  static constexpr float kAsideX = 15;
  static constexpr float kAsideSeconds = 0.5f;

  engine::Ref<SouvenirStorePopup> Store;
  std::shared_ptr<const SouvenirStoreItem> StoreItem;
  engine::Ref<AsyncImageScript> Image;
  engine::Ref<engine::GameObject> ItemContainer;
  // The name and price the picture stands for.
  engine::Ref<engine::TextLabel> NameText;

  bool Used = false;
  bool Loaded = false;
  bool Locked = false;
  bool SellItem = false;
  bool holdingMe = false;
  engine::Vector3 originalPos{0, 0, 0};
  engine::Vector3 originalScale{1, 1, 1};
  engine::Ref<engine::Camera> orthographicCamera;

  // Shows a record; setScaleZero has no effect.
  void Load(std::shared_ptr<const SouvenirStoreItem> storeItem, bool setScaleZero = false);
  // The three ways an item leaves the desk.
  void MoveToBackpack(bool fromClosebutton = false);
  void MoveToShelf(bool fromClosebutton = false);
  void MoveAside();

  // The camera the finger is read through; null before the rig exists.
  engine::Camera* FingerCamera();

  void Start() override;
  void Update() override;

 private:
  bool started_ = false;
  void Record();
  void Grab();
  void Release();
  void Follow(engine::Vector3 finger);
};

// The container's tap sends the item home; it acts only while the item
// lies on the desk or is dragged.
class SouvenirStore3dItemContainer : public engine::Behaviour {
 public:
  engine::Ref<SouvenirStore3dItem> Item;
  std::vector<engine::Ref<class SouvenirStore3dItemRotator>> Rotators;

  void Awake() override;
  void Clicked();
};

class SouvenirStore3dItemRotator : public engine::Behaviour {
 public:
  static constexpr float kSensitivity = 11;
  static constexpr float kMinStartAngle = 140;
  static constexpr float kMaxStartAngle = 230;
  static constexpr float kResetSeconds = 0.25f;

  engine::Ref<SouvenirStore3dItem> Item;
  engine::Ref<engine::Collider2D> ItemCollider;
  bool RotateX = false;
  bool IsRotating = false;
  float sensitivityX = kSensitivity;
  float sensitivityY = kSensitivity;
  engine::Vector3 mouseReference{0, 0, 0};
  engine::Vector3 mouseOffset{0, 0, 0};
  engine::Ref<engine::Rigidbody> body;
  engine::Vector3 originalAngles{0, 0, 0};

  // Turns back to where it started.
  void Reset();

  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Camera> camera_;
  engine::Camera* FingerCamera();
};

}  // namespace game
