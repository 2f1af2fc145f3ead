/*
 * Keeps the button dim and its collider off from each enabling until ActivateButton, then shares
 * Url on a click. The outcome comes back through Shared, which grants the ticket at most once per
 * button.
 */
#include "game/jobs/PostJobFacebookShareButtonScript.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "game/common/AlphaScript.h"
#include "game/common/GameSettings.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/CurrencyManager.h"
#include "game/services/FacebookMethods.h"

namespace game {
namespace {

// An object without a fader gets one, so the callers need no null test.
AlphaScript* Fader(engine::GameObject* go) {
  auto* fader = go->GetComponent<AlphaScript>();
  return fader ? fader : go->AddComponent<AlphaScript>();
}

}  // namespace

void PostJobFacebookShareButtonScript::Awake() {
  Handle(messages::kClicked, &PostJobFacebookShareButtonScript::Clicked);
  if (Url.empty()) Url = GameSettings::Current().webSiteUrl;
}

void PostJobFacebookShareButtonScript::OnEnable() {
  if (auto* area = GetComponent<engine::Collider2D>()) area->set_enabled(false);
  Fader(gameObject())->Animate(1, kDimAlpha, kFadeSeconds);
}

void PostJobFacebookShareButtonScript::ActivateButton() {
  Fader(gameObject())->Animate(kDimAlpha, 1, kFadeSeconds);
  if (auto* area = GetComponent<engine::Collider2D>()) area->set_enabled(true);
  if (auto* animator = GetComponent<engine::Animator>()) {
    animator->set_enabled(true);
    animator->SetTrigger(kFakeClick);
  }
}

void PostJobFacebookShareButtonScript::Clicked() {
  // The outcome may arrive after the button is destroyed; the Ref then tests false and no ticket
  // is given.
  engine::Ref<PostJobFacebookShareButtonScript> self(this);
  FacebookMethods::ShareLink(Url, [self](bool ok) {
    if (self) self->Shared(ok);
  });
}

void PostJobFacebookShareButtonScript::Shared(bool ok) {
  if (!ok || !RewardTickets || rewarded) return;
  // Set before the grant, so a later successful share returns above: two shares still add one
  // ticket.
  rewarded = true;
  CurrencyManager::AddTickets(1, false);
  ParameterPassing::PutResult(kOnlyShowTickets, "1");
}

}  // namespace game
