/*
 * Sends a backend request and repeats it once when the caller cannot use the reply. Post wraps the
 * request in a shared Attempt, and Send posts it and hands the reply to the caller's callback. A
 * refused first reply leads back into Send; a refused second one is reported, the currency totals
 * are refreshed and the failure callback runs.
 */
#include "game/jobs/SpendingStep.h"

#include <memory>
#include <utility>

#include "engine/Debug.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"

namespace game {
namespace {

// Held by shared pointer: the reply callbacks keep it alive across both sends and see the same
// retried flag.
struct Attempt {
  std::string script;
  FormFields fields;
  SpendingStep::Use use;
  std::function<void()> failed;
  bool retried = false;
};

void Send(const std::shared_ptr<Attempt>& attempt) {
  // The first try stays quiet: its retry may still succeed, and a popup for
  // a step that then went through would say the wrong thing.
  WwwManager::DoPostJson(WwwManager::API_URL() + attempt->script, attempt->fields,
                         [attempt](const std::optional<Json>& reply) {
                           if (attempt->use(reply)) return;
                           if (!attempt->retried) {
                             // Set before Send runs again, because Send reads it to let the error
                             // popup through, and because a second refusal must end here instead
                             // of looping.
                             attempt->retried = true;
                             engine::Debug::LogWarning("The reply of " + attempt->script +
                                                       " cannot be used; asked once more");
                             Send(attempt);
                             return;
                           }
                           SpendingStep::Report(attempt->script,
                                                reply ? "the reply lacks what the step needs"
                                                      : "no usable reply, asked twice");
                           CurrencyManager::Refresh(true);
                           if (attempt->failed) attempt->failed();
                         },
                         {.skipErrorPopup = !attempt->retried});
}

}  // namespace

void SpendingStep::Post(const std::string& script, FormFields fields, Use use,
                        std::function<void()> failed) {
  // Settled before the first post, so both tries carry the same id.
  if (!fields.Has(WwwManager::kRequestIdField))
    fields.Set(WwwManager::kRequestIdField, WwwManager::NewRequestId());
  Send(std::make_shared<Attempt>(
      Attempt{script, std::move(fields), std::move(use), std::move(failed)}));
}

void SpendingStep::Report(const std::string& script, const std::string& why) {
  if (SimplePopupHandler::SimplePopupInstance()) {
    engine::Debug::LogError("The reply of " + script + " cannot be used: " + why);
    return;
  }
  WwwManager::ReportUnusableReply(script, why);
}

}  // namespace game
