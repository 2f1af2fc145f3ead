#pragma once
// The early-access popup of a city that opens for the player: the city's
// picture, a celebration of the stars it required, the countdown until it
// opens for him (from the backend), then the way to the travel pad.
#include <functional>
#include <optional>
#include <string>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TextLabel.h"
#include "game/common/AlphaScript.h"
#include "game/common/DateTime.h"
#include "game/common/JsonReader.h"
#include "game/net/AsyncImageScript.h"

namespace game {

class EarlyAccessPopup;

// The star celebration: the count runs up to the stars while the stars
// shrink, then the title, the unlock animation and a fade.
class EarlyAccessStarsView : public engine::Behaviour {
 public:
  static constexpr const char* kAnimateStar = "AnimateStar";

  engine::Ref<EarlyAccessPopup> Popup;
  engine::Ref<engine::TextLabel> CountText;
  engine::Ref<engine::GameObject> Title;
  engine::Ref<engine::GameObject> StarContainer;
  engine::Ref<engine::Animator> Star;
  engine::Ref<engine::GameObject> Particles;
  engine::Ref<AlphaScript> Fade;

  // Seconds the count runs for that many stars: 1 plus 0.01 a star, at
  // most 2.
  static float CountSeconds(int starsRequired);
  void StartAnimation(int starsRequired);
  engine::Routine doAnimation(int starsRequired);
};

class EarlyAccessPopup : public engine::Behaviour {
 public:
  static constexpr const char* kPopupName = "EarlyAccessPopup";
  static constexpr const char* kInfoScript = "get_early_access_info.php";
  static constexpr const char* kLocationParameter = "unlocked_location_id";
  static constexpr const char* kStarsParameter = "location_unlocked_stars_required";
  // Followed by the location id; 1 once the city has been announced.
  static constexpr const char* kSeenPrefPrefix = "SEEN_NEW_EARLY_ACCESS_LOCATION_";
  static constexpr const char* kOpenTravelPadResult = "open_travel_pad";
  static constexpr const char* kTitleTerm = "Early access/EARLY_ACCESS_TITLE";
  static constexpr const char* kGoTerm = "Early access/EARLY_ACCESS_GO";
  static constexpr const char* kFailedLog =
      "EarlyAccessPopup: no usable reply from get_early_access_info.php, closing: ";
  static constexpr float kImageFadeSeconds = 0.5f;

  // The countdown belongs to the events, above this area, which fill these.
  struct Hooks {
    // Puts a countdown on the object, drawing into the text, telling the popup.
    std::function<void(engine::GameObject* timer, engine::TextLabel* text, EarlyAccessPopup* popup)>
        addTimer;
    std::function<void(engine::GameObject* timer, DateTime openTime)> setOpenTime;
  };
  static Hooks& hooks();

  // The popup was opened from the globe.
  static bool& InGlobe();

  std::string UnlockedLocationId;
  std::string StarsRequired;
  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::GameObject> Loading;
  engine::Ref<EarlyAccessStarsView> StarsView;
  engine::Ref<AsyncImageScript> UnlockedCityImage;
  engine::Ref<AlphaScript> UnlockedCityImageFade;
  engine::Ref<engine::GameObject> TimerObject;
  engine::Ref<engine::TextLabel> TimerText;
  engine::Ref<engine::GameObject> BuyButtonUnlocked;
  engine::Ref<engine::GameObject> BuyButtonUnlockedText;
  engine::Ref<engine::GameObject> UnlockAnim;
  engine::Ref<engine::AudioSource> SuccessSound;
  std::optional<DateTime> accessTime;
  // The city's picture is in place and the popup has been set up.
  bool setUp = false;

  // Opens the popup for a location; "0" stars shows no star celebration.
  // Nothing while a chest is being opened.
  static void Show(const std::string& locationId, const std::string& starsRequired,
                   bool inGlobe = false);
  static void BuildScene();

  void Awake() override;
  void Start() override;

  void SetUpEarlyAccessPopup(long locationId, int starsRequired);
  void ShowCity();
  void TimerEnded();
  void GoToTravelCenter();

 private:
  void Read(const std::optional<Json>& reply);
  void Close();
  void ShowGoButton();
};

}  // namespace game
