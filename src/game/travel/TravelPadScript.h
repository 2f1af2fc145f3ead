#pragma once
// "TravelPad": the city's departure board. It loads the destinations from
// the backend and lists them in two tabs, those open to the player now and
// those that still need stars; a row's buy button opens the ticket panel,
// its unlock button the unlock popup. A pad whose destinations cannot be
// loaded closes itself.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"
#include "game/travel/TravelPadModel.h"

namespace game {

class AsyncImageScript;
class ListScrollScript;
class TravelPadBuyTicketScript;
class TravelPadScript;

// One destination row.
class TravelPadLocationScript : public engine::Behaviour {
 public:
  static constexpr const char* kBuyObject = "BuyButton";
  static constexpr const char* kUnlockObject = "UnlockButton";
  static constexpr const char* kEarlyAccessOpensInTerm = "EARLY_ACCESS_OPENS_IN";
  static constexpr const char* kEarlyAccessOpenTerm = "EARLY_ACCESS_OPEN";
  static constexpr const char* kYourQuestTerm = "Quests/QUEST_YOUR_QUEST";
  static constexpr const char* kNoteStart = " <color=#ffffff><size=50%>";
  static constexpr const char* kNoteEnd = "</size></color>";
  // Rows from this order on stand in place; the ones before slide in.
  static constexpr int kSlidingRows = 7;
  static constexpr float kSlideFromX = 12;
  static constexpr float kSlideSeconds = 0.35f;
  static constexpr float kSlideDelayPerRow = 0.07f;
  static constexpr int kLabelFrames = 30;
  // A flag loads once its row is this close to the middle of the screen.
  static constexpr float kFlagInViewY = 5;
  // The unlock popup and what it reads from the parameter bundle.
  static constexpr const char* kUnlockPopup = "UnlockCityPopup";
  static constexpr const char* kCityIdParameter = "city_id";
  static constexpr const char* kCityNameParameter = "city_name";
  static constexpr const char* kUnlockPriceParameter = "unlock_price";
  static constexpr const char* kWithTicketsParameter = "with_tickets";
  static constexpr const char* kWithCoinsParameter = "with_coins";

  engine::Ref<TravelPadScript> TravelPad;
  TravelPadLocationModel Location;
  engine::Ref<AsyncImageScript> FlagImage;
  engine::Ref<engine::TextLabel> CityName;
  engine::Ref<engine::GameObject> StarsRequiredContainer;
  engine::Ref<engine::TextLabel> StarsRequired;
  engine::Ref<engine::GameObject> StarsProgressContainer;
  engine::Ref<engine::TextLabel> StarsProgress;
  engine::Ref<engine::GameObject> BuyButton;
  engine::Ref<engine::GameObject> UnlockButton;
  engine::Ref<engine::GameObject> CityBottomContainer;
  engine::Ref<engine::GameObject> Locked;
  engine::Ref<engine::GameObject> Particles;
  engine::Ref<engine::GameObject> AltBackground;
  bool Shown = false;
  int order = 0;
  bool imageLoaded = false;

  void SetLocation(const TravelPadLocationModel& location, int order);
  // The name, with a note for early access or the active quest.
  std::string LabelText() const;
  void Buy();
  void Unlock();

  void OnEnable() override;
  void Update() override;

  // A row, inactive, under the parent.
  static TravelPadLocationScript* Build(engine::Transform* parent, TravelPadScript* pad);
  // Hours and minutes from an hour on, else minutes and seconds.
  static std::string TimeLeftText(TimeSpan left);

 private:
  void LoadFlag();
};

class TravelPadScript : public engine::Behaviour {
 public:
  static constexpr const char* kPopupName = "TravelPad";
  static constexpr const char* kPadScript = "get_travel_pad.php";
  static constexpr const char* kRefusedLog = "The travel pad was refused: ";
  static constexpr const char* kOpenText = "Open";
  static constexpr const char* kClosedText = "Need stars";
  static constexpr const char* kOpenHeader = "Where do you want to go?";
  static constexpr const char* kClosedHeader = "Collect stars to open these cities";
  static constexpr int64_t kRome = 6;
  static constexpr int64_t kWashington = 34;
  static constexpr float kStarsCountSeconds = 1;
  static constexpr float kDrawDelay = 0.25f;
  static constexpr float kReadyDelay = 0.5f;
  // Rows drawn between two frames.
  static constexpr int kRowsPerFrame = 5;
  // The share of the list's drag area the last row may scroll to.
  static constexpr float kVisibleShare = 0.94f;

  std::shared_ptr<TravelPadModel> Model;
  engine::Ref<engine::GameObject> LocationTemplate;
  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::GameObject> OpenLocations;
  engine::Ref<engine::GameObject> ClosedLocations;
  engine::Ref<engine::GameObject> OpenHeaderTexts;
  engine::Ref<engine::GameObject> ClosedHeaderTexts;
  engine::Ref<engine::SpriteRenderer> OpenButton;
  engine::Ref<engine::SpriteRenderer> ClosedButton;
  engine::Ref<engine::TextLabel> UserStars;
  engine::Ref<ListScrollScript> Scroller;
  engine::Ref<TravelPadBuyTicketScript> BuyTicketPopup;
  std::vector<engine::Ref<TravelPadLocationScript>> OpenLocationObjects;
  float OpenMaxScroll = 0;
  float ClosedMaxScroll = 0;
  engine::Ref<engine::GameObject> TutorialRome;
  engine::Ref<engine::GameObject> TutorialWashington;
  bool loading = true;

  // The tab buttons; ignored while loading.
  void ToggleOpen(bool open);
  void ShowHelp() {}
  // The tutorial's tap: the first open row's buy button.
  void TutorialItemClicked();
  // Removes the whole pad.
  void Remove();

  void Awake() override;
  void Start() override;

  static engine::GameObject* BuildTemplate();

 private:
  void Loaded(const std::optional<Json>& reply);
  engine::Routine Draw();
  void ShowTab(bool open);
};

// A tutorial focus on the pad: the tutorial's tap goes to the first open
// row's buy button.
class TravelPadTutorialFocus : public engine::Behaviour {
 public:
  engine::Ref<TravelPadScript> TravelPad;

  void Awake() override;
  void TutorialClicked();
};

}  // namespace game
