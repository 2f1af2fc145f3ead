// The passport's star bar: a share sets its fill's width between the empty
// and the full width, whatever number comes.
#include <gtest/gtest.h>

#include <limits>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "game/ui/PassportStarProgressBar.h"

namespace game {
namespace {

// Feeds the bar shares through SetCapacity and reads back the width of its sprite with no frame
// run in between, so the width has to be set within the call itself. One test runs a table of
// shares with the sprite on the bar's own object; the other puts the sprite on a child and also
// reads the width from the component.
class PassportStarProgressBarTest : public testing_support::GameTest {};

TEST_F(PassportStarProgressBarTest, TheShareSetsTheFillsWidthWithinItsRange) {
  const struct {
    const char* name;
    float share;
    // Lies on a straight line between the two constants: share 0.5 expects their mean, while 2.5
    // and -1 expect the nearer end.
    float width;
  } cases[] = {
      {"none", 0, PassportStarProgressBar::kEmptyWidth},
      {"half", 0.5f,
       (PassportStarProgressBar::kEmptyWidth + PassportStarProgressBar::kFullWidth) / 2},
      {"all", 1, PassportStarProgressBar::kFullWidth},
      {"more than all", 2.5f, PassportStarProgressBar::kFullWidth},
      {"below none", -1, PassportStarProgressBar::kEmptyWidth},
      {"not a number", std::numeric_limits<float>::quiet_NaN(),
       PassportStarProgressBar::kEmptyWidth},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* bar = engine::GameObject::Create("ProgressBar");
    auto* fill = bar->AddComponent<engine::SpriteRenderer>();
    bar->AddComponent<PassportStarProgressBar>()->SetCapacity(c.share);
    EXPECT_EQ(fill->drawMode, engine::SpriteRenderer::DrawMode::Sliced);
    EXPECT_NEAR(fill->size.x, c.width, 1e-4);
    // Each case builds its own bar under the same name, so this one goes first.
    engine::Destroy(bar);
  }
}

TEST_F(PassportStarProgressBarTest, WithoutAFillTheFirstSpriteUnderTheBarIsDrawn) {
  engine::GameObject* bar = engine::GameObject::Create("ProgressBar");
  engine::GameObject* child = engine::GameObject::Create("Fill");
  child->transform()->SetParent(bar->transform(), false);
  auto* fill = child->AddComponent<engine::SpriteRenderer>();
  auto* progress = bar->AddComponent<PassportStarProgressBar>();
  progress->SetCapacity(0.5f);
  const float half =
      (PassportStarProgressBar::kEmptyWidth + PassportStarProgressBar::kFullWidth) / 2;
  EXPECT_NEAR(fill->size.x, half, 1e-4);
  // FillFactor holds a width, not the share: after SetCapacity(0.5f) it is the mean of the two
  // constants, not 0.5.
  EXPECT_NEAR(progress->FillFactor, half, 1e-4) << "the width last drawn";
}

}  // namespace
}  // namespace game
