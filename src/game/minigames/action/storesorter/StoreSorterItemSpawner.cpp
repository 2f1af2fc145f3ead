/*
 * Runs the loop that sends items out. StartSpawning starts the band and the loop together, and
 * StopSpawning ends both. Each round draws a kind by weight and a picture of that kind, fills in a
 * new item's links and hands it over to its own coroutine. The wait between rounds comes from the
 * band, which shortens it as play goes on.
 */
#include "game/minigames/action/storesorter/StoreSorterItemSpawner.h"

#include <random>

#include "engine/Debug.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/minigames/action/storesorter/StoreSorterBandHandler.h"
#include "game/minigames/action/storesorter/StoreSorterItem.h"

namespace game {

float StoreSorterItemSpawner::Sum(const std::vector<float>& floats) {
  float total = 0;
  for (float f : floats) total += f;
  return total;
}

int StoreSorterItemSpawner::Sample(const std::vector<float>& distro) {
  return Sample(distro, Sum(distro));
}

int StoreSorterItemSpawner::Sample(const std::vector<float>& distro, float total) {
  if (distro.empty()) return -1;
  // Scales the draw to the total, then walks down the weights. With 1, 1, 1, 1, 0.6 a draw of 0.5
  // gives 2.3; less 1 is 1.3, less 1 is 0.3, which is under the third weight, so index 2, Meat.
  float r = std::uniform_real_distribution<float>(0, 1)(engine::World::Current().random()) * total;
  for (size_t i = 0; i < distro.size(); ++i) {
    if (r < distro[i]) return static_cast<int>(i);
    r -= distro[i];
  }
  // Reached when rounding leaves r at or above the last weight.
  return static_cast<int>(distro.size()) - 1;
}

const StoreSorterItemSpawner::Sprites* StoreSorterItemSpawner::SpritesOf(int type) const {
  switch (static_cast<ItemType>(type)) {
    case ItemType::Sallad:
      return &SalladSprites;
    case ItemType::Candy:
      return &CandySprites;
    case ItemType::Meat:
      return &MeatSprites;
    case ItemType::Bread:
      return &BreadSprites;
    case ItemType::Other:
      return &OtherSprites;
  }
  return nullptr;
}

void StoreSorterItemSpawner::StartSpawning() {
  // Ends a cycle still running, so a second start does not double the items.
  StopAllCoroutines();
  StartCoroutine(spawnCycle());
}

void StoreSorterItemSpawner::StopSpawning() {
  if (bandHandler) bandHandler->StopBand();
  spawn = false;
  // Cuts the loop off in its wait. Items already out run activate on themselves, so they still
  // finish their hop.
  StopAllCoroutines();
}

engine::Routine StoreSorterItemSpawner::spawnCycle() {
  if (bandHandler) bandHandler->StartBand();
  spawn = true;
  co_await engine::WaitForSeconds(kFirstItemSeconds);
  while (spawn) {
    SpawnRandomItem();
    // Read anew each round, so a faster band shortens the very next gap.
    co_await engine::WaitForSeconds(bandHandler ? bandHandler->spawnRate : kFirstItemSeconds);
  }
}

engine::GameObject* StoreSorterItemSpawner::SpawnRandomItem() {
  const int type = Sample(probability);
  // Sample gives -1 when there are no weights, and more weights than kinds could give an index
  // past Other; both end up as no sprites.
  const Sprites* sprites = type >= 0 && type < kItemTypeCount ? SpritesOf(type) : nullptr;
  if (!item || !sprites || sprites->empty()) {
    // Warns once per spawner, not on every round.
    if (!warnedEmpty_) engine::Debug::LogWarning(kNoSpritesLog);
    warnedEmpty_ = true;
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(item, transform());
  go->transform()->set_localPosition(kRiseFrom);
  auto* grocery = go->GetComponent<StoreSorterItem>();
  if (!grocery) {
    engine::Destroy(go);
    return nullptr;
  }
  if (!cam)
    if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
      cam = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera);
  grocery->bandHandler = bandHandler;
  grocery->cam = cam;
  grocery->itemSpawner = this;
  grocery->type = static_cast<ItemType>(type);
  const std::shared_ptr<engine::Sprite>& picture = (*sprites)[std::uniform_int_distribution<size_t>(
      0, sprites->size() - 1)(engine::World::Current().random())];
  // The picture first, then its two outlines.
  const auto renderers = go->GetComponentsInChildren<engine::SpriteRenderer>(true);
  // The outlines take the same picture, so their shape matches the item's.
  for (size_t i = 0; i < renderers.size() && i < 3; ++i) renderers[i]->sprite = picture;
  go->SetActive(true);
  // Last, because activate reads bandHandler for the rise time and the landing point.
  grocery->Activate();
  return go;
}

}  // namespace game
