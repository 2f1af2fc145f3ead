#pragma once
// The free-rewards panel's button: plays a free video (the reward comes
// from the ad wrapper's default reward) or opens the offer wall.
#include "engine/Behaviour.h"

namespace game {

enum class FreeButtonType { Video = 0, Offerwall = 1 };

class ShopItemFreeButton : public engine::Behaviour {
 public:
  static constexpr const char* kNoVideoTitleTerm = "Store/STORE_VIDEOS_NONE_TITLE";
  static constexpr const char* kNoVideoTextTerm = "Store/STORE_VIDEOS_NONE_TEXT";
  static constexpr const char* kOkTerm = "Common texts/COMMON_OK";

  FreeButtonType ButtonType = FreeButtonType::Video;

  void Awake() override;
  void Clicked();
};

}  // namespace game
