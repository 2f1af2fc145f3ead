#pragma once
// The city's diploma toplist: players ranked by their best streak in the
// current city, each with the highest diploma level completed there and
// the player's own row in its own colour.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"

namespace game {

class AsyncImageScript;
class ListScrollScript;

class CityDiplomaToplistItem : public engine::Behaviour {
 public:
  static constexpr float kNoDiplomaAlpha = 0.25f;
  static constexpr int kPictureSize = 250;

  engine::Ref<engine::TextLabel> Position;
  engine::Ref<engine::TextLabel> Name;
  engine::Ref<engine::TextLabel> Streak;
  engine::Ref<engine::SpriteRenderer> Diploma;
  engine::Ref<AsyncImageScript> Image;
  // Bronze, silver, gold.
  std::vector<std::shared_ptr<engine::Sprite>> Diplomas;
  engine::Color MeColor{1, 0.85f, 0.4f, 1};

  void SetData(const std::string& position, const std::string& name, const std::string& facebookId,
               int streak, int diploma, bool isMe);

  static CityDiplomaToplistItem* Build(engine::Transform* parent);
};

class CityDiplomaToplist : public engine::Behaviour {
 public:
  static constexpr const char* kTemplateName = "CityDiplomaToplist";
  static constexpr const char* kScript = "get_city_diploma_toplist.php";
  static constexpr const char* kNoListLog = "The diploma toplist reply holds no list; it closes";
  static constexpr float kRowStep = 1.1f;
  static constexpr int kRowsPerFrame = 5;
  // More rows than this scroll.
  static constexpr int kRowsShown = 5;

  engine::Ref<ListScrollScript> ScrollScript;
  engine::Ref<CityDiplomaToplistItem> ToplistTemplate;
  int64_t LocationId = 0;

  const std::vector<engine::Ref<CityDiplomaToplistItem>>& Rows() const { return rows_; }
  bool Built() const { return built_; }

  void Start() override;

  static engine::GameObject* BuildTemplate();

 private:
  engine::Routine BuildRows(Json rows);

  std::vector<engine::Ref<CityDiplomaToplistItem>> rows_;
  bool built_ = false;
  bool destroyed_ = false;
};

}  // namespace game
