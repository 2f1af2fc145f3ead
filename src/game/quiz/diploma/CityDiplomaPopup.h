#pragma once
// The city diploma popup: the current city's three streak levels with
// their best streaks, prices and chests. It starts a run of a level in the
// job quiz, takes the run's result back when the city reopens it after the
// run, celebrates a level the backend now reports completed, claims the
// chests of completed levels and opens the toplist and the progress over
// all cities. Everything it shows comes from the backend on each opening.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SpriteMask.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"

namespace game {

class AsyncImageScript;
class CityDiplomaCompletedAnimation;
class CityDiplomaPlayButton;
class FullScreenClaimController;

class CityDiplomaPopup : public engine::Behaviour {
 public:
  static constexpr const char* kTemplateName = "CityDiplomaPopup";
  static constexpr const char* kInfoScript = "get_city_diploma.php";
  static constexpr const char* kClaimScript = "claim_city_diploma.php";
  static constexpr const char* kStreakParameter = "streak";
  static constexpr const char* kNumberParameter = "city_diploma_number";
  static constexpr const char* kToplistPopup = "CityDiplomaToplist";
  static constexpr const char* kProgressPopup = "CityDiplomaProgress";
  static constexpr const char* kStreakTextTerm = "City Diploma/CITY_DIPLOMA_STREAK_TEXT";
  static constexpr const char* kOpenChestTerm = "City Diploma/CITY_DIPLOMA_OPEN_CHEST_TOOLTIP";
  static constexpr const char* kHelpTerm = "City Diploma/CITY_DIPLOMA_HELP";
  static constexpr const char* kNoInfoLog = "No city diploma info found.";
  static constexpr const char* kNoSuccessLog = "City diploma info found but success == false.";
  static constexpr const char* kClaimRefusedLog =
      "The diploma chest was not granted; the claim closes";
  static constexpr const char* kChestTemplates[] = {
      "GlobalResources/FullScreenClaim/ClaimObjects/BronzeChest",
      "GlobalResources/FullScreenClaim/ClaimObjects/SilverChest",
      "GlobalResources/FullScreenClaim/ClaimObjects/GoldChest"};
  static constexpr int64_t kDefaultLocationId = 10;
  static constexpr int kLevels = 3;
  static constexpr int kRunEnergy = 10;
  static constexpr float kFullBarWidth = 3.17f;
  static constexpr float kDropHeight = 5;
  static constexpr float kDropSeconds = 0.25f;
  static constexpr float kRevealDelay = 0.5f;
  static constexpr float kRevealStep = 0.2f;
  static constexpr float kTooltipRise = 0.7f;
  static constexpr float kFlipSeconds = 0.15f;
  static constexpr float kFlipAfterClaim = 1;
  static constexpr float kEnergyFlyTimeScale = 2;

  int64_t LocationId = kDefaultLocationId;
  engine::Ref<CityDiplomaCompletedAnimation> CompletedAnimation;
  int Requirement1 = 0, Requirement2 = 0, Requirement3 = 0;
  int Streak1 = 0, Streak2 = 0, Streak3 = 0;
  int Tickets1 = 0, Tickets2 = 0, Tickets3 = 0;
  bool Completed1 = false, Completed2 = false, Completed3 = false;
  bool Claimed1 = false, Claimed2 = false, Claimed3 = false;
  engine::Ref<engine::GameObject> Progress1Container, Progress2Container, Progress3Container;
  engine::Ref<engine::SpriteRenderer> Progress1, Progress2, Progress3;
  engine::Ref<engine::GameObject> Progress1Completed, Progress2Completed, Progress3Completed;
  engine::Ref<engine::GameObject> Progress1CompletedButton, Progress2CompletedButton,
      Progress3CompletedButton;
  engine::Ref<engine::TextLabel> Progress1Text, Progress2Text, Progress3Text;
  engine::Ref<engine::TextLabel> CityName;
  engine::Ref<AsyncImageScript> Image;
  std::shared_ptr<engine::Sprite> EnabledButtonSprite;
  std::shared_ptr<engine::Sprite> DisabledButtonSprite;
  engine::Ref<engine::GameObject> ChestContainer1, ChestContainer2, ChestContainer3;
  std::vector<engine::Ref<engine::GameObject>> ClaimFingers;
  std::vector<engine::Ref<CityDiplomaPlayButton>> Buttons;
  std::vector<engine::Ref<engine::GameObject>> ButtonContainers;
  std::vector<engine::Ref<engine::SpriteMask>> DiplomaMask;
  std::vector<engine::Ref<engine::GameObject>> DiplomaHidden;
  std::vector<engine::Ref<engine::GameObject>> DiplomaHiddenContent;
  engine::Ref<engine::GameObject> HelpButton;
  bool started = false;
  // Chest taps are ignored while set.
  bool claiming = false;

  // The level whose run the opening reports, or -1.
  int TriedLevel() const { return triedLevel_; }

  void Start() override;
  void StartGame(int number);
  void OpenChest(int n);
  void ShowHelp();
  void OpenToplist();
  void OpenProgress();
  void FlipDiploma(int n);

  static engine::GameObject* BuildTemplate();
  // Reads the opening reply into the levels; one it cannot use is logged
  // and closes the popup.
  void InfoReplied(const std::optional<std::string>& reply);

 private:
  struct Level {
    int* requirement;
    int* streak;
    int* tickets;
    bool* completed;
    bool* claimed;
    engine::Ref<engine::GameObject>* container;
    engine::Ref<engine::SpriteRenderer>* bar;
    engine::Ref<engine::GameObject>* completedMarker;
    engine::Ref<engine::GameObject>* completedButton;
    engine::Ref<engine::TextLabel>* text;
    engine::Ref<engine::GameObject>* chest;
  };
  // Level 1 to 3, or none.
  std::optional<Level> LevelOf(int n);

  void ShowLevels(const Json& diploma);
  void DropIn(engine::GameObject* container);
  // A run of a level as the tap found it.
  struct RunStart {
    int number = 1;
    int price = 0;
    int requirement = 0;
    engine::Vector3 from{0, 0, 0};
  };
  static void Begin(const RunStart& run);
  // A claim's reply that grants: a plain yes with its list of rewards.
  static bool Granted(const Json& reply);
  void ClaimReplied(const engine::Ref<FullScreenClaimController>& overlay, const Json& reply);
  engine::Routine RevealButtons();
  engine::Routine FlipLater(int n);
  void DestroySelf();

  int triedLevel_ = -1;
  bool destroyed_ = false;
};

}  // namespace game
