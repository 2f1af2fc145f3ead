#include "game/travel/TravelCenterConfirmationPopupScript.h"

#include <utility>

namespace game {

TravelCenterConfirmationPopupScript* TravelCenterConfirmationPopupScript::Build(
    engine::Transform* parent) {
  auto* popup = engine::GameObject::Create("ConfirmationPopup", parent);
  return popup->AddComponent<TravelCenterConfirmationPopupScript>();
}

void TravelCenterConfirmationPopupScript::SetTravelWay(std::shared_ptr<game::TravelWay> t) {
  TravelWay = std::move(t);
}
void TravelCenterConfirmationPopupScript::BuyTicket() {}
void TravelCenterConfirmationPopupScript::BoughtCard() {}
void TravelCenterConfirmationPopupScript::ShowPopup() {}
void TravelCenterConfirmationPopupScript::ClosePopup() {}

TravelCenterInformationPopupScript* TravelCenterInformationPopupScript::Build(
    engine::Transform* parent) {
  auto* popup = engine::GameObject::Create("InformationPopup", parent);
  return popup->AddComponent<TravelCenterInformationPopupScript>();
}

void TravelCenterInformationPopupScript::ShowPopup() {}
void TravelCenterInformationPopupScript::ClosePopup() {}

}  // namespace game
