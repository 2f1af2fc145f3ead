#pragma once
// The pieces of the full-screen reward claim that show rewards: one reward
// at a time (FullScreenClaimer) and the row of all of them at the end
// (FullScreenClaimSummaryController and its entries).
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/net/AsyncImageScript.h"

namespace game {

// One reward as the backend names it.
struct FullScreenClaimItem {
  std::string Type;  // "ITEM", "COINS" or "TICKETS"
  int Amount = 0;    // coins or tickets; not shown for items
  std::string Name;
  std::string ImageUrl;
};

class FullScreenClaimer : public engine::Behaviour {
 public:
  static constexpr const char* kItem = "ITEM";
  static constexpr const char* kCoins = "COINS";
  static constexpr const char* kTickets = "TICKETS";
  static constexpr const char* kItemsTerm = "Common texts/COMMON_ITEMS_TEXT";
  static constexpr const char* kCoinsTerm = "Common texts/COMMON_COINS_TEXT";
  static constexpr const char* kTicketsTerm = "Common texts/COMMON_TICKETS_TEXT";
  static constexpr const char* kLoaderCloseFlag = "close";
  // The spinner shows only for a picture slower than this.
  static constexpr float kLoaderDelay = 0.2f;

  engine::Ref<engine::GameObject> ClaimObjectContainer;
  engine::Ref<engine::SpriteRenderer> CoinsImage;
  engine::Ref<engine::SpriteRenderer> TicketsImage;
  engine::Ref<AsyncImageScript> ItemImage;
  engine::Ref<engine::Animator> ItemImageLoader;
  engine::Ref<engine::TextLabel> ItemName;
  engine::Ref<engine::TextLabel> ItemAmount;
  engine::Ref<engine::TextLabel> ItemsRemaining;
  // Made and played on each reveal; it removes itself.
  engine::Prefab ClaimSound;

  void SetItem(const std::string& itemType, int amount, int itemsRemaining,
               const std::string& itemName = {}, const std::string& imageUrl = {});
  void Reset();

 private:
  engine::Routine ShowLoaderLate();
  void ShowTexts();

  bool imageLoaded = false;
};

class FullScreenClaimSummaryItem : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> CoinsImage;
  engine::Ref<engine::SpriteRenderer> TicketsImage;
  engine::Ref<AsyncImageScript> ItemImage;
  engine::Ref<engine::TextLabel> ItemName;

  void SetItem(const std::string& itemType, int amount, const std::string& itemName = {},
               const std::string& imageUrl = {});
};

class FullScreenClaimSummaryController : public engine::Behaviour {
 public:
  static constexpr float kSpacing = 3;
  static constexpr float kEntrySeconds = 0.2f;

  // The inactive entry whose place in the row the entries take.
  engine::Ref<FullScreenClaimSummaryItem> ClaimSummaryItem;
  // What an entry is built from; the engine copies templates, not live
  // objects.
  engine::Prefab ClaimSummaryItemTemplate;
  std::vector<engine::Ref<FullScreenClaimSummaryItem>> SummaryItems;

  void SetItems(const std::vector<FullScreenClaimItem>& rewards);
  void Reset();

 private:
  engine::Routine Fill(std::vector<FullScreenClaimItem> rewards);
};

}  // namespace game
