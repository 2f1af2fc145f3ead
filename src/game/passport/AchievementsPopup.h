#pragma once
// The achievements list: two columns of rows, claimed ones first, then
// the reached ones, then the rest from most to least advanced. The list
// scrolls to the first unclaimed row the first time it is built; later
// openings only redraw the rows. It lives in the popup "AchievementsPopup",
// which the settings popup's achievements button opens.
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "game/passport/AchievementsManager.h"

namespace game {

class AchievementItemScript;
class ListScrollScript;

class AchievementsPopup : public engine::Behaviour {
 public:
  static constexpr const char* kPopupName = "AchievementsPopup";
  static constexpr const char* kTitleTerm = "Achievements/ACHIEVEMENTS_TITLE";
  static constexpr const char* kCloseTerm = "Achievements/ACHIEVEMENTS_CLOSE";
  static constexpr const char* kCloseParameter = "close";
  // The step between two rows of the list.
  static constexpr float kRowStep = 2.5f;
  static constexpr float kScrollSeconds = 0.4f;
  // Rows made before the build waits a frame.
  static constexpr int kRowsPerFrame = 5;

  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::GameObject> AchievementTemplate;
  engine::Ref<ListScrollScript> ScrollContainer;
  engine::Ref<engine::GameObject> AchievementsContainer;
  std::vector<engine::Ref<AchievementItemScript>> AllAchievements;
  bool ListFullyLoaded = false;
  // Where the list was sent to show the first unclaimed row; none when
  // every achievement was claimed.
  std::optional<float> scrollTarget;

  static void Show();
  // Claimed first, then by progress descending, then by sort order; ties
  // keep the manager's order.
  static std::vector<Achievement> Ordered(const std::vector<Achievement>& achievements);

  void ReloadAllAchievements();
  void HideAllAchievements();

  void OnEnable() override;

  static void BuildScene();
  // The list on host, its rows under content: the popup's, or a passport
  // page's.
  static AchievementsPopup* BuildList(engine::GameObject* host, engine::GameObject* content);

 private:
  engine::Routine Build();
  bool building_ = false;
};

}  // namespace game
