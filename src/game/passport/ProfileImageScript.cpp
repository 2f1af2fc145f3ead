/*
 * Fetches an image over the network and shows it sized to a frame. LoadImage starts a coroutine
 * that waits for the request, decodes the body and wraps the texture in a sprite, which Fit
 * displays and scales.
 */
#include "game/passport/ProfileImageScript.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/ImageDecoder.h"
#include "engine/Transform.h"
#include "engine/WebRequest.h"

namespace game {

void ProfileImageScript::LoadImage(const std::string& imageUrl) {
  ImageUrl = imageUrl;
  StartCoroutine(LoadPictureEnumerator(imageUrl));
}

engine::Routine ProfileImageScript::LoadPictureEnumerator(std::string url) {
  engine::Ref<ProfileImageScript> self(this);
  auto request = engine::WebRequest::Get(url)->SendWebRequest();
  while (!request->isDone()) {
    co_await engine::NextFrame{};
    // The component can be destroyed during the wait, so its members are touched only after this
    // check.
    if (!self) co_return;
  }
  std::string why = request->error();
  std::shared_ptr<engine::Texture2D> texture;
  if (why.empty()) texture = engine::ImageDecoder::Decode(request->text(), &why);
  // Fitting nothing would blank the frame: the placeholder stays.
  if (!texture || texture->width <= 0 || texture->height <= 0) {
    engine::Debug::LogWarning(kFailedLog + url + (why.empty() ? "" : ": " + why));
    co_return;
  }
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = url;
  texture->name = url;
  sprite->texture = std::move(texture);
  sprite->pivot = {0.5f, 0.5f};
  sprite->pixelsPerUnit = kPixelsPerUnit;
  Fit(std::move(sprite));
}

void ProfileImageScript::Fit(std::shared_ptr<engine::Sprite> sprite) {
  if (!Image || !MeasureImage || !sprite || !sprite->texture) return;
  const int w = sprite->texture->width;
  const int h = sprite->texture->height;
  // Set before measuring, because the picture's bounds below must be those of the new sprite.
  Image->sprite = std::move(sprite);
  const engine::Vector3 frame = MeasureImage->boundsSize();
  const engine::Vector3 picture = Image->boundsSize();
  // At scale 1 a 200 by 100 texture measures 2 by 1 units. In a 1.5 by 1.5 frame its height
  // decides: 1.5 / 1 = 1.5, giving 3 by 1.5. A zero extent yields 1 instead of a division by zero.
  const float factor =
      w < h ? (picture.x > 0 ? frame.x / picture.x : 1) : (picture.y > 0 ? frame.y / picture.y : 1);
  Image->transform()->set_localScale({factor, factor, 1});
}

}  // namespace game
