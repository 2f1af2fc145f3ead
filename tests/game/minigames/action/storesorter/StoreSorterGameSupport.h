#pragma once
// The store sorter job's test ground: the game scene loaded with the job
// keys a launcher puts, groceries of a chosen kind sent onto the band, and
// the finger on the pointer in world units.
#include <string>
#include <vector>

#include "GameTest.h"
#include "JobLaunch.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/common/ParameterPassing.h"
#include "game/minigames/action/storesorter/StoreSorterBandHandler.h"
#include "game/minigames/action/storesorter/StoreSorterContainer.h"
#include "game/minigames/action/storesorter/StoreSorterContent.h"
#include "game/minigames/action/storesorter/StoreSorterController.h"
#include "game/minigames/action/storesorter/StoreSorterItem.h"
#include "game/minigames/action/storesorter/StoreSorterItemSpawner.h"
#include "game/minigames/framework/CashCounterScript.h"

namespace store_test {

class StoreSorterGameTest : public testing_support::GameTest {
 protected:
  // The launch keys of a store sorter job, then the scene.
  game::StoreSorterController* Load(const std::string& salaryPerItem = "5",
                                    const std::string& minSuccess = "200", bool withKeys = true) {
    if (withKeys) {
      testing_support::PutJobLaunch({.jobId = "28",
                                     .userJobId = "701",
                                     .salaryPerItem = salaryPerItem,
                                     .minSuccessSalary = minSuccess,
                                     .name = "Shelf stocker",
                                     .description = "Sort the groceries"});
    }
    engine::SceneManager::LoadScene(game::StoreSorterScene::kSceneName);
    Frames(3);
    game_ = engine::FindObjectOfType<game::StoreSorterController>();
    if (game_) {
      spawner_ = game_->itemSpawner.get();
      band_ = spawner_ ? spawner_->bandHandler.get() : nullptr;
    }
    return game_;
  }
  // "StartGame" as the intro panel sends it, then the countdown.
  bool Begin() {
    if (!game_) return false;
    game_->gameObject()->SendMessage("StartGame");
    return RunUntil([this] { return game_->canClick; }, 5);
  }
  // The band runs on, but only the groceries a test sends come.
  void HoldSpawns() { spawner_->spawn = false; }

  // A grocery of that kind sent up as the spawner sends them, once it lies
  // on the band.
  game::StoreSorterItem* Send(game::ItemType type) {
    std::vector<float> oneKind(game::kItemTypeCount, 0);
    oneKind[static_cast<size_t>(type)] = 1;
    const std::vector<float> weights = spawner_->probability;
    spawner_->probability = oneKind;
    engine::GameObject* go = spawner_->SpawnRandomItem();
    spawner_->probability = weights;
    if (!go) return nullptr;
    engine::Ref<game::StoreSorterItem> item = go->GetComponent<game::StoreSorterItem>();
    if (!RunUntil([item] { return !item || item->useBandSpeed; }, 5)) return nullptr;
    return item.get();
  }
  game::StoreSorterContainer* Container(const char* name) const {
    for (const auto& c : spawner_->containers)
      if (c && c->gameObject()->name() == name) return c.get();
    return nullptr;
  }

  static engine::Vector2 OnScreen(engine::Vector3 world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Presses on the item where it is, moves the finger in six frames so
  // that the item comes to `to`, and lets go there.
  void DragTo(const game::StoreSorterItem* item, engine::Vector3 to) {
    const engine::Vector3 from = item->transform()->position();
    const engine::Vector3 finger = to - engine::Vector3{0, game::StoreSorterItem::kAboveFinger, 0};
    world().input().PointerDown(OnScreen(from));
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
      world().input().PointerMove(OnScreen(from + (finger - from) * (static_cast<float>(i) / 6)));
      Frames(1);
    }
    world().input().PointerUp(OnScreen(finger));
    Frames(1);
  }
  // A touch that ends on an empty spot of the screen.
  void TapEmpty() {
    const engine::Vector3 at{-1.4f, -0.6f, 0};
    world().input().PointerDown(OnScreen(at));
    Frames(1);
    world().input().PointerUp(OnScreen(at));
    Frames(1);
  }
  std::vector<game::StoreSorterItem*> Items() const {
    std::vector<game::StoreSorterItem*> out;
    for (engine::Transform* t : spawner_->transform()->children())
      if (auto* item = t->gameObject()->GetComponent<game::StoreSorterItem>())
        if (t->gameObject()->alive()) out.push_back(item);
    return out;
  }
  int Cash() const { return game_->CashCounter ? game_->CashCounter->CashAmount : -1; }

  game::StoreSorterController* game_ = nullptr;
  game::StoreSorterItemSpawner* spawner_ = nullptr;
  game::StoreSorterBandHandler* band_ = nullptr;
};

}  // namespace store_test
