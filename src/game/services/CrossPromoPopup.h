#pragma once
// The popup that promises tickets for downloading another of the maker's
// games. Nothing in the game opens it yet, and no promotion tag is ever
// chosen, so Show stops at once; the showing count and time per tag are
// kept for the day a trigger exists.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/common/DateTime.h"

namespace game {

class CrossPromoPopup : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Popups/CrossPromoPopup";
  static constexpr const char* kSceneScript = "get_crosspromo_scene.php";
  static constexpr const char* kShownPrefix = "CROSSPROMO_";
  static constexpr const char* kCountPrefix = "CROSSPROMO_COUNT_";
  static constexpr const char* kHeaderTerm = "Cross promo/CrossPromoHeader";
  static constexpr const char* kButtonTerm = "Cross promo/CrossPromoButton";
  static constexpr const char* kLanguageMark = "[LANGUAGE_CODE]";
  static constexpr const char* kNoTagLog = "No tag to show.";
  static constexpr const char* kNoSceneLog = "No cross promo scene for tag ";
  static constexpr int MAX_SHOWS = 3;
  static constexpr int INTERVAL_DAYS = 3;

  engine::Ref<engine::TextLabel> HeaderText;
  engine::Ref<engine::TextLabel> ButtonText;
  std::string GameName;
  int32_t Tickets = 0;
  std::string AndroidLink;
  std::string IosLink;

  static bool ReadyToShow() { return false; }
  static std::optional<std::string> TagToShow() { return std::nullopt; }

  static void Show();
  // Opens the promotion of a chosen tag: asks for its popup's scene.
  static void ShowTag(const std::string& tag);
  static void MarkCrossPromoShown(const std::string& tag);
  // False once shown MAX_SHOWS times or when the stored time is unreadable;
  // else whether it was never shown or last shown before allowTime.
  static bool AllowCrossPromo(const std::string& tag, DateTime allowTime);

  void Start() override;
  // The button: the first press grants the tickets, then every press opens
  // the store link.
  void Download();

  // The popup's template: header, button label and the download button.
  static engine::GameObject* BuildTemplate();

 private:
  void GrantTickets(const std::function<void(bool)>& done);
  void OpenStore();

  bool clicked = false;
};

class CrossPromoDownloadButton : public engine::Behaviour {
 public:
  engine::Ref<CrossPromoPopup> Popup;
  void Awake() override;
  void Clicked();
};

}  // namespace game
