#include "game/minigames/framework/ContinueOffer.h"

#include <optional>
#include <string>

#include "game/common/Yielders.h"
#include "game/minigames/framework/ContinuePrice.h"
#include "game/minigames/framework/EndPopupSupport.h"
#include "game/minigames/framework/LoadingCover.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

// Set aside under a popup above it (the economy's not-enough popup after a
// refusal), the offer takes no taps.
bool Aside(engine::GameObject* popup) {
  const auto* p = popup ? popup->GetComponent<Popup>() : nullptr;
  return p && p->isAside;
}

void SetClosable(engine::GameObject* popup, bool closable) {
  if (auto* p = popup ? popup->GetComponent<Popup>() : nullptr) p->DisableClosing = !closable;
}

}  // namespace

void ShowEndPopupScene(const char* sceneName) {
  if (PopupsManager* stack = PopupsManager::Instance())
    stack->ShowPopup(sceneName, true, true, false, false, false, false);
}

void ContinueOffer::LoadPrice(const engine::Ref<engine::TextLabel>& priceText) {
  ShowLoading();
  engine::Ref<ContinueOffer> self(this);
  // The label is read when the price comes, as long as the offer lives.
  const engine::Ref<engine::TextLabel>* label = &priceText;
  ContinuePrice::Fetch([self, label](std::optional<int32_t> price) {
    if (!self) return;
    if (!price) {
      ClosePopupObject(self->gameObject());
      return;
    }
    self->ticketsPrice = *price;
    self->priced_ = true;
    if (*label) (*label)->text = std::to_string(*price);
    self->StartCoroutine(self->HideCoverLater());
  });
}

engine::Routine ContinueOffer::HideCoverLater() {
  co_await Yielders::Get(kCoverAfterPriceSeconds);
  HideLoading();
}

bool ContinueOffer::Ready() const {
  return priced_ && !buying_ && !Watching() && !granted_ &&
         !LoadingCover::Shown(LoadingContainer) && !Aside(gameObject());
}

void ContinueOffer::ShowLoading() { LoadingCover::Show(LoadingContainer); }
void ContinueOffer::HideLoading() { LoadingCover::Hide(LoadingContainer); }

// One purchase at a time, and none before the price is known: a second tap
// must not spend twice.
void ContinueOffer::Buy() {
  if (!priced_ || buying_ || Watching() || granted_) return;
  buying_ = true;
  ShowLoading();
  // Leaving while the spend is on its way would lose the tickets paid.
  SetClosable(gameObject(), false);
  StartCoroutine(Purchase());
}

void ContinueOffer::PriceAsSpend() {
  if (ticketsPrice > 0) ticketsPrice = -ticketsPrice;
}

void ContinueOffer::PurchaseRefused() {
  buying_ = false;
  SetClosable(gameObject(), true);
  HideLoading();
}

}  // namespace game
