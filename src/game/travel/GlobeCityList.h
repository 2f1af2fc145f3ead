#pragma once
// The globe's city list: a panel that slides in from the side with a row
// per city of the globe reply, the current and visited cities first, each
// with its icon, stars and progress; a tap on a row turns the globe to the
// city and opens its panel. Built once per globe scene.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"

namespace game {

class GlobeScript;
class ListScrollScript;

// One city as the list reads it from the globe reply's "locations".
struct GlobeCityListCity {
  int64_t CityId = 0;
  std::string Name;
  int32_t Stars = 0;
  int32_t RequiredStars = 0;
  bool Visited = false;
  // Coming soon, or not visited and beyond his stars; the list does not
  // read "unlocked".
  bool Locked = false;
  std::array<bool, 5> StarClaimed{};

  static GlobeCityListCity FromEntry(const Json& entry, int64_t playerStars);
  // The list's order: his current city, visited ones, more stars, open
  // ones, then by name.
  static void Sort(std::vector<GlobeCityListCity>& cities, int64_t currentCityId);
};

class GlobeCityListScript : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "GlobeCityList";
  static constexpr float kSlideSeconds = 0.3f;
  static constexpr float kScrollMargin = 5;

  engine::Ref<engine::SpriteRenderer> Measurerer;
  float Width = 0;
  bool animating = false;
  bool Shown = false;
  engine::Ref<engine::SpriteRenderer> ButtonIcon;
  std::shared_ptr<engine::Sprite> ButtonIconShowSprite;
  std::shared_ptr<engine::Sprite> ButtonIconHideSprite;
  // The row template (a GlobeCityListItem with its background), where
  // row 0 lies and the height of its background.
  engine::Prefab CityTemplate;
  engine::Vector3 TemplatePosition{0, 0, 0};
  float TemplateHeight = 1;
  engine::Ref<engine::GameObject> CitiesContainer;
  engine::Ref<ListScrollScript> Scroll;
  float diffY = 1;
  // The rows in list order.
  std::vector<engine::Ref<engine::GameObject>> Rows;

  void SetCities(const Json& cities);
  void Toggle();

  void Start() override;

 private:
  void Slide(float by, bool shownAtEnd);
};

class GlobeCityListItem : public engine::Behaviour {
 public:
  engine::Ref<GlobeScript> Globe;
  engine::Ref<GlobeCityListScript> GlobeCityList;
  engine::Ref<engine::SpriteRenderer> Background;
  std::shared_ptr<engine::Sprite> AltBackground;
  engine::Ref<engine::SpriteRenderer> CityIcon;
  std::shared_ptr<engine::Sprite> CurrentIcon;
  std::shared_ptr<engine::Sprite> VisitedIcon;
  std::shared_ptr<engine::Sprite> NotVisitedIcon;
  std::shared_ptr<engine::Sprite> CompletedIcon;
  std::shared_ptr<engine::Sprite> LockedIcon;
  engine::Ref<engine::TextLabel> Name;
  std::array<engine::Ref<engine::GameObject>, 5> StarContainers;
  std::array<engine::Ref<engine::GameObject>, 5> ProgressContainers;
  GlobeCityListCity City;

  void SetCity(int i, const GlobeCityListCity& city);
  void Clicked();

  void Awake() override;
};

class GlobeCityListButtonScript : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "CityListButton";
  engine::Ref<GlobeCityListScript> GlobeCityList;

  void Clicked();
  void Awake() override;
};

}  // namespace game
