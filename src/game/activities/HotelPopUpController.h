#pragma once
// "HotelPopup": the city's hotel with its one-, three- and five-star rooms,
// each with its energy and coin price, and on some game days a chest key in
// one room while the key chests run. A night is bought with "sleep.php";
// the backend decides the price and the energy.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/activities/SleepTypes.h"
#include "game/common/JsonReader.h"
#include "game/common/UserPassMissionType.h"
#include "game/ui/PopupsManager.h"

namespace game {

class HotelRoomKey;
class WwwManager;

class HotelPopUpController : public engine::Behaviour, public ICacheablePopup {
 public:
  static constexpr const char* kPopupName = "HotelPopup";
  static constexpr const char* kInfoScript = "get_hotel_info.php";
  static constexpr const char* kSleepScript = "sleep.php";
  static constexpr const char* kClaimedKeyPrefix = "CLAIMED_HOTEL_KEY_";
  static constexpr const char* kMenuPassportPref = "MENU_PASSPORT";
  static constexpr const char* kFreeTerm = "Common texts/COMMON_FREE";
  static constexpr const char* kTitleTerm = "Hotel/HOTEL_TITLE";
  static constexpr const char* kSleepReason = "sleep";
  static constexpr const char* kRefreshAchievements = "refresh_achievements";
  static constexpr const char* kBadRoomLog = "The hotel room is not one of ours; its id: ";
  static constexpr const char* kInfoLostLog = "The hotel could not be loaded; its popup closes.";
  static constexpr const char* kSleepLostLog =
      "The night was not booked; the hotel may be tried again. Reply: ";
  // A roll that is missing or no number gives no key.
  static constexpr int64_t kMissingRoll = 100;

  // What the season pass and the key chest, above this area, do for a
  // night; unset, nothing.
  struct Hooks {
    std::function<void(UserPassMissionType type, int64_t amount)> collectPassMissionScores;
    std::function<void(engine::Vector3 at)> showChestKey;
  };
  static Hooks& hooks();

  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::TextLabel> Room1StarPrice, Room3StarsPrice, Room5StarsPrice;
  engine::Ref<engine::TextLabel> Room1StarEnergy, Room3StarsEnergy, Room5StarsEnergy;
  engine::Ref<engine::GameObject> Room1Key, Room3Key, Room5Key;
  engine::Ref<engine::GameObject> Room3DarkOverlay, Room5DarkOverlay, Finger;
  engine::Ref<engine::GameObject> CloseButton;
  float hotel1Energy = 0, hotel3Energy = 0, hotel5Energy = 0;
  int32_t hotel1Price = 0, hotel3Price = 0, hotel5Price = 0;
  bool sleeping = false;

  // The room whose key shows today, or none: the first of five, three and
  // one stars whose roll ("room5_rand", ...; missing counts as
  // kMissingRoll) is below its chance, while the chests run and no hotel
  // key was claimed this game day.
  static std::optional<SleepTypes> ChestKeyRoom(const Json& reply);
  // The preference that records a claimed key on the current game day.
  static std::string ClaimedKeyPref();

  void Start() override;
  void Update() override;
  void LoadCache() override {}
  // Shown again from the cache: it starts over, as a new popup would.
  void RefreshCache() override;

  void Sleep(SleepTypes type, engine::Vector3 position);
  HotelRoomKey* KeyOf(SleepTypes type) const;

  static engine::GameObject* BuildScene();

 private:
  void Load();
  void Render(const std::optional<Json>& reply);
  void Slept(SleepTypes type, int32_t price, const std::optional<Json>& reply, bool usable);
  // A night whose outcome is unknown: the player may try again and leave.
  void Unblock(const std::string& why);

  // The day-cached hotel request never calls back when it fails; its
  // object going without a reply is how that shows.
  engine::Ref<WwwManager> infoRequest_;
  bool awaitingInfo_ = false;
};

// One room's sleep button.
class SleepInHotelButton : public engine::Behaviour {
 public:
  engine::Ref<HotelPopUpController> Controller;
  SleepTypes SleepType = SleepTypes::Hotel1Star;

  void Awake() override;
  void Clicked();
};

// The chest key lying in a room; claimed once.
class HotelRoomKey : public engine::Behaviour {
 public:
  static constexpr float kHideSeconds = 0.5f;
  bool clicked = false;

  void Awake() override;
  void Clicked();
};

}  // namespace game
