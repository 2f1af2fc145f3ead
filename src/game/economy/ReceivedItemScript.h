#pragma once
// The received-reward presentation. Coins and tickets fly to their HUD
// counter; an item or a newly opened location gets the overlay: the item's
// name and picture from the backend with a halo and sparkles (a location:
// its city picture and a star count), a tap (or its own timer), then the
// flight into the HUD's backpack (the globe for a location) and the end.
// The overlay also carries a coin and a ticket shower, reached only through
// SetItemId. Granting is the caller's job; this only shows.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "engine/Transform.h"
#include "game/common/JsonReader.h"

namespace game {

class AsyncImageScript;
class ReceivedCoinsScript;
class ReceivedTicketsScript;

// For ITEM and LOCATION the number that goes with it is an id, for COINS
// and TICKETS the amount.
enum class ReceivedItemType { ITEM = 0, COINS = 1, TICKETS = 2, LOCATION = 3 };

class ReceivedItemScript : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "GlobalResources/All/ReceivedItem";
  static constexpr const char* kObjectName = "ReceivedItem";
  static constexpr const char* kObjectPrefix = "ReceivedItemScript (";
  static constexpr const char* kItemInfoScript = "get_item_info.php";
  static constexpr const char* kLocationUnlockedTerm = "Location unlocked/LOCATION_UNLOCKED";
  static constexpr const char* kCityBundle = "assets/common-assets";
  static constexpr const char* kCityTemplate = "CityBottomPrefab";
  static constexpr const char* kCityChildPrefix = "City_";
  static constexpr const char* kNoItemInfoLog = "ReceivedItemScript: no item info for item ";
  static constexpr const char* kUnknownTypeLog = "ReceivedItemScript: unknown reward type ";
  static constexpr const char* kColliderRemovedLog = "ReceivedItemScript: removed the collider of ";
  // Where received coins and tickets set off from, below the middle of the
  // screen.
  static constexpr engine::Vector3 kCurrencyStart{0, -3, 0};
  static constexpr engine::Vector3 kCityPicturePosition{0, -0.27f, -0.1f};

  // The result dispatcher belongs to the start-up, above this area, which
  // fills this.
  struct Hooks {
    // Runs another pass over the result bundle.
    std::function<void()> refreshResults;
  };
  static Hooks& hooks();
  static constexpr int kSortingOrder = 1000;
  static constexpr int64_t kFirstDiploma = 90;
  static constexpr int64_t kLastDiploma = 92;
  // Seconds.
  static constexpr double kShowWait = 2;
  static constexpr double kSoundDelay = 0.1;
  static constexpr double kAutoCloseWait = 1;
  static constexpr double kStarsWait = 1;
  static constexpr double kStarsShowWait = 0.2;
  static constexpr float kStarsCountSeconds = 1;
  static constexpr double kLocationAutoCloseWait = 5;
  static constexpr double kFlyWait = 0.3;
  static constexpr double kFlownEndDelay = 1;
  static constexpr double kDroppedEndDelay = 3;
  static constexpr float kCoinsFadeSeconds = 0.5f;

  // The item picture and its texts, hidden until the item is ready; the
  // picture swings and animates while idle.
  engine::Ref<engine::GameObject> ItemContainer;
  engine::Ref<engine::GameObject> ItemObject;
  engine::Ref<AsyncImageScript> ItemImageLoader;
  engine::Ref<engine::TextLabel> ItemTitle;
  engine::Ref<engine::TextLabel> ItemName;
  engine::Ref<engine::GameObject> ItemHalo;
  engine::Ref<engine::GameObject> ItemDropped;
  // What a coin overlay flies to.
  engine::Ref<engine::GameObject> AnimationTarget;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::GameObject> LocationContainer;
  engine::Ref<engine::GameObject> LocationObject;
  engine::Ref<engine::TextLabel> LocationTitleText;
  engine::Ref<engine::TextLabel> LocationNameText;
  engine::Ref<engine::GameObject> LocationStars;
  engine::Ref<engine::TextLabel> LocationStarsText;
  engine::Ref<engine::GameObject> LocationDropped;
  engine::Ref<ReceivedCoinsScript> ReceivedCoins;
  engine::Ref<ReceivedTicketsScript> ReceivedTickets;
  // Stay after the presentation instead of going.
  bool destroyWait = false;

  int64_t id = 0;
  ReceivedItemType itemType = ReceivedItemType::ITEM;
  bool autoClose = false;
  // For a location: its display name and its number of stars.
  std::string customParameter;
  int customIntParameter = -1;
  bool Fast = false;
  // Closing has begun; taps do nothing from then on.
  bool clicked = false;
  std::string ImageUrl;
  std::string Name;
  double startTime = 0;
  float animationTime = 0.5f;

  // Set while a diploma item is shown; every overlay's end clears it.
  static bool& isDiploma();
  static bool IsDiplomaId(int64_t itemId) {
    return itemId >= kFirstDiploma && itemId <= kLastDiploma;
  }

  // Coins and tickets fly in and give null; an item or a location opens the
  // overlay and returns it; any other type shows nothing.
  static ReceivedItemScript* ReceivedItem(int64_t itemId,
                                          ReceivedItemType itemType = ReceivedItemType::ITEM,
                                          bool autoClose = false, std::string customParameter = {},
                                          int customIntParameter = -1, bool fast = false);
  // Configures a fresh overlay; before its first frame.
  void SetItemId(int64_t itemId, ReceivedItemType itemType = ReceivedItemType::ITEM,
                 bool autoClose = false, std::string customParameter = {},
                 int customIntParameter = -1, bool fast = false);
  // The tap on the overlay.
  void Clicked();

  void Awake() override;
  void Start() override;

  static engine::GameObject* BuildTemplate();

 private:
  void LoadItem();
  void ItemInfo(const std::optional<Json>& reply);
  void LoadLocation();
  void StartSparkles();
  void StopSparkles();
  void RemoveColliders();
  void Close();
  engine::Routine PlaySound();
  engine::Routine ShowItem();
  engine::Routine ShowLocation();
  engine::Routine FlyToHud();
  engine::Routine End(double delay);
};

// Where a reward piece aims: the target's world position, or for an
// interface element on a canvas the point where the top camera shows it;
// the world origin without a target. z is the caller's.
engine::Vector3 RewardTargetPoint(engine::GameObject* target, engine::GameObject* from, float z);

}  // namespace game
