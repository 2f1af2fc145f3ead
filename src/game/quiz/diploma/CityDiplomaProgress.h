#pragma once
// The diploma progress over all cities: one row per city with the levels
// the player has completed there, in two columns, and the counts of
// bronze, silver and gold diplomas out of the number of cities.
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"

namespace game {

class ListScrollScript;

class CityDiplomaProgressItem : public engine::Behaviour {
 public:
  engine::Ref<engine::TextLabel> Name;
  // Bronze, silver and gold marks.
  std::vector<engine::Ref<engine::GameObject>> Diplomas;
  engine::Ref<engine::GameObject> CompletedTick;

  void SetData(const std::string& name, bool completed1, bool completed2, bool completed3);

  // A row under parent, built as the template's rows are.
  static CityDiplomaProgressItem* Build(engine::Transform* parent);
};

class CityDiplomaProgress : public engine::Behaviour {
 public:
  static constexpr const char* kTemplateName = "CityDiplomaProgress";
  static constexpr const char* kScript = "get_city_diploma_progress.php";
  static constexpr const char* kNoListLog = "The diploma progress reply holds no list; it closes";
  static constexpr float kRowStep = 2;
  // Rows built between two frames.
  static constexpr int kRowsPerFrame = 6;

  engine::Ref<ListScrollScript> ScrollScript;
  engine::Ref<CityDiplomaProgressItem> CityTemplate;
  engine::Ref<engine::TextLabel> BronzeAmountText;
  engine::Ref<engine::TextLabel> SilverAmountText;
  engine::Ref<engine::TextLabel> GoldenAmountText;
  // Kept for the screen's layout; the rows are not listed here.
  std::vector<engine::Ref<CityDiplomaProgressItem>> Cities;

  // The rows built so far, in order.
  const std::vector<engine::Ref<CityDiplomaProgressItem>>& Rows() const { return rows_; }
  // Whether the rows are built and the list is scrollable.
  bool Built() const { return built_; }

  void Start() override;

  static engine::GameObject* BuildTemplate();

 private:
  engine::Routine BuildRows(Json cities);

  std::vector<engine::Ref<CityDiplomaProgressItem>> rows_;
  bool built_ = false;
  bool destroyed_ = false;
};

}  // namespace game
