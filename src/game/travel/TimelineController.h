#pragma once
// "TimelinePopup": the strip of every travel city in the backend's order,
// with the cities the player has been to, his stars per city, the three
// souvenirs, the quest marks and a bar of the stars that open the next
// cities. The loading cover opens it in play mode after a scene load; the
// player leaves it with its play control. The timeline is fetched once and
// kept while the app runs; a finished sight or a quest accepted or
// completed drops it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SpringJoint2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"
#include "game/travel/TimelineModel.h"

namespace game {

class AsyncImageScript;
class ListScrollScript;
class TimelineController;

// One city on the strip.
class TimelineLocationScript : public engine::Behaviour {
 public:
  static constexpr const char* kYouAreInTerm = "TIMELINE_YOU_ARE_IN";
  static constexpr const char* kUnlockCityTerm = "TIMELINE_UNLOCK_CITY";
  static constexpr const char* kTravelToCityTerm = "TIMELINE_TRAVEL_TO_CITY";
  // Entries farther from the middle hide their content.
  static constexpr float kContentReach = 13;
  // Entries built nearer than this load their pictures at once.
  static constexpr float kLoadAtBuildX = 20;
  static constexpr int kLoadCheckFrames = 60;
  static constexpr float kLoadSettleSeconds = 0.5f;
  static constexpr float kPopScale = 1.1f;
  static constexpr float kPopStarScale = 1.3f;
  static constexpr float kPopSeconds = 0.25f;

  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::TextLabel> Name;
  engine::Ref<engine::GameObject> NameContainer;
  engine::Ref<engine::GameObject> CityBottomContainer;
  engine::Ref<engine::GameObject> Locked;
  engine::Ref<engine::TextLabel> StarTextObject;
  engine::Color StarTextDefaultColor = engine::Color::white();
  engine::Color StarTextGoldColor{1, 0.8f, 0.2f, 1};
  TimelineLocationModel location;
  engine::Ref<engine::GameObject> GreyBg;
  engine::Ref<engine::GameObject> BlueBg;
  engine::Ref<engine::GameObject> GoldBg;
  engine::Ref<engine::GameObject> CurrentBg;
  std::vector<engine::Ref<engine::GameObject>> Stars;
  std::vector<engine::Ref<AsyncImageScript>> Sights;
  engine::Ref<engine::GameObject> QuestPickupContainer;
  engine::Ref<engine::GameObject> QuestDropoffContainer;
  engine::Ref<AsyncImageScript> QuestPickup;
  engine::Ref<AsyncImageScript> QuestDropoff;
  engine::Ref<engine::SpriteRenderer> QuestPickupBg;
  engine::Ref<engine::SpriteRenderer> QuestDropoffBg;
  std::shared_ptr<engine::Sprite> QuestNoneImage;
  bool sightImagesLoaded = false;
  bool questImagesLoaded = false;
  // The souvenir addresses asked for, in order: what the strip shows.
  std::vector<std::string> requestedSights;

  void SetLocation(const TimelineModel& model, const TimelineLocationModel& city);
  // The floating text a tap on the city shows.
  std::string ClickedText() const;
  void Clicked();
  void Pop();
  void Unpop();

  void Awake() override;
  void Update() override;

  // The inactive template of an entry under the parent.
  static TimelineLocationScript* Build(engine::Transform* parent);

 private:
  void LoadSights();
  void LoadQuests();
  engine::Routine LoadLater(bool sights);
  bool locked_ = false;
  bool loadWaiting_ = false;
};

// Pulls the star bar so that the centred city's star label sits under it.
class TimelineProgressBar : public engine::Behaviour {
 public:
  static constexpr float kSpringFrequency = 2;
  static constexpr float kSpringDampingRatio = 1;
  static constexpr float kSpringDistance = 0.005f;

  engine::Ref<engine::Transform> starAnchor;
  engine::Ref<engine::Transform> locationAnchor;
  engine::Ref<engine::SpringJoint2D> joint2D;
  // The spring's two anchor x values, as the bar's joint takes them.
  float anchorX = 0;
  float connectedAnchorX = 0;

  // The bar's body and spring: it slides along x only and touches nothing.
  void Awake() override;
  void Update() override;
};

class TimelineController : public engine::Behaviour {
 public:
  static constexpr const char* kPopupName = "TimelinePopup";
  static constexpr const char* kTimelineScript = "get_timeline.php";
  static constexpr const char* kRefusedLog = "The timeline was refused: ";
  static constexpr const char* kProgressBarTerm = "TIMELINE_PROGRESS_BAR";
  static constexpr const char* kExitTitle = "Common texts/COMMON_EXIT_TREKVALE";
  static constexpr const char* kExitText = "Common texts/COMMON_EXIT_TREKVALE_TEXT";
  static constexpr const char* kYesButton = "Common texts/COMMON_YES";
  static constexpr const char* kNoButton = "Common texts/COMMON_NO";
  static constexpr const char* kCityChildPrefix = "City_";
  static constexpr float kEntryStep = 7;
  // Cities built past the last one he has been to.
  static constexpr int kCitiesAhead = 4;
  static constexpr int kEntriesPerFrame = 5;
  static constexpr int kStarLabelsPerFrame = 10;
  static constexpr float kStarStep = 1.0901f;
  static constexpr float kGoldStep = 1.09f;
  static constexpr float kPatternFullHeight = 100;
  static constexpr float kPatternHeightDrop = 85;
  static constexpr float kScrollSeconds = 2;
  static constexpr float kSlideInSeconds = 1;
  static constexpr float kPlayFadeSeconds = 0.5f;

  // The draw order the next opened timeline takes; 1 or more opens it in
  // play mode. The popup resets it.
  static int& SortOrder();
  // The timeline kept while the app runs; none until fetched.
  static std::shared_ptr<const TimelineModel>& Model();

  // What the screens above travel hand the timeline.
  struct Hooks {
    // The timeline is gone (closed, failed or removed): whoever waits on it
    // may go on.
    std::function<void()> released;
    // A passport timeline is open over it: the strip holds still.
    std::function<bool()> passportTimelineOpen;
    // The passport button: opens the passport's timeline.
    std::function<void()> openPassport;
  };
  static Hooks& hooks();

  engine::Ref<engine::GameObject> Background;
  engine::Ref<engine::SpriteRenderer> Pattern;
  engine::Ref<engine::GameObject> Clouds;
  engine::Ref<engine::Transform> CloudsPosition;
  engine::Ref<engine::GameObject> CloseButton;
  engine::Ref<engine::GameObject> PlayButton;
  engine::Ref<engine::GameObject> GlobeButton;
  engine::Ref<engine::GameObject> PassportButton;
  engine::Ref<engine::GameObject> CityBottom;
  engine::Ref<engine::GameObject> LocationTemplate;
  engine::Ref<engine::GameObject> LocationsContainer;
  engine::Ref<ListScrollScript> Scroller;
  engine::Ref<engine::GameObject> ProgressBar;
  engine::Ref<engine::SpriteRenderer> ProgressBarBg;
  engine::Ref<engine::SpriteRenderer> ProgressBarGold;
  engine::Ref<engine::GameObject> ProgressBarCurrentStars;
  engine::Ref<engine::TextLabel> ProgressBarCurrentStarsText;
  engine::Ref<TimelineProgressBar> progressBarJoint;
  engine::Ref<engine::TextLabel> ProgressBarNum;
  engine::Ref<TimelineLocationScript> CenteredLocation;
  std::vector<engine::Ref<TimelineLocationScript>> Locations;
  // The star labels of the bar, by star count.
  std::vector<engine::Ref<engine::TextLabel>> StarLabels;
  bool cityBottomLoaded = false;
  double startTime = 0;
  double animTime = 400;
  bool stopped = false;
  bool initiated = false;
  bool playMode = false;
  // The strip and its bar are built.
  bool rendered = false;

  // Stops the popup, releases the loading cover and removes the popup.
  void Close();
  // The play and close controls: through the popup stack when it holds the
  // popup, so the stack forgets it.
  void Leave();
  void ShowStarProgressTooltip();
  // A passport timeline is open: the strip does not scroll.
  static bool PassportTimelineOpen();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static engine::GameObject* BuildTemplate();

 private:
  void Loaded(const std::optional<Json>& reply);
  void Fail();
  engine::Routine Render();
  engine::Routine RenderProgressbar();
  void PlaceCityArt(TimelineLocationScript* entry);
  void BackKey();
  void Centre();
  bool closed_ = false;
};

}  // namespace game
