/*
 * Builds the shortage popups in code and fills in their texts when they wake. RegisterScenes ties
 * each popup name to a builder, and BuildScene assembles the root with its labels and close
 * button. Activating the root lets Awake translate the title and read the missing amount from the
 * parameter bundle.
 */
#include "game/ui/NotEnoughPopup.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "game/common/ParameterPassing.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/ui/CurrencyWallet.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

// A catalogue without the term shows the English text, not the key.
std::string Text(const std::string& term, const std::string& fallback) {
  std::string text = TrekvaleManager::GetTranslatedTerm(term);
  return text == term ? fallback : text;
}

// Gives a number only when the bundle holds the parameter and its whole text parses: "120" gives
// 120, while "12a", an empty text or a value too large for 64 bits gives none.
std::optional<int64_t> Shortfall() {
  const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle();
  if (!bundle) return std::nullopt;
  const auto it = bundle->find(CurrencyWallet::kAmountParameter);
  if (it == bundle->end()) return std::nullopt;
  int64_t amount = 0;
  const auto [end, ec] =
      std::from_chars(it->second.data(), it->second.data() + it->second.size(), amount);
  if (ec != std::errc() || end != it->second.data() + it->second.size()) return std::nullopt;
  return amount;
}

}  // namespace

void NotEnoughPopup::Awake() {
  if (Title) Title->text = Text(titleTerm, titleFallback);
  if (!Amount) return;
  // Hidden first, so every early return below leaves no half-filled label on screen.
  Amount->gameObject()->SetActive(false);
  if (amountTerm.empty()) return;
  const std::optional<int64_t> amount = Shortfall();
  // A shortfall of zero or less is not worth telling, so the label stays hidden.
  if (!amount || *amount <= 0) return;
  std::string text = Text(amountTerm, amountFallback);
  // Only the first placeholder is replaced; a text without one is shown as it stands.
  if (const size_t at = text.find("{0}"); at != std::string::npos)
    text.replace(at, 3, TrekvaleManager::GetPrettyNumber(*amount));
  Amount->text = text;
  Amount->gameObject()->SetActive(true);
}

void NotEnoughPopup::BuildScene(const char* name, const char* titleTerm, const char* titleFallback,
                                const char* amountTerm, const char* amountFallback) {
  using engine::GameObject;
  GameObject* root = GameObject::Create(name);
  // Awake needs the terms and labels, so the root stays inactive until all of them are set; the
  // activation at the end then runs it.
  root->SetActive(false);
  root->AddComponent<Popup>();
  auto* popup = root->AddComponent<NotEnoughPopup>();
  popup->titleTerm = titleTerm;
  popup->titleFallback = titleFallback;
  popup->amountTerm = amountTerm;
  popup->amountFallback = amountFallback;
  scene::Button("Backdrop", root->transform(), {0, 0, 1}, {5, 3.5f});
  popup->Title = scene::Label("Title", root->transform(), {0, 1, 0});
  popup->Amount = scene::Label("AmountText", root->transform());
  GameObject* close = scene::Button(kCloseButton, root->transform(), {2, 1.4f, 0}, {0.8f, 0.8f});
  close->AddComponent<engine::SpriteRenderer>();
  // The click handler holds a checked reference, since a click may come when the root is already
  // destroyed. With no popup stack the click does nothing.
  engine::Ref<GameObject> self = root;
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (!self) return;
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(self.get());
  });
  root->SetActive(true);
}

void NotEnoughPopup::RegisterScenes() {
  engine::SceneManager::Register(CurrencyWallet::kNotEnoughCoinsPopup, [](engine::Scene&) {
    BuildScene(CurrencyWallet::kNotEnoughCoinsPopup, kCoinsTitleTerm, kCoinsTitle, kCoinsTextTerm,
               kCoinsText);
  });
  engine::SceneManager::Register(CurrencyWallet::kNotEnoughTicketsPopup, [](engine::Scene&) {
    BuildScene(CurrencyWallet::kNotEnoughTicketsPopup, kTicketsTitleTerm, kTicketsTitle,
               kTicketsTextTerm, kTicketsText);
  });
  // The empty amount term makes Awake return early, so this popup shows its title without an
  // amount.
  engine::SceneManager::Register(kSocialPopup, [](engine::Scene&) {
    BuildScene(kSocialPopup, kSocialTitleTerm, kSocialTitle, "", "");
  });
}

}  // namespace game
