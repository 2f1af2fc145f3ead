/*
 * Shows the badge of a reached level, then the texts, picture and reward the server gives for it.
 * Start takes the level from the passed parameters and sets the badge at once; Load waits, posts
 * the level and hands the answer to Replied, which fills the hidden body before switching it on.
 * Without a readable level the popup closes itself as soon as the popup stack allows. BuildScene
 * lays out the objects and wires the references these methods use.
 */
#include "game/passport/LevelUpPopup.h"

#include <charconv>
#include <memory>
#include <string_view>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "game/common/JsonReader.h"
#include "game/common/ParameterPassing.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/FormFields.h"
#include "game/net/WwwManager.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;

// Accepts a text only if from_chars consumes all of it. "12" gives 12 and "-3" gives -3, while "",
// "12a", " 12", "+12" and numbers too large for T give nullopt.
template <class T>
std::optional<T> WholeNumber(std::string_view text) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// A missing key or a value with no text form becomes an empty string, so the label is blanked and
// keeps no earlier text.
std::string TextOf(const Json& data, std::string_view key) {
  const Json* v = JsonReader::Find(data, key);
  return v ? JsonReader::ToString(*v).value_or("") : "";
}

}  // namespace

// Reads coins, then tickets, split by a semicolon: "500;3" gives 500 coins and 3 tickets, and
// "500" sets the coins alone. A part that isn't a whole number counts as 0 without spoiling the
// other, so "x;3" still gives 3 tickets.
LevelUpPopup::Reward LevelUpPopup::ParseReward(const std::string& text) {
  Reward reward;
  const size_t split = text.find(';');
  if (split == std::string::npos) {
    reward.Coins = WholeNumber<int64_t>(text).value_or(0);
    return reward;
  }
  const std::string_view all(text);
  reward.Coins = WholeNumber<int64_t>(all.substr(0, split)).value_or(0);
  const std::string_view rest = all.substr(split + 1);
  // Cuts at a second semicolon if there is one, so "500;3;9" still reads 3. Without one, find
  // gives npos and substr takes the whole rest.
  reward.Tickets = WholeNumber<int64_t>(rest.substr(0, rest.find(';'))).value_or(0);
  return reward;
}

void LevelUpPopup::Start() {
  const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle();
  // Without a bundle this is only a placeholder iterator; the next statement tests the bundle
  // before it compares or reads it.
  const auto found = bundle ? bundle->find(kLevelParameter) : Bundle::const_iterator{};
  const std::optional<int32_t> level =
      bundle && found != bundle->end() ? WholeNumber<int32_t>(found->second) : std::nullopt;
  if (!level) {
    // Nothing to ask about: it goes at once, through the stack so it is
    // not left holding the screen.
    engine::Debug::LogWarning(kNoLevelLog);
    StartCoroutine(CloseWhenAllowed());
    return;
  }
  Level = *level;
  // Cleared once the level has been copied, so this value isn't left for a later opening to pick
  // up.
  ParameterPassing::ClearParameter(kLevelParameter);
  const std::string badge = kBadgePrefix + std::to_string(Level);
  // The name must match in full, so level 1 doesn't take the badge of level 10. If none matches,
  // the sprite set in BuildScene stays.
  for (const auto& sprite : engine::Resources::LoadAllSprites(kBadgeSheet)) {
    if (sprite && sprite->name == badge) {
      if (LevelSprite) LevelSprite->sprite = sprite;
      break;
    }
  }
  StartCoroutine(Load());
}

engine::Routine LevelUpPopup::Load() {
  co_await Yielders::Get(kLoadDelaySeconds);
  // The popup can be closed while the request runs; the callback then finds the reference empty
  // and does nothing.
  engine::Ref<LevelUpPopup> self(this);
  WwwManager::DoPost(WwwManager::API_URL() + kLevelUpScript,
                     FormFields{{kLevelField, std::to_string(Level)}},
                     [self](const std::optional<std::string>& reply) {
                       if (self) self->Replied(reply);
                     });
}

void LevelUpPopup::Replied(const std::optional<std::string>& reply) {
  // No reply, or a refusal: the request client has told him; the body
  // stays hidden under the badge, for him to close.
  if (!reply) return;
  const std::optional<Json> root = JsonReader::Parse(*reply);
  if (!root || !root->is_object()) {
    WwwManager::ReportUnusableReply(kLevelUpScript, "no JSON object in the reply");
    return;
  }
  const Json* success = JsonReader::Find(*root, "success");
  // A missing or unreadable flag is treated like a refusal and ends quietly. A yes without a data
  // object, in contrast, is reported below.
  if (!success || JsonReader::ToBool(*success) != true) return;
  const Json* data = JsonReader::Object(*root, "data");
  if (!data || !data->is_object()) {
    WwwManager::ReportUnusableReply(kLevelUpScript, "no data object in the reply");
    return;
  }
  if (SubtitleText) SubtitleText->text = TextOf(*data, "subtitle");
  if (UnlockedText) UnlockedText->text = TextOf(*data, "unlocked_text");
  const Reward reward = ParseReward(TextOf(*data, "reward"));
  // Tickets decide the layout: "500;3" shows both amounts, "0;3" shows both with 0 coins, "500"
  // shows coins alone, and an empty or zero reward shows neither container nor title.
  const bool withTickets = reward.Tickets >= 1;
  const bool onlyCoins = !withTickets && reward.Coins >= 1;
  if (RewardCoinsAndTicketsContainer) RewardCoinsAndTicketsContainer->SetActive(withTickets);
  if (RewardOnlyCoinsContainer) RewardOnlyCoinsContainer->SetActive(onlyCoins);
  if (RewardTitle) RewardTitle->SetActive(withTickets || onlyCoins);
  if (withTickets) {
    if (RewardCoinsAmountText) RewardCoinsAmountText->text = std::to_string(reward.Coins);
    if (RewardTicketsAmountText) RewardTicketsAmountText->text = std::to_string(reward.Tickets);
  } else if (onlyCoins && RewardOnlyCoinsAmountText) {
    RewardOnlyCoinsAmountText->text = std::to_string(reward.Coins);
  }
  // The texts and containers are set first, so the body appears complete. The picture's object
  // lies inside Content and is asked to load only after Content is active.
  if (Content) Content->SetActive(true);
  // A missing or null picture skips the load and leaves the rest of the body shown.
  if (const Json* image = JsonReader::Find(*data, "unlocked_image");
      image && !image->is_null() && UnlockedImage) {
    if (const auto url = JsonReader::ToString(*image)) UnlockedImage->LoadImage(*url, {}, 1, true);
  }
}

// The stack refuses to close anything for a moment after an opening.
engine::Routine LevelUpPopup::CloseWhenAllowed() {
  // Looks the stack up on every check, so no pointer is kept across the wait. If there is no
  // stack, nothing blocks and the wait ends.
  auto blocked = [] {
    PopupsManager* stack = PopupsManager::Existing();
    return stack && stack->blockClicks;
  };
  co_await engine::WaitWhile(blocked);
  // Looked up again after the wait; without a stack to take it off, the popup is destroyed
  // directly.
  if (PopupsManager* stack = PopupsManager::Existing())
    stack->ClosePopup(gameObject());
  else
    engine::Destroy(gameObject());
}

void LevelUpPopup::BuildScene() {
  using scene::Child;
  using scene::Label;
  GameObject* root = GameObject::Create(kPopupName);
  root->AddComponent<Popup>();
  auto* popup = root->AddComponent<LevelUpPopup>();
  Transform* r = root->transform();
  // Catches the taps that would reach what lies under the popup.
  Child("Backdrop", r, {0, 0, 0.5f})->AddComponent<engine::BoxCollider2D>()->size = {7, 9};
  Label("Title", r, {0, 3.6f, -0.1f}, TrekvaleManager::GetTranslatedTerm(kTitleTerm));
  GameObject* badge = Child("LevelSprite", r, {0, 2.6f, -0.1f});
  // The starting sprite, which Start replaces when the sheet has a badge for the level.
  popup->LevelSprite = scene::Sprite(badge, "QZLevelBadge");
  GameObject* close = scene::Button("CloseButton", r, {2.8f, 3.6f, -0.5f}, {0.8f, 0.8f});
  close->AddComponent<engine::SpriteRenderer>()->size = {0.8f, 0.8f};
  Label("Text", close->transform(), {0, 0, -0.01f}, TrekvaleManager::GetTranslatedTerm(kCloseTerm));
  engine::Ref<GameObject> self(root);
  // Closes through the stack, as CloseWhenAllowed does when one exists. The reference guards
  // against a tap that arrives after the popup is gone.
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) PopupsManager::Instance()->ClosePopup(self.get());
  });

  // Starts switched off, so the empty labels below stay unseen until Replied has filled them.
  GameObject* content = Child("Content", r, {0, 0, 0}, false);
  popup->Content = content;
  Transform* c = content->transform();
  popup->SubtitleText = Label("SubtitleText", c, {0, 1.6f, -0.1f});
  popup->UnlockedText = Label("UnlockedText", c, {0, 0.8f, -0.1f});
  GameObject* image = Child("UnlockedImage", c, {0, -0.4f, -0.1f});
  image->AddComponent<engine::SpriteRenderer>();
  popup->UnlockedImage = image->AddComponent<AsyncImageScript>();
  GameObject* title = Child("RewardTitle", c, {0, -1.6f, -0.1f}, false);
  Label("Text", title->transform(), {0, 0, 0}, TrekvaleManager::GetTranslatedTerm(kRewardTerm));
  popup->RewardTitle = title;
  // This container and the next share one position, which works because Replied never shows both.
  // Each has its own coins label, so the amount must be written to the one being shown.
  GameObject* coins = Child("RewardOnlyCoinsContainer", c, {0, -2.4f, -0.1f}, false);
  popup->RewardOnlyCoinsContainer = coins;
  popup->RewardOnlyCoinsAmountText = Label("CoinsAmountText", coins->transform());
  GameObject* both = Child("RewardCoinsAndTicketsContainer", c, {0, -2.4f, -0.1f}, false);
  popup->RewardCoinsAndTicketsContainer = both;
  popup->RewardCoinsAmountText = Label("CoinsAmountText", both->transform(), {-0.8f, 0, 0});
  popup->RewardTicketsAmountText = Label("TicketsAmountText", both->transform(), {0.8f, 0, 0});
}

}  // namespace game
