#pragma once
// PNG and JPEG bytes into a texture. Downloaded files are untrusted: a
// broken, truncated or oversized file is a failed decode with an error text,
// never a crash.
#include <memory>
#include <string>
#include <string_view>

#include "engine/SpriteRenderer.h"

namespace engine {

class ImageDecoder {
 public:
  enum class Format { Unknown, Png, Jpeg };

  // Images above this many pixels are refused before any pixel memory is
  // taken, so a forged header cannot ask for gigabytes.
  static constexpr long long kMaxPixels = 4096LL * 4096LL;

  // By the file's signature, not its name.
  static Format Sniff(std::string_view bytes);
  // RGBA 8-bit, rows top to bottom; null with *error set on failure.
  static std::shared_ptr<Texture2D> Decode(std::string_view bytes, std::string* error = nullptr);
  static std::shared_ptr<Texture2D> DecodePng(std::string_view bytes, std::string* error = nullptr);
  static std::shared_ptr<Texture2D> DecodeJpeg(std::string_view bytes,
                                               std::string* error = nullptr);
};

}  // namespace engine
