#pragma once
// The clickable marker of one city on the globe: its button look (current,
// visited, not visited), its stars, lock, quest mark and friends; a tap
// turns the globe to the city, zooms in and opens the location popup. At
// the end of a trip it plays the unlock and changes its look.
#include <array>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "game/travel/GlobeLocation.h"

namespace game {

class GlobeZoomer;
class GlobeRotator;
class GlobeLocationPopupScript;
class GlobeLocationScript;

// One avatar of a friend who stands in the city.
class GlobeLocationFriendScript : public engine::Behaviour {
 public:
  GlobeLocationFriend friend_;
  void SetFriend(const GlobeLocationFriend& f) { friend_ = f; }
};

class GlobeLocationPinpointScript : public engine::Behaviour {
 public:
  static constexpr const char* kUnlockTrigger = "Unlock";
  static constexpr const char* kClickedTrigger = "Clicked";
  static constexpr const char* kCityUnlockLog = "City unlock";
  static constexpr int kMaxFriends = 2;
  static constexpr float kFriendStepDegrees = 32.727272f;
  static constexpr int kStarFrames = 60;
  static constexpr float kStarsSwitchDistance = 0.5f;

  engine::Ref<GlobeZoomer> Zoom;
  engine::Ref<GlobeRotator> GlobeRotatorX;
  engine::Ref<GlobeRotator> GlobeRotatorY;
  engine::Ref<GlobeLocationPopupScript> Popup;
  engine::Ref<GlobeLocationScript> Location;
  engine::Ref<engine::GameObject> LookAtMe;
  engine::Ref<engine::GameObject> GlobeFront;
  engine::Prefab FriendTemplate;
  engine::Ref<engine::GameObject> QuestObject;
  std::string questUrl;
  int friendsCount = 0;
  engine::Vector3 originalPosition{0, 0, 0};
  engine::Ref<engine::SpriteRenderer> ShadowOverlay;
  engine::Ref<engine::GameObject> Lock;
  engine::Ref<engine::GameObject> Button;
  engine::Ref<engine::MeshRenderer> ButtonActive;
  engine::Ref<engine::MeshRenderer> ButtonVisited;
  engine::Ref<engine::MeshRenderer> ButtonInactive;
  engine::Ref<engine::AudioSource> SwooshSound;
  engine::Ref<engine::GameObject> StarsContainer;
  engine::Ref<engine::GameObject> StarCompleted;
  std::array<engine::Ref<engine::MeshRenderer>, 5> StarEarned;
  std::array<engine::Ref<engine::MeshRenderer>, 5> StarNotEarned;
  engine::Vector3 lockRotation{0, 0, 0};
  engine::Vector3 toCamera{0, 0, 0};
  bool animatingStars = false;
  bool showingStars = false;
  bool dontDisable = false;
  bool lockInCenter = false;

  // Turns the globe to the city and zooms in; with showPopup the city's
  // popup opens on the way.
  void ShowMe(float time = 2, bool zoomOut = false, bool showPopup = false);
  void Clicked();
  void Unclick();
  void CenterLock(float delay = 2);
  void HideLock();
  void Unlock();
  void MakeRed();
  void MakeGreen();
  void AddFriend(const GlobeLocationFriend& f);
  void AddQuest(const std::string& url);

  // The placement looks of the globe reply: exactly one button look, the
  // first `claimed` star slots earned and the rest not.
  void SetButtonLook(bool current, bool visited);
  void SetStars(int claimed);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void RotateToMe(float time);
  void RevealPopup(float wait);
  void Shade(float overlay, float child, std::function<void()> then);
  void SetLooks(bool active, bool visited, bool inactive);
  void SwitchLookAfterClick(bool active, bool visited);
  engine::Routine UnlockRoutine();
};

}  // namespace game
