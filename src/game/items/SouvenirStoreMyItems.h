#pragma once
// The souvenir store's strip of carried items. Each entry shows an item the
// player carries; a tap offers it to the salesman. The strip scrolls
// sideways, and an entry's picture loads only once it scrolls into view.
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TextLabel.h"

namespace game {

class AsyncImageScript;
class ListScrollScript;
class SouvenirStore3dItem;
class SouvenirStorePopup;
struct SouvenirStoreItem;

class SouvenirStoreMyItem : public engine::Behaviour {
 public:
  // An entry this far from the middle, or farther, waits to load.
  static constexpr float kViewHalfWidth = 15;

  engine::Ref<SouvenirStorePopup> Store;
  engine::Ref<AsyncImageScript> ImageLoader;
  engine::Ref<SouvenirStore3dItem> Store3dItem;
  engine::Ref<engine::TextLabel> NameText;
  std::shared_ptr<const SouvenirStoreItem> StoreItem;
  bool imageLoaded = false;
  // Shrinking away after a sale.
  bool removing = false;

  void Load(std::shared_ptr<const SouvenirStoreItem> storeItem, bool first = false);

  void Awake() override;
  void Update() override;
  void Clicked();

 private:
  bool InView() const;
  void LoadNow();
};

class SouvenirStoreMyItemsContainer : public engine::Behaviour {
 public:
  static constexpr const char* kEntryTemplate = "SouvenirStore/MyItem";
  static constexpr const char* kEntryName = "MyItem";
  static constexpr float kShrinkSeconds = 0.25f;
  static constexpr float kLayoutDelay = 0.3f;
  static constexpr float kLayoutSeconds = 0.5f;

  engine::Ref<SouvenirStorePopup> Store;
  engine::Ref<engine::GameObject> ItemTemplate;
  engine::Ref<ListScrollScript> ItemsContainer;
  float diffY = 1.7f;
  float currentX = 0;

  SouvenirStoreMyItem* AddItem(std::shared_ptr<const SouvenirStoreItem> storeItem,
                               bool first = false);
  void EnableScroll();
  // Shrinks away the first entry of that very record, then closes the gap.
  void RemoveItem(const SouvenirStoreItem* storeItem);
  // The entries shown, in strip order; none that is shrinking away.
  std::vector<SouvenirStoreMyItem*> Entries() const;

 private:
  engine::Routine LayOutAgain(float delay);
};

}  // namespace game
