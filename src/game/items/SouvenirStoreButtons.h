#pragma once
// The bidding panel's buttons: Buy and Sell trade the desk item at the
// slider's price; Close sends it back, a shelf item to its place and a
// carried one into the bag.
#include "engine/Behaviour.h"

namespace game {

class SouvenirStorePopup;

class SouvenirStoreBuyButton : public engine::Behaviour {
 public:
  engine::Ref<SouvenirStorePopup> Store;
  void Awake() override;
  void Clicked();
};

class SouvenirStoreSellButton : public engine::Behaviour {
 public:
  engine::Ref<SouvenirStorePopup> Store;
  void Awake() override;
  void Clicked();
};

class SouvenirStoreCloseButton : public engine::Behaviour {
 public:
  engine::Ref<SouvenirStorePopup> Store;
  void Awake() override;
  void Clicked();
};

}  // namespace game
