#pragma once
// The language list: asks the backend for the languages, lays them out as
// rows on a drag-scroll list that snaps the nearest row to the selection
// frame, and on closing reports the chosen row.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "game/common/JsonReader.h"

namespace game {

class ListScrollScript;
class SettingsLanguageItem;

class SettingsLanguagePopup : public engine::Behaviour {
 public:
  using SelectedCallback = std::function<void(const std::string& code, const std::string& name)>;
  using Items = std::vector<std::pair<std::string, std::string>>;  // code, name in list order

  static constexpr const char* kScript = "get_locales.php";
  static constexpr const char* kCloseParameter = "close";
  static constexpr float kRowStep = 1.25f;
  static constexpr float kRowZ = -0.1f;
  static constexpr double kSetUpSeconds = 0.5;
  static constexpr double kEnableSeconds = 0.1;
  static constexpr double kSnapSeconds = 0.5;
  static constexpr double kCloseSeconds = 0.5;
  static constexpr const char* kNoListLog = "The language list stays closed: no usable reply of ";

  engine::Ref<SettingsLanguageItem> SelectedItem;
  engine::Ref<engine::GameObject> SelectItemOverlay;
  engine::Ref<SettingsLanguageItem> SelectListItemTemplate;
  engine::Ref<ListScrollScript> Scroller;
  std::vector<engine::Ref<SettingsLanguageItem>> SelectListItems;
  SelectedCallback selectedCallback;
  bool mouseWasDown = false;

  // Reads the "get_locales.php" reply; none when it has no list of objects.
  static std::optional<Items> ReadLocales(const std::optional<Json>& reply);

  void ShowSelect(SelectedCallback callback);
  void Show(const Items& items, const std::string& selectedLocale);
  void Close();
  // Makes the row the chosen one and moves the list to centre it.
  void Select(SettingsLanguageItem* item);

  void Update() override;

 private:
  engine::Routine ScrollSetUp(std::string selectedLocale);
  engine::Routine Snap();
  engine::Routine Closing();
  void SetClose(bool value);

  bool closing_ = false;
};

}  // namespace game
