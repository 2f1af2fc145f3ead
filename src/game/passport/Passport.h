#pragma once
// The passport book: asks for his passport or a friend's, builds one page
// per city after the fixed pages, puts the current city first, then the
// cities he has been to, then the rest, each group by name; inserts the
// profile page once he has a passport, opens at the right page and turns
// one page at a time, driven by the arrows, the ribbons and swipes. A
// long jump turns fast at first and slows near its target.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"
#include "game/passport/PassportData.h"

namespace game {

class InputTextField;
class PassportMyProfilePage;
class PassportPage;
class PassportStarRibbon;

class Passport : public engine::Behaviour {
 public:
  static constexpr const char* kPopupName = "PassportNew";
  static constexpr const char* kStampPrefix = "Stamps_Arrived_";
  static constexpr const char* kForceCurrentParameter = "force_current_location";
  static constexpr const char* kFriendParameter = "friend_id";
  static constexpr const char* kShowAfterParameter = "set_show_after_passport";
  static constexpr const char* kSeenPref = "SEEN_PASSPORT";
  static constexpr const char* kCityOverlayPref = "PassportCityPageOverlay_IntroOverlay";
  static constexpr const char* kClaimOverlayPref = "PassportClaimOverlay_IntroOverlay";
  static constexpr const char* kSwipedPref = "PASSPORT_SWIPED";
  static constexpr const char* kRegistrationPref = "ROME_INTRO_PASSPORT_REGISTRATION_DETAILS_PART";
  static constexpr int kLinkedRegistrationStep = 2;
  // From this game day a player without a passport opens at the front.
  static constexpr int64_t kFrontPageDay = 21;
  static constexpr float kSwipeDistance = 1.5f;
  static constexpr float kFirstTurnCap = 0.5f;
  static constexpr float kLaterTurnCap = 0.25f;
  static constexpr double kOverlayDelay = 1.0;
  static constexpr double kLoadingHideDelay = 0.5;
  static constexpr const char* kLoadingCloseParameter = "close";
  static constexpr const char* kProfileScript = "get_user_profile.php";
  static constexpr const char* kSaveProfileScript = "save_user_profile.php";
  static constexpr int kUsernameTakenCode = 10;
  static constexpr size_t kMinProfileChars = 3;
  static constexpr const char* kShortUsernameTerm =
      "Passport/PASSPORT_USERNAME_MUST_HAVE_3_LETTERS";
  static constexpr const char* kTakenUsernameTerm = "Passport/PASSPORT_USERNAME_IS_TAKEN";
  static constexpr const char* kNotSavedLog = "The passport was not saved: ";
  static constexpr const char* kNoProfileLog = "The passport link shows no profile: ";

  // A claim is under way: the ribbons turn no page. The book clears it
  // when it opens.
  static bool& Claiming();

  std::string FriendId;
  bool forceCurrentCity = false;
  std::vector<engine::Ref<PassportPage>> ExistingPages;
  std::vector<engine::Ref<PassportPage>> Pages;
  // The laid-out city page the copies are placed like, under its parent.
  engine::Ref<engine::GameObject> PageTemplate;
  engine::Ref<PassportPage> ProfilePage;
  engine::Ref<InputTextField> NameTextField;
  engine::Ref<InputTextField> UsernameTextField;
  engine::Ref<InputTextField> EmailTextField;
  engine::Ref<engine::TextLabel> UsernameInfoText;
  std::string FacebookUserId;
  engine::Ref<PassportStarRibbon> StarRibbon;
  engine::Ref<engine::GameObject> ProfileRibbon;
  int32_t FlipToPage = 0;
  int32_t currentPage = 0;
  int32_t minPage = 0;
  bool animating = false;
  // Turning and swipes are allowed; a stamp being pressed holds them.
  bool canFlip = true;
  float totalFlipTime = 0.5f;
  float pagesToFlip = 0;
  bool manualPageAdded = false;
  std::vector<std::shared_ptr<engine::Sprite>> StampSprites;
  engine::Ref<engine::GameObject> CityOverlay;
  engine::Ref<engine::GameObject> CloseButton;
  engine::Ref<engine::GameObject> Loading;
  engine::Ref<engine::GameObject> SelectPopup;
  engine::Ref<engine::GameObject> PersonalDataPopup;
  engine::Ref<engine::GameObject> PreviousPageButton;
  engine::Ref<engine::GameObject> NextPageButton;
  engine::Ref<engine::AudioSource> flipSound;
  bool mouseDown = false;
  engine::Vector3 startPosition{0, 0, 0};
  engine::Vector3 endPosition{0, 0, 0};
  // What the profile page shows: a linked account, a passport, the stars.
  bool FacebookConnected = false;
  bool PassportCreated = false;
  int64_t Stars = 0;
  int64_t TotalStars = 0;
  // The reply has been read into pages.
  bool Loaded = false;

  // The open book; none when no passport book is shown.
  static Passport* Instance();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Reads a passport reply into the book (the request's answer).
  void OnReply(std::optional<PassportReply> reply);
  void parseUserObject(const Json& userObject, bool autoFlip = true);
  int32_t getCurrentLocationWithOffset() const;
  void ShowCurrentLocation();
  // The stamp named kStampPrefix + the city id; none when the book has none.
  std::shared_ptr<engine::Sprite> GetArrivedStampSprite(int64_t locationId) const;
  void FlipTo(int32_t page);
  void GoToNextPage();
  void GoToPrevPage();
  void AutoFlip();
  void ShowMyProfile();
  void ShowAchievementsPage();
  void ShowLoading();
  void HideLoading();
  // The profile page's three ways to a passport.
  void CreateManually();
  void ConnectWithFacebook();
  void SaveUserProfile();
  void ShowPersonalData();
  // The profile page, when the book has one laid out.
  PassportMyProfilePage* MyProfile() const;
  // Both one-time overlays have been seen: the book may be turned.
  static bool OverlaysSeen();

  // The city pages' order: the current city, then the visited ones, by
  // name, coming soon last among equal names, then by stars needed.
  static void Order(std::vector<PassportLocation>& locations, int64_t currentCityId);

  // Filled in by the tutorial.
  struct Hooks {
    // Makes the one-time overlay store its key as seen once closed.
    std::function<void(engine::GameObject* overlay, const char* pref)> introOverlay;
  };
  static Hooks& hooks();

 private:
  void Turning();
  void Swipes();
  void ArrivedBack(int32_t page);
  void ArrivedForward(int32_t page);
  void ContinueJump(int32_t page, bool forward);
  void EndJump(int32_t page);
  void InsertProfilePage();
  void ProfileSaved(const std::optional<Json>& reply);
  void ProfileLinked(const std::optional<Json>& reply);
  void ShowUsernameInfo(const char* term);
  void ShowPage(int32_t page);
  void SetFlipTime(float cap);
  static void SetActive(const engine::Ref<engine::GameObject>& go, bool on);
};

}  // namespace game
