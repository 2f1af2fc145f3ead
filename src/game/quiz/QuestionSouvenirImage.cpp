/*
 * Shows a sprite and scales it evenly until it covers a measuring frame. Fit runs as a coroutine
 * because the frame may have no size yet, and it waits for one up to a time limit.
 */
#include "game/quiz/QuestionSouvenirImage.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace game {

engine::Coroutine QuestionSouvenirImage::SetSouvenirImage(
    std::shared_ptr<engine::Sprite> SouvenirSprite) {
  return StartCoroutine(Fit(std::move(SouvenirSprite)));
}

engine::Routine QuestionSouvenirImage::Fit(std::shared_ptr<engine::Sprite> sprite) {
  if (!SouvenirImage) co_return;
  SouvenirImage->sprite = std::move(sprite);
  const double start = engine::Time::time();
  while (!SouvenirMeasureImage || SouvenirMeasureImage->boundsSize().y == 0) {
    if (engine::Time::time() - start > kMeasureLimitSeconds) co_return;
    co_await engine::NextFrame{};
    if (!SouvenirImage) co_return;
  }
  engine::Transform* picture = SouvenirImage->transform();
  // Back to scale 1 before measuring, or the previous fit would distort the sizes.
  picture->set_localScale({1, 1, 1});
  const engine::Vector3 frame = SouvenirMeasureImage->boundsSize();
  const engine::Vector3 own = SouvenirImage->boundsSize();
  if (own.x == 0 || own.y == 0) co_return;
  // Cover the frame: the wider side overhangs.
  const bool wider = own.x / own.y > frame.x / frame.y;
  // A 4 by 2 picture in a 3 by 3 frame is wider (2 > 1), so the factor is 3 / 2 = 1.5 and it
  // becomes 6 by 3.
  const float factor = wider ? frame.y / own.y : frame.x / own.x;
  picture->set_localScale({factor, factor, 1});
}

}  // namespace game
