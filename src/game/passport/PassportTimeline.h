#pragma once
// The passport as a flip book: the layout's pages (the statistics first),
// then one page per city in the order the backend sends them. It opens at
// the page of a chosen city (by default his own) and turns by swipes and
// the two page buttons, several pages in one quick run on a jump: each
// page of a run turns in the flip budget divided by the pages still to
// turn, so the run slows down as it nears its target.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "game/common/JsonReader.h"

namespace game {

class PassportPage;
class PassportStatisticsPage;

class PassportTimeline : public engine::Behaviour {
 public:
  static constexpr const char* kPopupName = "PassportTimeline";
  static constexpr const char* kScript = "get_passport.php";
  static constexpr const char* kOpenedPref = "PASSPORT_OPENED";
  static constexpr const char* kStatViewsPref = "STAT_VIEWS";
  static constexpr const char* kSwipedPref = "PASSPORT_SWIPED";
  static constexpr const char* kRegistrationPartPref =
      "ROME_INTRO_PASSPORT_REGISTRATION_DETAILS_PART";
  static constexpr const char* kCityLog = "CityId: ";
  static constexpr const char* kUnreadableLog = "The passport timeline skips a city: ";
  static constexpr const char* kPageNamePrefix = "Page: ";
  static constexpr const char* kStampPrefix = "Stamps_Arrived_";
  static constexpr float kSwipeDistance = 1.5f;
  static constexpr float kContainerY = -0.37f;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kSlideDelay = 0.25f;
  // A run's first page may take the whole budget; later ones half of it.
  static constexpr float kFirstFlipMax = 0.5f;
  static constexpr float kNextFlipMax = 0.25f;

  // The timeline that came to life last; none once it is destroyed.
  static PassportTimeline* Instance();
  // The city page the passport opens on; 0 for his own city. Every city
  // start resets it.
  static int64_t& ForceCityId();
  // He has opened a passport timeline once.
  static bool Seen();
  // Opens the timeline popup.
  static void Show();

  engine::Ref<engine::GameObject> Container;
  engine::Ref<engine::GameObject> HourGlass;
  int FlipToPage = 0;
  int currentPage = 0;
  int minPage = 0;
  engine::Ref<engine::GameObject> PageTemplate;
  engine::Ref<engine::GameObject> Loading;
  engine::Ref<PassportStatisticsPage> StatisticsPage;
  engine::Ref<engine::GameObject> StatisticsMessage;
  std::vector<engine::Ref<PassportPage>> ExistingPages;
  // None until the first frame.
  std::unique_ptr<std::vector<engine::Ref<PassportPage>>> Pages;
  bool animating = false;
  std::vector<std::shared_ptr<engine::Sprite>> StampSprites;
  std::string FacebookUserId;
  engine::Ref<engine::AudioSource> flipSound;
  float totalFlipTime = 0.5f;
  bool mouseDown = false;
  bool canFlip = true;
  engine::Vector3 startPosition{0, 0, 0};
  engine::Vector3 endPosition{0, 0, 0};
  float pagesToFlip = 0;
  engine::Ref<engine::GameObject> PreviousPageButton;
  engine::Ref<engine::GameObject> NextPageButton;
  bool viewedStatsThisTime = false;
  // The city pages are built (or the reply was unusable), for the text view.
  bool rendered = false;

  void GoToNextPage();
  void GoToPrevPage();
  void ShowStatistics();
  void ShowAchievementsPage();
  void ShowCurrentLocation();
  void AutoFlip();
  std::shared_ptr<engine::Sprite> GetArrivedStampSprite(int64_t locationId) const;
  void FlipTo(int page);
  void parseUserObject(const Json* userObject, bool autoFlip = true);
  int getCurrentLocationWithOffset() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void BuildScene();

 private:
  engine::Routine Render(std::string reply);
  void UpdateButtons();
  void StartRun();
  void Swipe();
  float RunFlipTime(int remaining, float most) const;
};

}  // namespace game
