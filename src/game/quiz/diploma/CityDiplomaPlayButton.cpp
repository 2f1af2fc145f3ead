/*
 * Puts one level's play button into one of three states. Each state method sets the tap collider,
 * the button picture, the diploma's tint and whether the price or the tick shows; parts that are
 * not wired up are skipped.
 */
#include "game/quiz/diploma/CityDiplomaPlayButton.h"

#include "engine/Physics2D.h"
#include "game/economy/CurrencyManager.h"

namespace game {
namespace {

const engine::Vector3 kCompletedSpriteAt{0.2f, -0.2f, -0.1f};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
const engine::Color kWhite{1, 1, 1, 1};

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void CityDiplomaPlayButton::SetCollider(bool on) {
  if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->set_enabled(on);
}

// The look is recorded even without a diploma sprite; a look other than BlackAndWhite shows in
// full colour.
void CityDiplomaPlayButton::SetDiplomaLook(const std::string& look) {
  DiplomaLook = look;
  // The grey look stands in for the black-and-white material.
  if (DiplomaSprite) DiplomaSprite->set_color(look == BlackAndWhite ? kGrey : kWhite);
}

void CityDiplomaPlayButton::Activate() {
  // Energy is read on each call: at 0 the button gets the locked state, at 1 or more it turns
  // playable.
  if (CurrencyManager::Energy() < 1) {
    Deactivate();
    return;
  }
  SetCollider(true);
  if (ButtonSprite) ButtonSprite->sprite = ActiveSprite;
  SetDiplomaLook(DefaultSprite);
  SetActive(TicketsContainer, true);
  SetActive(TickContainer, false);
}

void CityDiplomaPlayButton::Deactivate() {
  SetCollider(false);
  if (ButtonSprite) ButtonSprite->sprite = InactiveSprite;
  SetDiplomaLook(BlackAndWhite);
  SetActive(TicketsContainer, false);
  SetActive(TickContainer, false);
}

void CityDiplomaPlayButton::Completed() {
  SetCollider(false);
  if (ButtonSprite) {
    ButtonSprite->sprite = nullptr;
    ButtonSprite->transform()->set_localPosition(kCompletedSpriteAt);
  }
  SetDiplomaLook(DefaultSprite);
  SetActive(TicketsContainer, false);
  SetActive(TickContainer, true);
}

void CityDiplomaPlayButton::SetTickets(int tickets) {
  if (TicketsPrice) TicketsPrice->text = std::to_string(tickets);
}

}  // namespace game
