#pragma once
// The sight's picture in the souvenir quiz's header: a downloaded picture
// scaled to cover its frame (the frame's mask trims the overhang), with the
// souvenir's name beside it.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace game {

class QuestionSouvenirImage : public engine::Behaviour {
 public:
  // A frame that has no size by then never will; the picture stays as it is.
  static constexpr double kMeasureLimitSeconds = 10;

  engine::Ref<engine::SpriteRenderer> SouvenirImage;
  // Its bounds are the frame to fill.
  engine::Ref<engine::SpriteRenderer> SouvenirMeasureImage;
  // The sight popup writes the souvenir's name here before the quiz opens.
  engine::Ref<engine::TextLabel> SouvenirName;

  // Shows the sprite and fits it once the frame has a size.
  engine::Coroutine SetSouvenirImage(std::shared_ptr<engine::Sprite> SouvenirSprite);

 private:
  engine::Routine Fit(std::shared_ptr<engine::Sprite> sprite);
};

}  // namespace game
