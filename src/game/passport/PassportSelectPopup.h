#pragma once
// The wheel the profile page picks a nationality or a year of birth from:
// entries dragged past a fixed bar; the one nearest the bar after a drag
// snaps onto it at full size, the others shrink with their distance. The
// choice is reported when the wheel closes. The nationality list is asked
// for once a run and kept; the years are built here.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"

namespace game {

class ListScrollScript;
class PassportSelectPopup;

class PassportSelectItem : public engine::Behaviour {
 public:
  // Full size at the bar, minScale from this far away on.
  static constexpr float kShrinkDistance = 1.3f;
  // Further than this from the bar the entry takes taps.
  static constexpr float kTapDistance = 2;

  engine::Ref<PassportSelectPopup> SelectPopup;
  engine::Ref<engine::TextLabel> Text;
  engine::Ref<engine::GameObject> SelectedOverlay;
  // The list position that brings this entry to the bar.
  float WorldYOffset = 0;
  float minScale = 0.7f;
  int64_t ItemId = 0;
  std::string ItemName;
  engine::Ref<engine::BoxCollider2D> bc2d;

  // The entry's scale at that distance from the bar.
  static float ScaleAt(float distance, float minScale);

  void Awake() override;
  void Update() override;
  void Init();
  void SetItem(int64_t itemId, const std::string& itemName);
  void Clicked();
};

class PassportSelectPopup : public engine::Behaviour {
 public:
  using Entries = std::vector<std::pair<int64_t, std::string>>;
  using SelectedCallback = std::function<void(int64_t id, const std::string& name)>;

  static constexpr const char* kNationalitiesScript = "nationalities_cached.php";
  static constexpr const char* kCloseParameter = "close";
  static constexpr int64_t kFirstYear = 1900;
  static constexpr float kEntrySpacing = 1.25f;
  static constexpr double kPreselectDelay = 0.5;
  static constexpr double kScrollDelay = 0.1;
  static constexpr double kSnapDelay = 0.5;
  static constexpr double kCloseDelay = 0.5;
  static constexpr float kTapMoveSeconds = 0.2f;
  static constexpr float kSnapSeconds = 0.05f;
  static constexpr const char* kNoListLog = "The nationality picker stays shut: ";

  engine::Ref<PassportSelectItem> SelectedItem;
  engine::Ref<engine::GameObject> SelectItemOverlay;
  // Hidden; its parent holds the entries and its place is the first one's.
  engine::Ref<engine::GameObject> SelectListItemTemplate;
  engine::Ref<ListScrollScript> Scroller;
  std::vector<engine::Ref<engine::GameObject>> SelectListItems;
  SelectedCallback callback;
  // Runs instead of `callback` when the wheel closes without a choice of
  // this opening, or when it cannot open at all.
  std::function<void()> nothingChosen;
  bool mouseWasDown = false;
  bool fetching = false;

  // The nationalities as the backend listed them; none until a usable list
  // has arrived, so a failed fetch is asked again at the next opening.
  static std::optional<Entries>& nationalities();
  // The reply's entries in order; none when it is no object with a usable
  // "data" list. A repeated id keeps its first name.
  static std::optional<Entries> ReadNationalities(const std::optional<Json>& reply);
  // 1900 to the device clock's year, ascending.
  static Entries Years();

  void ShowNationalitiesSelect(SelectedCallback selected, int64_t selectedId,
                               std::function<void()> nothing = {});
  void ShowYearSelect(SelectedCallback selected, int64_t selectedId,
                      std::function<void()> nothing = {});
  void Show(const Entries& items, int64_t selectedId);
  void Close();
  engine::GameObject* getClosestItem() const;
  // The entries' scales to the bar, as every entry does each frame.
  void ScaleEntries();

  void Update() override;

 private:
  void Preselect(int64_t selectedId);
  void EnableScroll();
  void SnapToClosest();
  void Closed();
  void SetCloseFlag(bool closing);
};

class PassportSelectPopupCloseButton : public engine::Behaviour {
 public:
  engine::Ref<PassportSelectPopup> SelectPopup;
  void Awake() override;
  void Clicked();
};

// The wheel laid out under the book: bar, list with its drag area, entry
// template and close button; hidden until a picker opens it.
PassportSelectPopup* BuildPassportSelectPopup(engine::GameObject* popup);

}  // namespace game
