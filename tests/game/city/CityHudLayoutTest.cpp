// The city's buttons as a player's thumb meets them: with every sliding HUD
// element in its shown place, no two tap areas of different HUD or menu
// entries overlap (a tap on one would reach the other), and each lies on
// the screen the HUD is laid out for (narrower screens shrink the HUD).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "game/city/CityMenuItem.h"
#include "game/city/CityScene.h"
#include "game/ui/CityHUDElement.h"
#include "game/ui/ScaleTo16_9.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr const char* kCity = "Lisbon";
// The camera's five units up and down, at the ratio the HUD is laid out for.
constexpr float kScreenHalfHeight = 5.0f;
constexpr float kScreenHalfWidth = kScreenHalfHeight / ScaleTo16_9::kBaseRatio;

struct Area {
  const GameObject* entry;  // the HUD's or the menu's child it belongs to
  std::string name;
  float left, right, bottom, top;
};

Area AreaOf(const engine::BoxCollider2D* box, const GameObject* part) {
  const engine::Transform* entry = box->transform();
  while (entry->parent() && entry->parent()->gameObject() != part) entry = entry->parent();
  const engine::Vector3 at = box->transform()->position();
  const engine::Vector3 scale = box->transform()->lossyScale();
  const float w = box->size.x * scale.x / 2;
  const float h = box->size.y * scale.y / 2;
  return {entry->gameObject(), box->gameObject()->name(), at.x - w, at.x + w, at.y - h, at.y + h};
}

bool Overlap(const Area& a, const Area& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

class CityHudLayoutTest : public testing_support::GameTest {};

TEST_F(CityHudLayoutTest, NoTwoButtonsOfTheHudAndTheMenuShareAPlaceOnTheScreen) {
  GiveDevice();
  engine::SceneManager::Register(kCity, [](engine::Scene&) { CityScene::Build(kCity, 1); });
  engine::SceneManager::LoadScene(kCity);
  Frames(2);
  GameObject* hud = GameObject::Find(CityScene::kHudObject);
  GameObject* menu = GameObject::Find(CityMenuItem::kMenuObject);
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(menu, nullptr);
  for (CityHUDElement* element : hud->GetComponentsInChildren<CityHUDElement>(true))
    element->transform()->set_localPosition(element->VisiblePosition);

  std::vector<Area> areas;
  for (GameObject* part : {hud, menu})
    for (engine::BoxCollider2D* box : part->GetComponentsInChildren<engine::BoxCollider2D>(true))
      areas.push_back(AreaOf(box, part));
  ASSERT_GE(areas.size(), 10u);
  for (size_t i = 0; i < areas.size(); ++i) {
    const Area& a = areas[i];
    EXPECT_TRUE(a.left >= -kScreenHalfWidth && a.right <= kScreenHalfWidth &&
                a.bottom >= -kScreenHalfHeight && a.top <= kScreenHalfHeight)
        << a.name << " leaves the screen";
    // The parts of one entry (the weather's symbols) may lie on each other.
    for (size_t j = i + 1; j < areas.size(); ++j) {
      if (a.entry == areas[j].entry) continue;
      EXPECT_FALSE(Overlap(a, areas[j])) << a.name << " overlaps " << areas[j].name;
    }
  }
}

}  // namespace
