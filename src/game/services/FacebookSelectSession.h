#pragma once
// The dialog in which the player, linking an account that already has
// progress on the server, keeps either that progress or this device's.
#include <functional>
#include <string>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"

namespace game {

class FacebookSelectSession : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "GlobalResources/Facebook/FacebookSelectSession";
  static constexpr const char* kCloseFlag = "close";
  static constexpr double kDestroyDelay = 2;

  engine::Ref<engine::TextLabel> ServerLocationName;
  engine::Ref<engine::TextLabel> ServerDate;
  engine::Ref<engine::TextLabel> ServerStars;
  engine::Ref<engine::TextLabel> DeviceLocationName;
  engine::Ref<engine::TextLabel> DeviceStars;
  engine::Ref<engine::Animator> animator;
  std::function<void(bool)> saveCallback;
  bool Apple = false;

  // Opens the dialog filled from the link reply's "data"; null (and the
  // callback told false) when the dialog cannot be built.
  static FacebookSelectSession* Show(std::function<void(bool)> saveCallback,
                                     const Json& serverUserObj, bool apple = false);
  static engine::GameObject* BuildTemplate();
  // "last_change_date" (Unix seconds) as the culture's short date.
  static std::string ShortDate(int64_t unixSeconds, const std::string& cultureName);

  void KeepDeviceUser();
  void KeepServerUser();

  // Filled in by the passport, which owns the loaded achievements.
  struct Hooks {
    // Drops the loaded achievements so that they load anew.
    std::function<void()> forgetAchievements;
  };
  static Hooks& hooks();

 private:
  void Choose(int connectType);
  bool chosen_ = false;
};

}  // namespace game
