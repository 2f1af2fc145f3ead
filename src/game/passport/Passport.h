#pragma once
// The passport book as its pages, stamps and ribbons reach it: the pages
// in reading order, the page it is turning to, whether it may turn, and its
// arrival stamps. The book's opening, request and turning build on this.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"

namespace game {

class PassportPage;

class Passport : public engine::Behaviour {
 public:
  static constexpr const char* kStampPrefix = "Stamps_Arrived_";

  // A claim is under way: the ribbons turn no page. The book clears it
  // when it opens.
  static bool& Claiming();

  std::vector<engine::Ref<PassportPage>> Pages;
  int32_t FlipToPage = 0;
  int32_t currentPage = 0;
  // Turning and swipes are allowed; a stamp being pressed holds them.
  bool canFlip = true;
  std::vector<std::shared_ptr<engine::Sprite>> StampSprites;

  // The stamp named kStampPrefix + the city id; none when the book has none.
  std::shared_ptr<engine::Sprite> GetArrivedStampSprite(int64_t locationId) const;
};

}  // namespace game
