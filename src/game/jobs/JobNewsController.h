#pragma once
// The older job newspaper, the popup scene "JobNewsPopup": today's ads of
// the current city, its golden job, the offer of a new paper for tickets,
// and the swap to the phone call when the player applies.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/jobs/NewspaperResults.h"

namespace game {

class JobNewsGoldenJob;
class JobNewsJobPopup;

class JobNewsController : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "JobNewsPopup";
  static constexpr const char* kTitleTerm = "Newspaper/JOB_NEWSPAPER_TITLE";
  static constexpr const char* kCityMark = "[0]";
  static constexpr const char* kShownPref = "JOB_NEWS_POPUP_SHOWN";
  static constexpr const char* kBuyEvent = "QZ_BUY_NEW_NEWSPAPER";
  static constexpr const char* kClosingSuffix = " - CLOSING";
  // The page's and the call view's animator bool.
  static constexpr const char* kShowParameter = "Show";
  // The offer never shows up to this game day.
  static constexpr int64_t kLastDayWithoutOffer = 5;
  static constexpr double kOfferDelay = 1;
  static constexpr double kSlideSeconds = 0.7;
  static constexpr double kBackToOfferDelay = 0.2;
  static constexpr double kDestroyDelay = 0.4;
  static constexpr double kFadeInSeconds = 0.2;
  static constexpr double kCloseButtonDelay = 1;
  // The ad places of the scene.
  static constexpr int kPlaces = 4;

  int64_t CityId = 0;
  int CallAgainPrice = 0;
  int NewPaperPrice = 0;
  engine::Ref<engine::GameObject> CloseButton;
  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::GameObject> JobsContainer;
  engine::Ref<engine::TextLabel> NewspaperName;
  std::vector<engine::Vector3> JobPositions;
  std::vector<engine::Vector3> JobPopupPositions;
  engine::Ref<JobNewsJobPopup> DetailPopup;
  engine::Ref<JobNewsGoldenJob> GoldenJob;
  engine::Ref<engine::GameObject> JobCallContent;
  engine::Ref<engine::GameObject> TutorialItem;
  engine::Ref<engine::GameObject> NewNewspaperContainer;
  engine::Ref<engine::TextLabel> NewNewspaperPriceText;
  bool HasActiveJob = false;
  bool HasRejectedJob = false;
  bool InsideTouristCenter = false;
  std::vector<engine::Ref<engine::GameObject>> jobObjects;
  // The in-scene twin (JobNewsControllerAlt): its own ads and roll, no
  // golden job, no game-day gate on the offer, and it is never destroyed.
  bool Twin = false;

  // Hand-over to the next opening.
  static bool& OpenedInTouristCenter();
  static void ShowPopupInsideTouristCenter();

  void Awake() override;
  void Start() override;
  void Update() override;

  void GetNewNewspaper();
  void SwitchToPhone(bool success);
  void SwitchBackToNewsPaper();
  void CloseFromPhone();
  void CloseFromPaper();
  void Close() { CloseFromPaper(); }
  // The close button: taps count from kCloseButtonDelay after the opening.
  void CloseButtonClicked();
  // The twin's end of a hired call: the call view goes, the page stays.
  void ClosePhone();
  // Fills the page from a listing; none leaves it empty.
  void Fill(const std::optional<NewspaperResults>& results);

  static void BuildScene();
  // Sets the view's animator bool "Show", when it has an animator.
  static void SetShow(engine::GameObject* view, bool show);

 protected:
  // The page's objects under root, wired to the controller.
  static void BuildPage(engine::GameObject* root, JobNewsController* paper);
  engine::Routine LoadLater();
  engine::Routine Offer(bool show);
  engine::Routine NewPaperLater();
  engine::Routine PhoneLater();
  engine::Routine PaperLater();
  engine::Routine DestroyLater();
  engine::Routine ClosePhoneLater();
  void Load();
  bool closing_ = false;
  double openedAt_ = 0;
  // A bought paper is being paid for or filled: the offer takes no taps.
  bool buyingPaper_ = false;
};

}  // namespace game
