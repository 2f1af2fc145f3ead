#pragma once
// The city's quest: the character who stands at his place in the city and
// the HUD's active-quest button. The backend keeps all quest state; this
// shows what its quest object says and asks again after a change.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "game/common/JsonReader.h"

namespace game {

class QuestManager : public engine::Behaviour {
 public:
  static constexpr const char* kObjectPrefix = "QuestManager (cityId: ";
  static constexpr const char* kUidPart = ", uid: ";
  static constexpr const char* kCityHandlerObject = "CityHandler";
  static constexpr const char* kPinPointsObject = "PinPoints";
  static constexpr const char* kQuestsScript = "get_quests.php";
  static constexpr const char* kCancelScript = "cancel_quest.php";
  static constexpr const char* kHideRoutine = "delayedHideAndRefresh";
  static constexpr const char* kNoPinPointsLog = "QuestManager: no scene object named PinPoints";
  static constexpr const char* kNoTemplateLog =
      "QuestManager: the character's template is missing: ";
  static constexpr const char* kBadQuestLog =
      "QuestManager: unusable quest object, kept the last: ";
  // These quests lead the onboarding and cannot be cancelled.
  static constexpr int64_t kFirstQuest = 1;
  static constexpr int64_t kSecondCityQuest = 37;
  static constexpr double kHideWaitSeconds = 1;
  static constexpr double kPopInSeconds = 0.5;

  int64_t cityId = 0;
  // The character's place while one stands in the city.
  engine::Ref<engine::GameObject> ActivePinPoint;

  static QuestManager* Instance();
  // The player's accepted quest, -1 without one; kept across cities.
  static int64_t& ActiveQuestId();
  // Makes the city's quest manager under the city's handler object.
  static QuestManager* Init(int64_t cityId);
  // Places the quest object's character and shows or hides the HUD's
  // quest button. An object that names a character without a usable id
  // and position changes nothing and answers false.
  bool RenderQuest(const Json& baseObject);
  void RefreshQuests();
  // After an accept or a delivery: the character goes, then a refresh.
  void HidePinPointAndRefresh();
  void CancelQuest();
  // Destroys the cancel button while the active quest cannot be cancelled.
  static void CancelButtonCheck(engine::GameObject* objectToDestroy);
  void SetCityId(int64_t id) { cityId = id; }

  void OnDestroy() override;

 private:
  struct Placement {
    int64_t id = 0;
    engine::Vector3 at{0, 0, 0};
    std::string imageUrl;
  };
  static std::optional<Placement> ReadPlacement(const Json& quest);
  // Puts a new character under the container; it becomes the active one
  // once its picture is in.
  void PlaceCharacter(engine::GameObject& container, const Placement& placement);
  engine::Routine DelayedHideAndRefresh();
  // Destroys the character standing and the one still loading.
  void RemovePinPoint();
  engine::Ref<engine::GameObject> placing_;
};

// A cancel button that cancels without asking, in a confirmation popup of
// its own: it closes that popup and the popup that holds it.
class CancelQuestButton : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> questPopup;

  void Clicked();
  void Awake() override;
};

}  // namespace game
