#include "game/minigames/framework/BuyContinueScript.h"

#include <string>

#include "engine/Debug.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/minigames/framework/ContinuePrice.h"
#include "game/minigames/framework/EndPopupSupport.h"
#include "game/minigames/framework/JobEndedPopup.h"
#include "game/minigames/framework/LoadingCover.h"
#include "game/minigames/framework/TryAgainScript.h"
#include "game/startup/ParameterPassing.h"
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

void BuyContinueScript::ShowBuyContinuePopup() {
  if (PopupsManager* stack = PopupsManager::Instance())
    stack->ShowPopup(kSceneName, true, true, false, false, false, false);
}

void BuyContinueScript::Start() {
  loadItem(false);
  PlaceContinueTimeInItemDescription();
}

void BuyContinueScript::PlaceContinueTimeInItemDescription() {
  if (ItemDescription)
    ReplacePlaceholder(ItemDescription->text, kPlaceholder, JobEndedPopup::ContinueGameTime());
}

void BuyContinueScript::loadItem(bool /*isBackPack*/) {
  ShowLoading();
  engine::Ref<BuyContinueScript> self(this);
  ContinuePrice::Fetch([self](std::optional<int32_t> price) {
    if (!self) return;
    if (!price) {
      ClosePopupObject(self->gameObject());
      return;
    }
    self->ticketsPrice = *price;
    self->priced_ = true;
    if (self->ContinuePriceText) self->ContinuePriceText->text = std::to_string(*price);
    self->StartCoroutine(self->HideCoverLater());
  });
}

engine::Routine BuyContinueScript::HideCoverLater() {
  co_await Yielders::Get(kCoverAfterPriceSeconds);
  HideLoading();
}

bool BuyContinueScript::Ready() const {
  return priced_ && !buying_ && !granted_ && !LoadingCover::Shown(LoadingContainer) &&
         !Aside(gameObject());
}

void BuyContinueScript::ShowLoading() { LoadingCover::Show(LoadingContainer); }
void BuyContinueScript::HideLoading() { LoadingCover::Hide(LoadingContainer); }

void BuyContinueScript::Buy() {
  if (!priced_ || buying_ || granted_) return;
  buying_ = true;
  ShowLoading();
  SetClosable(gameObject(), false);
  StartCoroutine(Purchase());
}

engine::Routine BuyContinueScript::Purchase() {
  co_await Yielders::Get(kBuyDelaySeconds);
  ShowLoading();
  if (ticketsPrice > 0) ticketsPrice = -ticketsPrice;
  engine::Ref<BuyContinueScript> self(this);
  auto grant = [self] {
    if (!self) return;
    self->granted_ = true;
    ParameterPassing::PutResult(kPurchasedContinue, "1");
    ClosePopupObject(self->gameObject());
  };
  if (ticketsPrice == 0) {
    engine::Debug::Log(TryAgainScript::kFreeContinueLog);
    grant();
    co_return;
  }
  CurrencyManager::AddTickets(ticketsPrice, true, [self, grant](bool spent) {
    if (!self) return;
    if (spent) {
      grant();
      return;
    }
    self->buying_ = false;
    SetClosable(self->gameObject(), true);
    self->HideLoading();
  });
}

void BuyContinueButtonScript::Awake() { Handle("Clicked", &BuyContinueButtonScript::Clicked); }
void BuyContinueButtonScript::Clicked() {
  if (BuyContinue) BuyContinue->Buy();
}

}  // namespace game
