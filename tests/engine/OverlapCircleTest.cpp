// The circle query: a collider counts when its nearest point lies within
// the radius, for boxes (moved, scaled, turned), circles and outlines, and
// front first as the point queries.
#include <gtest/gtest.h>

#include "WorldTest.h"
#include "engine/GameObject.h"
#include "engine/OverlapCircle.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"

namespace {

using engine::GameObject;
using engine::OverlapCircleAll;

class OverlapCircleTest : public testing_support::WorldTest {};

TEST_F(OverlapCircleTest, ACircleFindsWhatItsEdgeReaches) {
  // A 1 x 1 box at (2, 0), scaled to 2 wide: its left edge at x = 1.
  GameObject* box = GameObject::Create("Box");
  box->transform()->set_position({2, 0, 0});
  box->transform()->set_localScale({2, 1, 1});
  box->AddComponent<engine::BoxCollider2D>();
  // A box of 1 turned 45 degrees at (0, 3): its lowest corner at y = 3 - 0.707.
  GameObject* turned = GameObject::Create("Turned");
  turned->transform()->set_position({0, 3, 0});
  turned->transform()->set_localEulerAngles({0, 0, 45});
  turned->AddComponent<engine::BoxCollider2D>();
  GameObject* circle = GameObject::Create("Circle");
  circle->transform()->set_position({-3, 0, 0});
  circle->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
  GameObject* outline = GameObject::Create("Triangle");
  outline->transform()->set_position({0, -3, 0});
  outline->AddComponent<engine::PolygonCollider2D>()->points = {{-1, 0}, {1, 0}, {0, 1}};

  const struct {
    engine::Vector2 at;
    float radius;
    const char* found;  // none: nothing
  } cases[] = {
      {{0.75f, 0}, 0.3f, "Box"},       {{0.65f, 0}, 0.3f, nullptr},
      {{0.9f, 0.9f}, 0.2f, nullptr},   {{0.9f, 0.6f}, 0.2f, "Box"},
      {{0, 2.05f}, 0.3f, "Turned"},    {{0.6f, 2.4f}, 0.1f, nullptr},
      {{-2.2f, 0}, 0.31f, "Circle"},   {{-2.2f, 0}, 0.29f, nullptr},
      {{0, -1.8f}, 0.15f, nullptr},    {{0, -1.9f}, 0.15f, "Triangle"},
      {{0, -2.6f}, 0.01f, "Triangle"},  // inside
  };
  for (const auto& c : cases) {
    const auto hits = OverlapCircleAll(c.at, c.radius);
    SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
    if (!c.found) {
      EXPECT_TRUE(hits.empty());
    } else {
      ASSERT_EQ(hits.size(), 1u);
      EXPECT_EQ(hits[0]->gameObject()->name(), c.found);
    }
  }
}

TEST_F(OverlapCircleTest, OverlappingCollidersComeFrontFirstAndDisabledOnesNot) {
  GameObject* back = GameObject::Create("Back");
  back->AddComponent<engine::BoxCollider2D>();
  back->AddComponent<engine::SpriteRenderer>()->sortingOrder = 1;
  GameObject* front = GameObject::Create("Front");
  front->transform()->set_position({0.5f, 0, 0});
  front->AddComponent<engine::BoxCollider2D>();
  front->AddComponent<engine::SpriteRenderer>()->sortingOrder = 5;
  auto hits = OverlapCircleAll({0.25f, 0}, 0.1f);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0]->gameObject(), front);
  front->GetComponent<engine::BoxCollider2D>()->set_enabled(false);
  hits = OverlapCircleAll({0.25f, 0}, 0.1f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0]->gameObject(), back);
}

}  // namespace
