/*
 * Shows one reward at a time and, at the end, a row of all of them. Each display is cleared first,
 * and then only what the reward type needs is turned on. Coins and tickets appear at once, while
 * an item waits for its picture, so the load callbacks finish the job and first check that their
 * target still exists.
 */
#include "game/ui/FullScreenClaimer.h"

#include <utility>

#include "engine/AudioSource.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"

namespace game {
namespace {

constexpr double kClaimSoundLifetime = 3;

void Show(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

}  // namespace

void FullScreenClaimer::SetItem(const std::string& itemType, int amount, int itemsRemaining,
                                const std::string& itemName, const std::string& imageUrl) {
  Reset();
  if (ItemsRemaining) ItemsRemaining->text = std::to_string(itemsRemaining);
  engine::Component* picture = nullptr;
  std::string name;
  std::string amountText;
  if (itemType == kItem) {
    name = TrekvaleManager::GetTranslatedTerm(kItemsTerm);
    // For an item the name label carries the translated word for items and this one the item's own
    // name; the amount isn't used.
    amountText = itemName;
    picture = ItemImage.get();
  } else if (itemType == kCoins) {
    name = TrekvaleManager::GetTranslatedTerm(kCoinsTerm);
    amountText = "x" + std::to_string(amount);
    picture = CoinsImage.get();
  } else if (itemType == kTickets) {
    name = TrekvaleManager::GetTranslatedTerm(kTicketsTerm);
    amountText = "x" + std::to_string(amount);
    picture = TicketsImage.get();
  }
  if (ItemName) ItemName->text = name;
  if (ItemAmount) ItemAmount->text = amountText;
  // A type that matches none of the three leaves picture null: the texts stay hidden, but the
  // remaining count is updated and the sound still plays.
  if (picture && itemType == kItem) {
    // A picture that arrives after 0.1 s shows without the loader; one that takes 0.5 s brings the
    // loader up at 0.2 s and then sets its close flag.
    StartCoroutine(ShowLoaderLate());
    engine::Ref<FullScreenClaimer> self(this);
    ItemImage->LoadImage(imageUrl, [self] {
      if (!self) return;
      self->imageLoaded = true;
      if (self->ItemImageLoader && self->ItemImageLoader->gameObject()->activeSelf())
        self->ItemImageLoader->SetBool(kLoaderCloseFlag, true);
      Show(self->ItemImage.get(), true);
      self->ShowTexts();
    });
  } else if (picture) {
    Show(picture, true);
    ShowTexts();
  }
  if (ClaimSound) {
    // Each reveal gets its own copy, destroyed after three seconds, which would cut off a longer
    // sound.
    engine::GameObject* sound = engine::Instantiate(ClaimSound, transform());
    if (sound) {
      if (auto* source = sound->GetComponent<engine::AudioSource>()) source->Play();
      engine::Destroy(sound, kClaimSoundLifetime);
    }
  }
}

void FullScreenClaimer::ShowTexts() {
  if (ClaimObjectContainer) ClaimObjectContainer->SetActive(true);
  Show(ItemName.get(), true);
  Show(ItemAmount.get(), true);
}

engine::Routine FullScreenClaimer::ShowLoaderLate() {
  co_await Yielders::Get(kLoaderDelay);
  if (!imageLoaded) Show(ItemImageLoader.get(), true);
}

void FullScreenClaimer::Reset() {
  // A ShowLoaderLate still waiting from the previous reward would otherwise turn the loader on
  // during the next one, since imageLoaded is cleared below.
  StopAllCoroutines();
  if (ItemImageLoader) {
    ItemImageLoader->SetBool(kLoaderCloseFlag, false);
    Show(ItemImageLoader.get(), false);
  }
  imageLoaded = false;
  if (ClaimObjectContainer) ClaimObjectContainer->SetActive(false);
  Show(CoinsImage.get(), false);
  Show(TicketsImage.get(), false);
  if (ItemImage) {
    ItemImage->SetSprite(nullptr);
    Show(ItemImage.get(), false);
  }
  for (engine::TextLabel* text : {ItemName.get(), ItemAmount.get()}) {
    if (!text) continue;
    text->text.clear();
    Show(text, false);
  }
}

void FullScreenClaimSummaryItem::SetItem(const std::string& itemType, int amount,
                                         const std::string& itemName, const std::string& imageUrl) {
  if (!CoinsImage || !TicketsImage || !ItemImage || !ItemName) return;
  if (itemType == FullScreenClaimer::kItem) {
    ItemName->text = itemName;
    Show(ItemImage.get(), true);
    // Fill has made the entry inactive, and it stays so until the picture arrives. Reset may
    // destroy it in the meantime, hence the Ref.
    engine::Ref<engine::GameObject> entry(gameObject());
    ItemImage->LoadImage(imageUrl, [entry] {
      if (entry) entry->SetActive(true);
    });
  } else if (itemType == FullScreenClaimer::kCoins || itemType == FullScreenClaimer::kTickets) {
    ItemName->text = "x" + std::to_string(amount);
    Show(itemType == FullScreenClaimer::kCoins ? CoinsImage.get() : TicketsImage.get(), true);
    gameObject()->SetActive(true);
  }
}

void FullScreenClaimSummaryController::SetItems(const std::vector<FullScreenClaimItem>& rewards) {
  Reset();
  StartCoroutine(Fill(rewards));
}

void FullScreenClaimSummaryController::Reset() {
  StopAllCoroutines();
  for (auto& entry : SummaryItems)
    if (entry) engine::Destroy(entry->gameObject());
  SummaryItems.clear();
}

// Takes the list by value because the coroutine goes on across its waits, when the caller's vector
// may have changed or gone.
engine::Routine FullScreenClaimSummaryController::Fill(std::vector<FullScreenClaimItem> rewards) {
  if (!ClaimSummaryItem || !ClaimSummaryItemTemplate) co_return;
  engine::Transform* row = ClaimSummaryItem->transform()->parent();
  const engine::Vector3 place = ClaimSummaryItem->transform()->localPosition();
  // Centres the row on x 0: three rewards start at -3 and land on -3, 0 and 3; four start at -4.5.
  // Converting to float before subtracting keeps an empty list from wrapping around.
  float x = (static_cast<float>(rewards.size()) - 1) * -(kSpacing / 2);
  for (const FullScreenClaimItem& reward : rewards) {
    engine::GameObject* obj = engine::Instantiate(ClaimSummaryItemTemplate, row);
    auto* entry = obj ? obj->GetComponent<FullScreenClaimSummaryItem>() : nullptr;
    if (!entry) co_return;
    // Has to come before SetItem, which turns coins and tickets on at once and items when their
    // picture is there.
    obj->SetActive(false);
    obj->transform()->set_localScale({1, 1, 1});
    obj->transform()->set_localPosition({x, place.y, place.z});
    const bool item = reward.Type == FullScreenClaimer::kItem;
    entry->SetItem(reward.Type, item ? 1 : reward.Amount, item ? reward.Name : std::string(),
                   item ? reward.ImageUrl : std::string());
    // Remembered so that Reset can destroy the entry before the row is filled again.
    SummaryItems.emplace_back(entry);
    x += kSpacing;
    co_await Yielders::Get(kEntrySeconds);
  }
}

}  // namespace game
