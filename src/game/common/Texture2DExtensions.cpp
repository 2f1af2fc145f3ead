#include "game/common/Texture2DExtensions.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Debug.h"

namespace game {
namespace {

// The copied length on one axis: up to the source's edge, or the asked
// length less what a negative start cuts off.
long long Length(long long sourceSize, long long start, long long asked) {
  const long long from = std::max(start, 0LL);
  if (sourceSize < asked + start) return sourceSize - from;
  return start < 0 ? asked - std::llabs(start) : asked;
}

}  // namespace

std::shared_ptr<engine::Texture2D> Texture2DExtensions::CropTexture(
    const engine::Texture2D* pSource, int left, int top, int width, int height) {
  if (!pSource) return nullptr;
  const long long x0 = std::max(left, 0);
  const long long y0 = std::max(top, 0);
  const long long w = Length(pSource->width, left, width);
  const long long h = Length(pSource->height, top, height);
  if (w < 1 || h < 1) return nullptr;
  // A part that starts past the source's far edge has nothing to copy.
  if (x0 + w > pSource->width || y0 + h > pSource->height ||
      pSource->pixels.size() < static_cast<size_t>(pSource->width) * pSource->height * 4) {
    engine::Debug::LogWarning("The crop lies outside the texture's pixels.");
    return nullptr;
  }
  auto out = std::make_shared<engine::Texture2D>();
  out->width = static_cast<int>(w);
  out->height = static_cast<int>(h);
  out->pixels.resize(static_cast<size_t>(w * h * 4));
  for (long long i = 0; i < h; ++i) {
    const auto* from = pSource->pixels.data() + ((y0 + i) * pSource->width + x0) * 4;
    std::copy(from, from + w * 4, out->pixels.data() + i * w * 4);
  }
  return out;
}

}  // namespace game
