#pragma once
// A friend's picture in a fixed frame: downloaded once, no cache, scaled so
// that it covers the frame (its shorter side spans it). A download that
// fails or gives no picture leaves the layout's placeholder as it is.
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"

namespace game {

class ProfileImageScript : public engine::Behaviour {
 public:
  static constexpr const char* kFailedLog = "A profile picture did not load: ";
  static constexpr float kPixelsPerUnit = 100;

  engine::Ref<engine::SpriteRenderer> Image;
  // Its rendered bounds are the frame the picture must cover.
  engine::Ref<engine::SpriteRenderer> MeasureImage;
  std::string ImageUrl;

  void LoadImage(const std::string& imageUrl);
  // Shows the sprite and scales it to cover the frame: a portrait picture
  // by width, a square or landscape one by height.
  void Fit(std::shared_ptr<engine::Sprite> sprite);

 private:
  engine::Routine LoadPictureEnumerator(std::string url);
};

}  // namespace game
