#pragma once
// The street-guitar popup (scene "GuitarPopup"): the backend's wait counted
// down, the claim through the full-screen reveal, the rewarded video that
// shortens the wait and the upgrade to the next guitar.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"

namespace game {

class GuitarPopupScript : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "GuitarPopup";
  static constexpr const char* kGuitarScript = "get_guitar.php";
  static constexpr const char* kClaimScript = "claim_guitar_new.php";
  static constexpr const char* kRemoveGuitarTimeScript = "remove_guitar_time.php";
  static constexpr const char* kTitleTerm = "Guitar popup/GUITAR_TITLE";
  static constexpr const char* kRemoveMinutesTerm = "Guitar popup/GUITAR_REMOVE_MIN";
  static constexpr const char* kSeenPref = "SEEN_GUITAR";
  static constexpr const char* kCollectFingerPref = "CollectGuitarFinger";
  static constexpr const char* kClaimObject =
      "GlobalResources/FullScreenClaim/ClaimObjects/GuitarCase";
  static constexpr const char* kLoadFailedLog = "GuitarPopup: get_guitar.php gave no guitar: ";
  static constexpr const char* kClaimFailedLog = "GuitarPopup: claim_guitar_new.php paid nothing";
  // The ready animation's two steps.
  static constexpr float kReadyFirstSeconds = 0.6f;
  static constexpr float kReadySecondSeconds = 0.5f;

  // The open screen, or null.
  static GuitarPopupScript* Instance();

  engine::Ref<engine::TextLabel> Countdown;
  engine::Ref<engine::TextLabel> CountdownVideo;
  engine::Ref<engine::TextLabel> VideoMinutesText;
  engine::Ref<engine::GameObject> ButtonsContainer;
  engine::Ref<engine::GameObject> ReadyButton;
  engine::Ref<engine::GameObject> ReadyFinger;
  engine::Ref<engine::GameObject> WaitingButton;
  engine::Ref<engine::GameObject> WaitingVideoButton;
  engine::Ref<engine::GameObject> WaitingNoVideoButton;
  engine::Ref<engine::GameObject> UpgradeArrow;
  engine::Ref<engine::GameObject> UpgradeComplete;
  engine::Ref<engine::GameObject> UpgradeButton;

  std::string currentImageUrl;
  std::string nextImageUrl;
  float claimTimeLeft = 0;
  double lastSeenTime = 0;
  bool countdownDone = true;
  bool loaded = false;
  int64_t nextItemId = 0;
  // The buttons panel's "close" parameter: the panel is tucked away.
  bool panelClosed = false;
  bool claiming = false;

  // The popup as the stack opens it: a scene, or a template of its
  // prefab folder, as the city's place opens it.
  static void BuildScene();
  static engine::GameObject* BuildTemplate();
  // "00:00:00" for no time left, else the hours within a day, minutes and
  // seconds of the whole seconds left.
  static std::string TimeLeftText(float seconds);
  std::string getTimeLeftText() const { return TimeLeftText(claimTimeLeft); }

  void RefreshPopup();
  void Claim();
  void Remove15Min();
  // The guitar video's reward: the backend takes its own minutes off.
  void Remove15MinDone();
  void Upgrade();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Read(const std::optional<Json>& reply);
  void ShowVideoButtons();
  void ShowReady();
  void Unlock();
  // The ready animation's end, on the real-time clock; 0 when none runs.
  double readyAt_ = 0;
  // A wait was read and its first frame has not been counted yet.
  bool newWait_ = false;
};

}  // namespace game
