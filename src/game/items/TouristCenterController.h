#pragma once
// The tourist center of a city, an overlay over the city: while it is open
// the city's menu, its travel ticket and its music are off. A traveller who
// has just arrived lands in it and hears the guide's welcome, which the
// backend names; the two start cities have their own tutorial instead. It
// shows the center's job card, a small shop for the weather, a sight tour
// and the way back to the city.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "game/common/JsonReader.h"

namespace game {

class CityMusic;
class DepartureSystemScript;
class JobObjectScript;
class TutorialScript;

class TouristCenterController : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "TouristCenterScene";
  static constexpr const char* kScreenPrefix = "TouristCenter - ";
  static constexpr const char* kCityScreenPrefix = "City - ";
  static constexpr const char* kCityMenuObject = "CityMenu";
  static constexpr const char* kBackButtonObject = "BackButton";
  static constexpr const char* kTinterObject = "Tinter";
  static constexpr const char* kIntroScript = "get_tourist_center_intro.php";
  static constexpr const char* kIntroKeyPrefix = "TC_INTRO_";
  static constexpr const char* kCharacterNameKey = "character_name";
  // The start cities' tutorial progress, and what resets it.
  static constexpr const char* kTutorialPartPref = "ROME_TOURIST_CENTER_PART";
  static constexpr int64_t kStartCities[] = {6, 34};
  // The pressed back button's grey, 150 of 255.
  static constexpr float kTintGrey = 150.0f / 255.0f;
  static constexpr float kOpenSeconds = 0.3f;
  static constexpr float kRoutineSeconds = 0.5f;
  static constexpr float kTutorialDelaySeconds = 3;
  // The intro's key ends in a draw up to this, so each arrival hears it.
  static constexpr int kIntroKeyDrawTop = 9999;

  // Set by the arrival scene just before it loads a tourist center; read
  // and cleared by the center it loads, whose visit is then an arrival.
  static bool& FromArrivingScene();
  // This center was made for a traveller who has just arrived.
  bool arrivedFromTrip = false;

  // The single tourist center of the current scene, or null.
  static TouristCenterController* Find();
  static bool StartCity(int64_t cityId);

  // Set in the layout.
  int64_t cityId = 0;
  std::string CityName;
  std::string countryCode;
  engine::Ref<engine::GameObject> Container;
  // Shows the job the backend names for the current city's center; hidden
  // until then, and where it names none.
  engine::Ref<JobObjectScript> JobCard;
  // The tutorial runner; when empty, the first among the children.
  engine::Ref<TutorialScript> Tutorial;
  engine::Ref<engine::GameObject> NewsPaperButton;

  // The city's own objects, hidden while the center is open: the city's
  // menu.
  std::vector<engine::Ref<engine::GameObject>> CityObjects;
  engine::Ref<CityMusic> cityMusic;
  engine::Ref<DepartureSystemScript> departureSystem;
  // An intro was asked for on this visit.
  bool introAsked = false;

  void Awake() override;
  void Start() override;
  void Open();
  void Hide();
  void ShowCityObjects(bool show);

  engine::Routine open();
  engine::Routine hide();
  engine::Routine slowEnableTutorial();

  // The center's scene (registered under kSceneName): its root is named
  // after the scene. A city's own center, which an arrival loads from its
  // bundle, names its city and brings its own camera rig.
  static void BuildScene(const std::string& sceneName = kSceneName,
                         const std::string& cityName = {}, bool ownCameraRig = false);

 private:
  void AddBackButtonTint();
  void ResetStartCityTutorial();
  TutorialScript* FindTutorial();
  void AskIntro(bool withCharacter);
  void ShowIntro(const std::optional<Json>& reply, bool withCharacter);
};

}  // namespace game
