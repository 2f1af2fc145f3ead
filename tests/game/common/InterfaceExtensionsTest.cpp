// The rectangle, scroll and texture helpers: preset tables, pivots that keep
// a rectangle in place, scroll targets of items and their timing, and crops.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/SpriteRenderer.h"
#include "engine/Toggle.h"
#include "engine/ToggleGroup.h"
#include "game/common/RectTransformExtension.h"
#include "game/common/ScrollRectExtension.h"
#include "game/common/Texture2DExtensions.h"
#include "game/common/ToggleGroupExtension.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using game::AnchorPreset;
using game::PivotPreset;
using game::RectTransformExtension;
using game::ScrollRectExtension;

namespace {

class RectExtensionTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    parent = GameObject::Create("Panel")->AddComponent<RectTransform>();
    parent->set_sizeDelta({200, 100});
    rect = GameObject::Create("Badge", parent->transform())->AddComponent<RectTransform>();
    rect->set_sizeDelta({120, 80});
  }
  RectTransform* parent = nullptr;
  RectTransform* rect = nullptr;
};

struct PivotCase {
  int preset;
  Vector2 pivot;
};

TEST_F(RectExtensionTest, APivotPresetSetsItsPivotAndTheRectangleStaysWhereItShows) {
  const PivotCase cases[] = {
      {0, {0.5f, 1}},  {1, {0, 1}}, {2, {1, 1}}, {3, {0.5f, 0.5f}}, {4, {0, 0.5f}}, {5, {1, 0.5f}},
      {6, {0.5f, 0}},  {7, {0, 0}}, {8, {1, 0}}, {9, {0.5f, 1}},  // past the list: the top centre
      {-1, {0.5f, 1}},
  };
  // Turned, stretched and off the parent's centre, from an odd pivot.
  parent->transform()->set_position({30, -20, 0});
  rect->transform()->set_localEulerAngles({0, 0, 30});
  rect->transform()->set_localScale({2, 3, 1});
  for (const auto& c : cases) {
    rect->set_pivot({0.2f, 0.7f});
    rect->set_anchoredPosition({15, -5});
    const auto before = rect->GetWorldCorners();
    RectTransformExtension::SetPivot(rect, static_cast<PivotPreset>(c.preset));
    EXPECT_EQ(rect->pivot(), c.pivot) << c.preset;
    const auto after = rect->GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(after[i].x, before[i].x, 1e-3) << c.preset << " corner " << i;
      EXPECT_NEAR(after[i].y, before[i].y, 1e-3) << c.preset << " corner " << i;
    }
  }
}

struct AnchorCase {
  int preset;
  Vector2 min, max;
};

TEST_F(RectExtensionTest, AnAnchorPresetSetsItsAnchorsAndBottomStretchChangesNothing) {
  const Vector2 oldMin{0.1f, 0.2f}, oldMax{0.3f, 0.4f};
  const AnchorCase cases[] = {
      {0, {0, 1}, {0, 1}},
      {1, {0.5f, 1}, {0.5f, 1}},
      {2, {1, 1}, {1, 1}},
      {3, {0, 0.5f}, {0, 0.5f}},
      {4, {0.5f, 0.5f}, {0.5f, 0.5f}},
      {5, {1, 0.5f}, {1, 0.5f}},
      {6, {0, 0}, {0, 0}},
      {7, {0.5f, 0}, {0.5f, 0}},
      {8, {1, 0}, {1, 0}},
      {9, oldMin, oldMax},  // BottomStretch
      {10, {0, 0}, {0, 1}},
      {11, {1, 0}, {1, 1}},
      {12, {0.5f, 0}, {0.5f, 1}},
      {13, {0, 1}, {1, 1}},
      {14, {0, 0.5f}, {1, 0.5f}},
      {15, {0, 0}, {1, 0}},
      {16, {0, 0}, {1, 1}},
      {17, oldMin, oldMax},
      {-4, oldMin, oldMax},
  };
  for (const auto& c : cases) {
    rect->set_anchorMin(oldMin);
    rect->set_anchorMax(oldMax);
    RectTransformExtension::SetAnchorPreset(rect, static_cast<AnchorPreset>(c.preset));
    EXPECT_EQ(rect->anchorMin(), c.min) << c.preset;
    EXPECT_EQ(rect->anchorMax(), c.max) << c.preset;
  }
}

TEST_F(RectExtensionTest, EdgeOffsetsReadBackAndSizeAStretchedRectangle) {
  RectTransformExtension::SetAnchorPreset(rect, AnchorPreset::StretchAll);
  RectTransformExtension::SetOffsets(rect, 5, 6, 7, 8);
  EXPECT_FLOAT_EQ(RectTransformExtension::GetTopOffset(rect), 5);
  EXPECT_FLOAT_EQ(RectTransformExtension::GetRightOffset(rect), 6);
  EXPECT_FLOAT_EQ(RectTransformExtension::GetBottomOffset(rect), 7);
  EXPECT_FLOAT_EQ(RectTransformExtension::GetLeftOffset(rect), 8);
  EXPECT_FLOAT_EQ(rect->rect().width, 200 - 6 - 8);
  EXPECT_FLOAT_EQ(rect->rect().height, 100 - 5 - 7);

  parent->transform()->set_localScale({2, 0.5f, 1});
  const Vector2 size = RectTransformExtension::GetWorldSpaceSize(rect);
  EXPECT_NEAR(size.x, 2 * 186, 1e-3);
  EXPECT_NEAR(size.y, 0.5f * 88, 1e-3);
  // Its middle: 1 unit right of the parent's (8 from the left, 6 from the
  // right), 1 unit up, both scaled.
  const Vector3 middle = RectTransformExtension::GetWorldSpaceAnchoredPosition(rect);
  EXPECT_NEAR(middle.x, 2, 1e-4);
  EXPECT_NEAR(middle.y, 0.5f, 1e-4);
}

// ---- scroll views ------------------------------------------------------

// A list of rows, each 100 high, down from the content's top; the content
// is 1000 high and seen through a viewport 200 high.
class ScrollExtensionTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    GameObject* view = GameObject::Create("List");
    scroll = view->AddComponent<engine::ScrollRect>();
    caller = view->AddComponent<Caller>();
    auto* viewport =
        GameObject::Create("Viewport", view->transform())->AddComponent<RectTransform>();
    viewport->set_sizeDelta({100, 200});
    scroll->viewport = viewport;
    content = GameObject::Create("Content", viewport->transform())->AddComponent<RectTransform>();
    content->set_anchorMin({0.5f, 1});
    content->set_anchorMax({0.5f, 1});
    content->set_pivot({0.5f, 1});
    content->set_sizeDelta({300, 1000});
    content->set_anchoredPosition({0, 0});
    scroll->content = content;
  }
  class Caller : public engine::Behaviour {};

  void AddRows(int n) {
    for (int i = 0; i < n; ++i) {
      GameObject* row = GameObject::Create("Row" + std::to_string(i), content->transform());
      auto* r = row->AddComponent<RectTransform>();
      r->set_sizeDelta({100, 100});
      row->transform()->set_localPosition(
          {-100.0f + 40.0f * static_cast<float>(i), -50.0f - 100.0f * static_cast<float>(i), 0});
    }
  }

  engine::ScrollRect* scroll = nullptr;
  Caller* caller = nullptr;
  RectTransform* content = nullptr;
};

struct ItemCase {
  int itemId;
  float offset;
  float vertical;
};

TEST_F(ScrollExtensionTest, AnItemsTargetPutsItInTheViewportsMiddleAndPastTheLastIsTheLast) {
  AddRows(7);
  // Row i's middle is 50 + 100 i down; the target is the content height
  // less that, less half the viewport, over the 800 hidden.
  const ItemCase cases[] = {
      {0, 0, 1},           // 850 / 800, clamped
      {1, 0, 0.9375f},     // 750 / 800
      {4, 0, 0.5625f},     // 450 / 800
      {6, 0, 0.3125f},     // the last: 250 / 800
      {25, 0, 0.3125f},    // past the last
      {-3, 0, 1},          // before the first
      {4, -100, 0.4375f},  // 100 further down
      {4, 900, 0.5625f},   // the distance counts whichever side it is
  };
  for (const auto& c : cases)
    EXPECT_NEAR(ScrollRectExtension::GetItemVerticalNormalizedPosition(scroll, c.itemId, c.offset),
                c.vertical, 1e-5)
        << c.itemId << " " << c.offset;

  // Across: the row's anchored x over the 200 hidden.
  EXPECT_NEAR(ScrollRectExtension::GetItemHorizontalNormalizedPosition(scroll, 5), 100.0f / 200,
              1e-5);
  EXPECT_NEAR(ScrollRectExtension::GetItemHorizontalNormalizedPosition(scroll, 1, 10), 0, 1e-5);
}

TEST_F(ScrollExtensionTest, EmptyOrShortContentGivesZeroNotADivisionByNothing) {
  EXPECT_EQ(ScrollRectExtension::GetItemVerticalNormalizedPosition(scroll, 2), 0);
  EXPECT_EQ(ScrollRectExtension::GetItemHorizontalNormalizedPosition(scroll, 2), 0);
  AddRows(2);
  for (Vector2 size : {Vector2(100, 200), Vector2(60, 150)}) {  // as large, smaller
    content->set_sizeDelta(size);
    for (float v : {ScrollRectExtension::GetVerticalNormalizedPos(scroll, 30),
                    ScrollRectExtension::GetHorizontalNormalizedPos(scroll, 30),
                    ScrollRectExtension::GetItemVerticalNormalizedPosition(scroll, 1),
                    ScrollRectExtension::GetItemHorizontalNormalizedPosition(scroll, 1)})
      EXPECT_EQ(v, 0) << size.x << " x " << size.y;
  }
  EXPECT_EQ(ScrollRectExtension::GetVerticalNormalizedPos(nullptr, 30), 0);
}

TEST_F(ScrollExtensionTest, WithNoDurationTheViewJumpsAtTheEndOfTheFrameAndReportsTwoFramesOn) {
  AddRows(7);
  int done = 0;
  ScrollRectExtension::ScrollVerticalTo(scroll, caller, 4, 0, 0, [&] { ++done; });
  ScrollRectExtension::ScrollHorizontalNormalizedTo(scroll, caller, 0.5f, 0, [&] { ++done; });
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5);  // nothing before the frame ends
  Frames(1);
  // Each routine sets its own axis and puts the other at 0; the
  // horizontal one started last.
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-5);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5);
  Frames(1);
  EXPECT_EQ(done, 0);
  Frames(1);
  EXPECT_EQ(done, 2);
}

TEST_F(ScrollExtensionTest, AScrollMovesEvenlyOverItsDurationAndLandsOnTheTarget) {
  int done = 0;
  scroll->set_verticalNormalizedPosition(1);
  ScrollRectExtension::ScrollVerticalNormalizedTo(scroll, caller, -2, 1, [&] { ++done; });
  RunFor(0.5);
  // Clamped to 0: half way after half the time.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 0.05f);
  RunFor(0.55);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5);
  Frames(2);
  EXPECT_EQ(done, 1);

  // A distance into the content, and a scroll whose caller goes first.
  ScrollRectExtension::ScrollVerticalTo(scroll, caller, 400.0f, 0, [&] { ++done; });
  Frames(1);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-5);
  ScrollRectExtension::ScrollVerticalNormalizedTo(scroll, caller, 1, 1, [&] { ++done; });
  engine::Destroy(caller->gameObject());
  RunFor(1.5);
  EXPECT_EQ(done, 1);
}

TEST_F(RectExtensionTest, TheActiveToggleOfAGroupIsTheFirstOneOn) {
  EXPECT_EQ(game::ToggleGroupExtension::GetActive(nullptr), nullptr);
  auto* group = GameObject::Create("Tabs")->AddComponent<engine::ToggleGroup>();
  group->allowSwitchOff = true;
  std::vector<engine::Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    toggles.push_back(GameObject::Create("Tab")->AddComponent<engine::Toggle>());
    toggles.back()->set_group(group);
  }
  EXPECT_EQ(game::ToggleGroupExtension::GetActive(group), nullptr);
  toggles[2]->set_isOn(true);
  EXPECT_EQ(game::ToggleGroupExtension::GetActive(group), toggles[2]);
}

// ---- crops -------------------------------------------------------------

// 100 x 60 pixels whose red is the column and green the row.
std::shared_ptr<engine::Texture2D> Source() {
  auto t = std::make_shared<engine::Texture2D>();
  t->width = 100;
  t->height = 60;
  t->pixels.resize(100 * 60 * 4);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 100; ++x) {
      unsigned char* p = &t->pixels[(y * 100 + x) * 4];
      p[0] = static_cast<unsigned char>(x);
      p[1] = static_cast<unsigned char>(y);
      p[2] = 7;
      p[3] = 255;
    }
  return t;
}

struct CropCase {
  int left, top, width, height;
  int outWidth, outHeight;  // 0: no texture
  int fromX, fromY;
};

class CropTextureTest : public testing_support::WorldTest {};

TEST_F(CropTextureTest, CopiesThePartInsideTheSourceAndRefusesLessThanAPixel) {
  const CropCase cases[] = {
      {-10, 0, 50, 20, 40, 20, 0, 0},  // what a negative start cuts off
      {10, 5, 30, 10, 30, 10, 10, 5}, {80, 0, 50, 10, 20, 10, 80, 0},  // to the source's edge
      {0, 50, 10, 30, 10, 10, 0, 50}, {-10, -5, 200, 100, 100, 60, 0, 0},
      {0, 0, 100, 60, 100, 60, 0, 0}, {100, 0, 10, 10, 0, 0, 0, 0},  // past the right edge
      {-60, 0, 50, 10, 0, 0, 0, 0},                                  // cut off entirely
      {0, 0, 0, 10, 0, 0, 0, 0},      {0, 0, 10, -3, 0, 0, 0, 0},
  };
  const auto source = Source();
  for (const auto& c : cases) {
    auto out =
        game::Texture2DExtensions::CropTexture(source.get(), c.left, c.top, c.width, c.height);
    const std::string what = std::to_string(c.left) + "," + std::to_string(c.top) + " " +
                             std::to_string(c.width) + "x" + std::to_string(c.height);
    if (c.outWidth == 0) {
      EXPECT_EQ(out, nullptr) << what;
      continue;
    }
    ASSERT_NE(out, nullptr) << what;
    EXPECT_EQ(out->width, c.outWidth) << what;
    EXPECT_EQ(out->height, c.outHeight) << what;
    ASSERT_EQ(out->pixels.size(), static_cast<size_t>(c.outWidth * c.outHeight * 4)) << what;
    for (int i = 0; i < out->height; ++i)
      for (int j = 0; j < out->width; ++j) {
        const unsigned char* p = &out->pixels[(i * out->width + j) * 4];
        ASSERT_EQ(p[0], c.fromX + j) << what << " at " << j << "," << i;
        ASSERT_EQ(p[1], c.fromY + i) << what << " at " << j << "," << i;
        ASSERT_EQ(p[3], 255) << what;
      }
  }
  EXPECT_EQ(game::Texture2DExtensions::CropTexture(nullptr, 0, 0, 10, 10), nullptr);
  // Pixels that do not fill the stated size are no source to copy from.
  auto broken = Source();
  broken->pixels.resize(10);
  EXPECT_EQ(game::Texture2DExtensions::CropTexture(broken.get(), 0, 0, 10, 10), nullptr);
}

}  // namespace
