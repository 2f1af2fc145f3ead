#pragma once
// The backpack popup: what the player carries, sorted into four tabs of
// tiles in rows of four, how full the bag is, the bag's picture and an
// arrow that offers the next bigger bag. Everything comes from the backend
// on every opening, tab tap and purchase; only the "seen" number of each
// item stays on the device.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"
#include "game/economy/Item.h"
#include "game/jobs/ResumeJob.h"

namespace game {

class AsyncImageScript;
class BackpackButton;
class BackpackJobItem;
class BackpackMenu;
class ListScrollScript;

class BackpackController : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "BackpackPopUpScene";
  static constexpr const char* kBackpackScript = "get_user_backpack.php";
  static constexpr const char* kOpenedPref = "BACKPACK_OPENED";
  static constexpr const char* kItemBoughtResult = "item_bought";
  static constexpr const char* kRefreshLog = "RefreshPopup";
  static constexpr const char* kTitleTerm = "Backpack/BACKPACK_TITLE";
  static constexpr const char* kHintTerm = "Backpack/BACKPACK_HINT";
  static constexpr const char* kItemsViewTerm = "Backpack/BACKPACK_VIEW_ITEMS";
  static constexpr const char* kResumeViewTerm = "Backpack/BACKPACK_VIEW_RESUME";
  // The names SwitchBackpackItems takes.
  static constexpr const char* kSouvenirsName = "souvenirs";
  static constexpr const char* kConsumablesName = "consumables";
  static constexpr const char* kGiftShopName = "giftshop";
  static constexpr const char* kWeatherName = "weather";

  static constexpr float kFirstRenderDelay = 0.4f;
  static constexpr float kTutorialSeconds = 1;
  static constexpr float kAllowCloseSeconds = 0.25f;
  static constexpr int kColumns = 4;
  static constexpr float kColumnStep = 2.97f;
  static constexpr float kRowStep = 2.72f;
  // Of the scroller's collider height, what the last row may rise above.
  static constexpr float kVisibleShare = 0.55f;
  static constexpr float kScrollBackSeconds = 0.025f;
  // The résumé view lays out this many tiles, then waits a frame once.
  static constexpr int kJobTilesBeforePause = 8;
  // ReorderJobs' orders.
  static constexpr int kByDiplomas = 1;
  static constexpr int kByName = 2;
  static constexpr int kByCrowns = 3;

  // The open backpack; null before the first one starts.
  static BackpackController* Instance();

  std::vector<engine::Ref<AsyncImageScript>> BackpackImages;
  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::GameObject> Masker;
  engine::Ref<engine::GameObject> Tutorial;
  engine::Ref<engine::GameObject> BackpackItemTemplate;
  engine::Ref<engine::GameObject> SouvenirItemsContainer;
  engine::Ref<engine::GameObject> ConsumablesItemsContainer;
  engine::Ref<engine::GameObject> GiftShopItemsContainer;
  engine::Ref<engine::GameObject> WeatherItemsContainer;
  float SouvenirItemsMaxScroll = 0;
  float ConsumableItemsMaxScroll = 0;
  float GiftShopItemsMaxScroll = 0;
  float WeatherItemsMaxScroll = 0;
  engine::Ref<engine::GameObject> UpgradeBackpackButton;
  engine::Ref<engine::GameObject> UpgradeBackpackTick;
  engine::Ref<engine::GameObject> UpgradeBackpackArrow;
  std::vector<engine::Ref<engine::GameObject>> BackpackItems;
  std::vector<engine::Ref<engine::GameObject>> ResumeItems;
  engine::Ref<ListScrollScript> Scroller;
  std::vector<Item> items;
  BackpackSortingTypes LastSortingType = BackpackSortingTypes::Souvenirs;
  engine::Ref<BackpackButton> BackpackViewButton;
  engine::Ref<BackpackButton> ResumeViewButton;
  engine::Ref<engine::SpriteRenderer> BackPackButtonSprite;
  engine::Ref<engine::SpriteRenderer> ResumeButtonSprite;
  bool isClosing = false;
  bool loadingItems = false;
  engine::Ref<engine::TextLabel> CapacityText;
  // The tab bar; its souvenirs tab is active on opening.
  engine::Ref<BackpackMenu> Menu;
  int64_t nextBackPackId = 0;

  // The résumé view: job tiles in four columns.
  engine::Ref<engine::GameObject> JobItemTemplate;
  engine::Ref<engine::GameObject> JobItemsContainer;
  float JobItemsMaxScroll = 0;
  // Every row, chains and single jobs alike, in reply order; none before
  // the first load.
  std::optional<std::vector<ResumeChainJob>> Jobs;
  // The tiles made so far, reused when the order changes.
  std::vector<engine::Ref<BackpackJobItem>> RenderedJobs;
  // A load or a layout is under way.
  bool loadingJobs = false;
  engine::Ref<engine::TextLabel> JobsCollectedText;
  // The order the tiles were last laid out in.
  int JobsOrder = 0;

  void Awake() override;
  void Start() override;

  // Asks for the backpack, applies the reply and runs the callback (also
  // after a reply it could not use, which draws no tile).
  void Load(std::function<void()> callback);
  void ReloadItems();
  void ReloadItems(BackpackSortingTypes itemType);
  // Shows one tab without reloading: "souvenirs", "consumables",
  // "giftshop" or "weather".
  void SwitchBackpackItems(const std::string& type);
  void EnableBackpack();
  // Shows the résumé view; the first time (or while it has no rows) it
  // loads the résumé and lays it out by diplomas.
  void EnableResume();
  // Asks for the résumé, reads it when the popup is still up, and runs the
  // callback in every case.
  void LoadResume(std::function<void()> callback);
  // Lays the tiles out again in the order (kByDiplomas, kByName or
  // kByCrowns); ignored while loading or laying out.
  void ReorderJobs(int type);
  // The shown tiles in the order they are laid out.
  std::vector<BackpackJobItem*> JobTiles() const;
  // Offers the next bigger bag; nothing without one.
  void UpgradeBackpack();
  static void SetButtonActive(engine::SpriteRenderer* s);
  static void SetButtonInactive(engine::SpriteRenderer* s);
  void EnableButtonExclamationMark();

  // From the popup stack.
  void RefreshPopup();
  void Closing();

  // The container and the scroll limit of a tab.
  engine::GameObject* ContainerOf(BackpackSortingTypes type) const;
  float MaxScrollOf(BackpackSortingTypes type) const;
  // The tiles of a tab in the order they were laid out.
  std::vector<engine::GameObject*> Tiles(BackpackSortingTypes type) const;

  // The popup's scene (registered under kSceneName).
  static void BuildScene();

 private:
  void Apply(const std::optional<Json>& reply);
  engine::Routine AllowClosingLater();
  engine::Routine render(BackpackSortingTypes itemType, bool withDelay);
  engine::Routine LayOutJobs(int type);
  void ReadResume(const std::optional<std::string>& reply);
  void SendListToStart();
  float& MaxScrollRef(BackpackSortingTypes type);
  void ShowLimit(float limit);
};

}  // namespace game
