#pragma once
// The profile tab: name, user name and e-mail as the backend has them, the
// profile picture, and the buttons that link or unlink the social network
// and Apple accounts. One save or link runs at a time.
#include <functional>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"

namespace game {

class AsyncImageScript;
class ResourceLoadingIcon;
class InputTextField;

class SettingsPopupProfile : public engine::Behaviour {
 public:
  static constexpr const char* kLoadScript = "get_user_profile.php";
  static constexpr const char* kSaveScript = "save_user_profile.php";
  static constexpr const char* kFacebookDisconnectScript = "disconnect_from_facebook.php";
  static constexpr const char* kAppleDisconnectScript = "disconnect_from_apple.php";
  static constexpr const char* kNameField = "n";
  static constexpr const char* kUsernameField = "un";
  static constexpr const char* kEmailField = "e";
  static constexpr int kUsernameTakenCode = 10;
  static constexpr size_t kMinNameChars = 3;
  static constexpr int kPictureSize = 250;
  static constexpr const char* kShortUsernameTerm =
      "Passport/PASSPORT_USERNAME_MUST_HAVE_3_LETTERS";
  static constexpr const char* kTakenUsernameTerm = "Passport/PASSPORT_USERNAME_IS_TAKEN";
  static constexpr const char* kNoProfileLog = "The profile stays as it was: no usable reply of ";
  static constexpr const char* kNotSavedLog = "The profile was not saved: ";
  static constexpr const char* kStillLinkedLog = "The account is still linked: ";

  engine::Ref<engine::GameObject> DisconnectButton;
  engine::Ref<engine::GameObject> ConnectButton;
  engine::Ref<engine::GameObject> AppleDisconnectButton;
  engine::Ref<engine::GameObject> AppleConnectButton;
  engine::Ref<engine::GameObject> AppleButtons;
  engine::Ref<InputTextField> NameTextField;
  engine::Ref<InputTextField> UsernameTextField;
  engine::Ref<InputTextField> EmailTextField;
  engine::Ref<engine::TextLabel> UsernameInfoText;
  engine::Ref<AsyncImageScript> Image;
  // Turns while the picture loads; may be unset.
  engine::Ref<ResourceLoadingIcon> LoadingIcon;
  bool pendingSave = false;

  void Start() override;
  void Save();
  void ConnectToFacebook();
  void DisconnectFromFacebook();
  void ConnectToApple();
  void DisconnectFromApple();

 private:
  // Posts the profile load; `done` runs once its reply has been handled.
  void LoadProfile(std::function<void()> done = {});
  void FillProfile(const std::optional<Json>& reply);
  void SaveReply(const std::optional<Json>& reply);
  void Connected(bool success);
  void Disconnect(bool apple);
  void DisconnectReply(bool apple, const std::optional<Json>& reply);
  void ShowUsernameInfo(const char* term);
  static void ShowLinked(const engine::Ref<engine::GameObject>& disconnect,
                         const engine::Ref<engine::GameObject>& connect, bool linked);
};

}  // namespace game
