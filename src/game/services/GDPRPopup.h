#pragma once
// The consent popup. Its texts and further-reading link come from the
// backend; once the player has accepted it never shows again on the
// device. Start-up waits for GdprDone before it starts any outside service.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class OpenUrlOnClick;

class GDPRPopup : public engine::Behaviour {
 public:
  static constexpr const char* kScript = "user_data_texts.php";
  static constexpr const char* kAcceptedPref = "AcceptedGDPR";
  static constexpr int kFrameRate = 60;

  // The start scene's error popup lives above this area, which fills this.
  struct Hooks {
    // The script-error popup, with the Restart button or the OK one.
    std::function<void(bool restartApp)> showScriptError;
  };
  static Hooks& hooks();

  engine::Ref<engine::GameObject> Container;
  engine::Ref<engine::TextLabel> Title;
  engine::Ref<engine::TextLabel> Text;
  engine::Ref<engine::TextLabel> AcceptButtonText;
  engine::Ref<engine::TextLabel> ReadMoreButtonText;
  std::string ReadMoreLink;
  engine::Ref<OpenUrlOnClick> UrlButton;

  // Consent handling is over, with or without consent.
  static bool& GdprDone();
  // Only http and https addresses with something after the scheme; the
  // link comes from the backend and must not start other apps.
  static bool IsWebAddress(const std::string& url);

  void Start() override;
  void Accept();
  void Done(bool success = false);

  // The popup as start-up places it: hidden content, labels, the accept
  // and further-reading buttons.
  static engine::GameObject* Build(engine::Transform* parent = nullptr);

 private:
  void HandleReply(const std::optional<nlohmann::json>& reply);
};

}  // namespace game
