/*
 * Shows the month's reward calendar and lets the player claim one tile a day. BuildScene makes the
 * popup and its hidden tiles; Start then calls refresh, which fetches the month and hands it to
 * the LayOut coroutine to fill the tiles and decide whether a claim is open. ClaimReward posts the
 * claim and ends in Claimed, which moves the highlight on by one tile, or in ClaimRefused, which
 * puts the button back. The refreshing and claiming flags keep fetches, claims and the countdown
 * from running into each other.
 */
#include "game/events/MonthlyRewardsPopup.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "game/city/CityController.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyReasons.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/ui/ButtonTemplate.h"
#include "game/ui/CityHUD.h"
#include "game/ui/CityHUDElement.h"
#include "game/ui/FastCurrencyReceived.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TooltipInfoScript.h"

namespace game {
namespace {

using engine::Ease;
using engine::GameObject;
using engine::Tweens;
using engine::Vector3;

constexpr const char* kItem = "ITEM";
constexpr const char* kCoins = "COINS";
constexpr const char* kTickets = "TICKETS";
constexpr const char* kBoosters = "BOOSTERS";
constexpr int kColumns = 6;
constexpr float kTileStep = 1;
constexpr Vector3 kHelpShift{-2.2f, -0.12f, 0};
constexpr float kHelpScale = 1.5f;
constexpr float kHelpArrow = 2.2f;

// Accepts an unset or destroyed reference, so callers can toggle parts of a tile or popup without
// testing each one.
void Shown(const engine::Ref<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

// The booster pictures by the reply's "booster_type".
std::string BoosterSprite(const std::string& boosterType) {
  if (boosterType == "5050") return "Booster5050";
  if (boosterType == "respin") return "BoosterRespin";
  if (boosterType == "magnet") return "BoosterMagnet";
  if (boosterType == "swap_jobs") return "BoosterSwap";
  if (boosterType == "freeze") return "BoosterFreeze";
  if (boosterType == "bullseye") return "BoosterBullseye";
  return "";
}

// Null when there is no HUD or the HUD has no such button; callers have to test the result.
CityHUDElement* MonthlyButton() {
  CityHUD* hud = CityHUD::Instance();
  return hud ? hud->MonthlyRewards.get() : nullptr;
}

// Takes the HUD button away: hidden at once, not coming back by itself.
void HideMonthlyButton(bool badgeOff) {
  CityHUDElement* button = MonthlyButton();
  if (!button) return;
  button->Hide(/*immediate=*/true);
  button->AutoShow = false;
  button->Blocked = true;
  // LayOut leaves the badge as it is, while ClaimReward turns it off because the reward is being
  // taken.
  if (badgeOff)
    if (auto* look = button->gameObject()->GetComponent<ButtonTemplate>())
      look->EnableExclamation(false);
}

// A reply counts as usable only if it is an object with a true success flag and a code that reads
// as the number 0. A missing or unreadable flag or code fails the test instead of passing as a
// default.
bool Usable(const std::optional<Json>& reply) {
  if (!reply || !reply->is_object()) return false;
  const Json* success = JsonReader::Find(*reply, "success");
  const Json* code = JsonReader::Find(*reply, "code");
  if (!success || !JsonReader::ToBool(*success).value_or(false) || !code) return false;
  const std::optional<int64_t> number = JsonReader::ToLong(*code);
  return number && *number == 0;
}

// A payment names the count it reached; a reply short of that paid nothing
// the client can show.
bool Paid(const std::optional<Json>& reply) {
  if (!Usable(reply)) return false;
  const Json* data = JsonReader::Object(*reply, "data");
  const Json* claims = data ? JsonReader::Find(*data, "claims") : nullptr;
  // The count has to be present and numeric, but its value is not compared with anything here.
  return claims && JsonReader::ToLong(*claims).has_value();
}

// Needs an explicit false. A missing or unreadable flag is no refusal, and Usable rejects it too,
// so such a reply is neither refused nor paid and ClaimReward's test has it asked again.
bool Refused(const Json& reply) {
  const Json* success = JsonReader::Find(reply, "success");
  return success && !JsonReader::ToBool(*success).value_or(true);
}

// A reply the client cannot use is told; WwwManager tells of a missing one
// itself, and a clean refusal needs no popup.
void TellFailure(const std::optional<Json>& reply) {
  if (!reply || Refused(*reply)) return;
  SimplePopupHandler::ShowSimplePopup(
      TrekvaleManager::GetTranslatedTerm("Error"),
      TrekvaleManager::GetTranslatedTerm(WwwManager::kScriptErrorTerm), "");
}

std::string Excerpt(const std::optional<Json>& reply) {
  // Cut to 200 characters so that a long reply, such as an error page's text, does not flood the
  // log.
  return reply ? reply->dump().substr(0, 200) : std::string("no reply");
}

// Unix seconds as they are, with no time-zone conversion.
DateTime FromUnix(int64_t seconds) {
  return DateTime(DateTime::UnixEpochTicks + seconds * TimeSpan::TicksPerSecond);
}

// Keeps the time of day and moves to day 1, which exists in every month: 31 January 18:30 gives 1
// February 18:30, and any day in December gives 1 January of the next year. Callers that want
// midnight pass a Date().
DateTime FirstOfNextMonth(const DateTime& from) {
  const int month = from.Month() == 12 ? 1 : from.Month() + 1;
  const int year = from.Month() == 12 ? from.Year() + 1 : from.Year();
  return DateTime(year, month, 1, from.Hour(), from.Minute(), from.Second(), from.Kind());
}

}  // namespace

// ---- one tile ----

MonthlyRewardScript* MonthlyRewardScript::Build(engine::Transform* parent, int index, Vector3 at) {
  GameObject* root = scene::Child("MonthlyReward" + std::to_string(index + 1), parent, at);
  auto* tile = root->AddComponent<MonthlyRewardScript>();
  engine::Transform* t = root->transform();
  tile->Background = scene::Picture("Background", t);
  tile->Border = scene::Picture("Border", t, {0, 0, -0.01f}, 1);
  tile->Border->gameObject()->SetActive(false);
  GameObject* items = scene::Child("Items", t, {0, 0, -0.02f});
  // The alpha group covers the icons and the amount. Tick, border and caption lie outside it, so
  // they stay at full strength when a claimed tile is dimmed.
  tile->ItemsAlpha = items->AddComponent<engine::CanvasGroup>();
  tile->ItemItemReward = scene::Child("ItemItemReward", items->transform());
  tile->ItemImage = scene::Picture("ItemImage", tile->ItemItemReward->transform());
  // The drink's picture and ItemImage share one parent and one place; SetReward shows one or the
  // other.
  tile->EnergyDrink =
      scene::Picture("EnergyDrink", tile->ItemItemReward->transform())->gameObject();
  tile->CoinItemReward = scene::Picture("CoinItemReward", items->transform())->gameObject();
  tile->TicketItemReward = scene::Picture("TicketItemReward", items->transform())->gameObject();
  tile->BoosterItemReward = scene::Child("BoosterItemReward", items->transform());
  tile->BoosterItemSprite =
      scene::Picture("BoosterItemSprite", tile->BoosterItemReward->transform());
  tile->CoinItemAmount = scene::Label("Amount", items->transform(), {0, -0.3f, 0});
  tile->Tick = scene::Picture("Tick", t, {0.3f, 0.3f, -0.03f}, 2)->gameObject();
  tile->TomorrowText = scene::Label("TomorrowText", t, {0, 0.4f, -0.03f})->gameObject();
  tile->TomorrowText->GetComponent<engine::TextLabel>()->text =
      TrekvaleManager::GetTranslatedTerm("Daily rewards/DAILY_REWARDS_TOMORROW");
  // Everything a reward may need starts hidden, and so does the tile. SetReward turns on the parts
  // that fit, and LayOut shows the tile once it is filled.
  for (GameObject* o :
       {tile->ItemItemReward.get(), tile->CoinItemReward.get(), tile->TicketItemReward.get(),
        tile->BoosterItemReward.get(), tile->Tick.get(), tile->TomorrowText.get()})
    o->SetActive(false);
  root->SetActive(false);
  return tile;
}

void MonthlyRewardScript::StopTweens() {
  tweener.Kill();
  caption_.Kill();
  move_.Kill();
}

// The pulse loops without end, so it has to be killed before the border it drives is gone.
void MonthlyRewardScript::OnDestroy() { StopTweens(); }

// Tiles are reused on each refresh, so running tweens and the old look are cleared before the new
// reward goes in. The order is zero-based while claims is a count: with 3 claims, tiles 0 to 2 are
// ticked and tile 3 is the next one, pulsing if a claim is open.
void MonthlyRewardScript::SetReward(const Json& reward, int order, int claims, bool canClaim) {
  StopTweens();
  type = JsonReader::String(reward, "type");
  if (const Json* golden = JsonReader::Find(reward, "golden"))
    Golden = JsonReader::ToLong(*golden).value_or(0) == 1;
  else
    Golden = false;

  for (const auto* group :
       {&ItemItemReward, &CoinItemReward, &TicketItemReward, &BoosterItemReward, &Tick})
    Shown(*group, false);
  if (Border) {
    Border->gameObject()->SetActive(false);
    Border->set_color(Golden ? GoldenBorderColor : ActiveBorderColor);
  }
  if (Background) Background->set_color(Golden ? GoldenBackgroundColor : DefaultBackgroundColor);
  // Clears the previous picture, which would otherwise stay visible until the download finishes,
  // or for good if it fails.
  if (ItemImage) ItemImage->sprite = nullptr;
  if (ItemsAlpha) ItemsAlpha->alpha = 1;
  if (TomorrowText) {
    TomorrowText->SetActive(false);
    // The caption starts almost at zero size so that ShowTomorrow can grow it to full size.
    TomorrowText->transform()->set_localScale({0.01f, 0.01f, 1});
  }

  const auto amountText = [&](const std::string& text) {
    if (CoinItemAmount) CoinItemAmount->text = text;
  };
  if (type == kItem) {
    Shown(ItemItemReward, true);
    // The meaning of idOrAmount depends on the type: an item id for items and boosters, an amount
    // for coins and tickets. Present reads it by the same rule, so the two must change together.
    idOrAmount = JsonReader::Long(reward, "id");
    const bool drink = idOrAmount == kEnergyDrinkItem;
    Shown(EnergyDrink, drink);
    if (ItemImage) ItemImage->gameObject()->SetActive(!drink);
    const std::string url = JsonReader::String(reward, "image_url");
    if (!drink && !url.empty()) {
      // The callback holds a reference it can test, because the picture may arrive after the tile
      // has been destroyed.
      engine::Ref<engine::SpriteRenderer> image = ItemImage;
      TrekvaleManager::DownloadImage(this, url, [image](std::shared_ptr<engine::Sprite> sprite) {
        if (image && sprite) image->sprite = std::move(sprite);
      });
    }
    amountText("x1");
  } else if (type == kCoins || type == kTickets) {
    Shown(type == kCoins ? CoinItemReward : TicketItemReward, true);
    idOrAmount = JsonReader::Long(reward, "amount");
    amountText(std::to_string(idOrAmount));
  } else if (type == kBoosters) {
    Shown(BoosterItemReward, true);
    amountText("x" + std::to_string(JsonReader::Long(reward, "amount")));
    if (BoosterItemSprite)
      BoosterItemSprite->sprite =
          scene::Art(BoosterSprite(JsonReader::String(reward, "booster_type")));
    // A booster's amount goes to the label alone; the item id is kept because Present passes it to
    // the received-item reveal.
    idOrAmount = JsonReader::Long(reward, "item_id", kEnergyDrinkItem);
  } else {
    // An unknown type leaves the tile without icon or amount, and Present does nothing for it.
    idOrAmount = 0;
    amountText("");
  }

  const auto border = [&](const engine::Color& c) {
    if (!Border) return;
    Border->gameObject()->SetActive(true);
    Border->set_color(c);
  };
  // The order of these tests decides which look wins. On a claimed tile golden comes before last,
  // so a golden last tile gets golden colours; while unclaimed the last tile keeps its own colours
  // even if it is golden. A golden tile whose turn has not come gets a still border, without the
  // pulse.
  if (order < claims) {
    Shown(Tick, true);
    if (Golden) {
      border(GoldenBorderColor);
      if (Background) Background->set_color(GoldenBackgroundColor);
    } else if (order == kLastOrder) {
      border(LastBorderColor);
      if (Background) Background->set_color(LastBackgroundColor);
    } else {
      if (Background) Background->set_color(ClaimedBackgroundColor);
      if (ItemsAlpha) ItemsAlpha->alpha = kClaimedAlpha;
    }
  } else if (order == kLastOrder) {
    border(LastBorderColor);
    if (Background) Background->set_color(LastBackgroundColor);
    if (order == claims && canClaim) Pulse();
  } else if (order == claims && canClaim) {
    border(Golden ? GoldenBorderColor : ActiveBorderColor);
    Pulse();
  } else if (Golden) {
    border(GoldenBorderColor);
  }
}

// Fades the border between its present colour and kPulseAlpha. The colour has to be set before the
// call, as it is the starting point, and the old tween is killed first so that two do not drive
// the same border.
void MonthlyRewardScript::Pulse() {
  if (!Border) return;
  tweener.Kill();
  const engine::Color c = Border->color();
  tweener = Tweens::Color(Border.get(), c.WithAlpha(kPulseAlpha), kPulseSeconds)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo);
}

void MonthlyRewardScript::Present() {
  const Vector3 from = transform()->position();
  if (type == kItem || type == kBoosters) {
    ReceivedItemScript::ReceivedItem(idOrAmount, ReceivedItemType::ITEM);
    CurrencyManager::Refresh(/*animate=*/true);
  } else if (type == kCoins) {
    CurrencyManager::LogCoinsReceived(idOrAmount, CurrencyReasons::DailyReward);
    CityHUD* hud = CityHUD::Instance();
    // The coins fly from the tile to the HUD's icon; a missing HUD, counter or icon gives a null
    // target.
    GameObject* icon =
        hud && hud->Coins && hud->Coins->Icon ? hud->Coins->Icon->gameObject() : nullptr;
    FastCurrencyReceived::Init(FastCurrencyReceivedType::Coins, idOrAmount, from, icon);
  } else if (type == kTickets) {
    CurrencyManager::LogTicketsReceived(idOrAmount, CurrencyReasons::DailyReward);
    CityHUD* hud = CityHUD::Instance();
    GameObject* icon =
        hud && hud->Tickets && hud->Tickets->Icon ? hud->Tickets->Icon->gameObject() : nullptr;
    FastCurrencyReceived::Init(FastCurrencyReceivedType::Tickets, idOrAmount, from, icon);
  }
}

// Presents the reward, marks the tile as claimed and sends the border to tomorrow's tile while it
// takes on that tile's colour. The pulse is stopped first, as it would go on changing the same
// colour during the move.
void MonthlyRewardScript::Claimed(Vector3 tomorrowPos, engine::Color tomorrowColor) {
  tweener.Kill();
  engine::Ref<engine::SpriteRenderer> moving = Border;
  if (Golden && Border) {
    // The golden tile keeps its own border; a copy travels.
    GameObject* copy = GameObject::Create("BorderCopy", Border->transform()->parent());
    copy->transform()->set_localPosition(Border->transform()->localPosition());
    copy->transform()->set_localScale(Border->transform()->localScale());
    auto* look = copy->AddComponent<engine::SpriteRenderer>();
    look->sprite = Border->sprite;
    look->set_color(Border->color());
    moving = look;
  }
  Present();
  Shown(Tick, true);
  if (Background) Background->set_color(Golden ? GoldenBackgroundColor : ClaimedBackgroundColor);
  if (ItemsAlpha) ItemsAlpha->alpha = kClaimedAlpha;
  if (!moving) return;
  const Vector3 at = moving->transform()->position();
  const float dx = tomorrowPos.x - transform()->position().x;
  const float dy = tomorrowPos.y - transform()->position().y;
  const float dz = tomorrowPos.z - transform()->position().z;
  // The test is on the squared distance, so 1e-10 means 0.00001 units. It catches the overload
  // without arguments, which passes the tile's own position: with nowhere to go, the border is
  // hidden.
  if (dx * dx + dy * dy + dz * dz < 1e-10f) {
    moving->gameObject()->SetActive(false);
    return;
  }
  moving->gameObject()->SetActive(true);
  // Takes x and y from the target but keeps the border's own z, so its drawing depth stays the
  // same on the way.
  move_ =
      Tweens::Move(moving->transform(), {tomorrowPos.x, tomorrowPos.y, at.z}, kBorderMoveSeconds)
          .SetEase(Ease::OutQuad);
  Tweens::Color(moving.get(), tomorrowColor, kBorderMoveSeconds).SetEase(Ease::OutQuad);
}

// For a claim with no following tile; the border disappears in place.
void MonthlyRewardScript::Claimed() {
  Claimed(transform()->position(), Border ? Border->color() : engine::Color{});
}

// LayOut passes true when today's claim is already made and the next tile needs its own border.
// After a claim the argument is false, because the border travelling from the claimed tile arrives
// here.
void MonthlyRewardScript::ShowTomorrow(bool enableBorder) {
  Shown(TomorrowText, true);
  if (enableBorder && Border) {
    Border->gameObject()->SetActive(true);
    Border->set_color(Golden ? GoldenBorderColor : ActiveBorderColor);
    Pulse();
  }
  if (TomorrowText) {
    caption_.Kill();
    caption_ = Tweens::Scale(TomorrowText->transform(), {1, 1, 1}, kCaptionSeconds);
  }
}

void MonthlyRewardScript::Claimable() {
  Shown(TomorrowText, true);
  if (!Border) return;
  Border->gameObject()->SetActive(true);
  Pulse();
}

// ---- the popup ----

std::string MonthlyRewardsPopup::FormatTimeSpan(TimeSpan span) {
  // Shows the one or two largest units, each with its letter in small type: 1 day 5 hours 30
  // minutes gives 1D 5H, 65 minutes give 1H 05M, and 59 seconds give 59S. Zero and negative spans
  // give 0S, so a countdown that has run out does not show a minus sign. The clamps keep the
  // numbers short enough for the buffer.
  const int days = std::clamp(span.Days(), 0, 31);
  const int hours = std::clamp(span.Hours(), 0, 24);
  const int minutes = std::clamp(span.Minutes(), 0, 60);
  const int seconds = std::clamp(span.Seconds(), 0, 60);
  char text[96];
  if (span >= TimeSpan::FromDays(1))
    std::snprintf(text, sizeof text, "%d<size=60%%>D</size> %d<size=60%%>H</size>", days, hours);
  else if (span >= TimeSpan::FromHours(1))
    std::snprintf(text, sizeof text, "%d<size=60%%>H</size> %02d<size=60%%>M</size>", hours,
                  minutes);
  else if (span >= TimeSpan::FromMinutes(1))
    std::snprintf(text, sizeof text, "%d<size=60%%>M</size>", minutes);
  else if (span > TimeSpan())
    std::snprintf(text, sizeof text, "%d<size=60%%>S</size>", seconds);
  else
    return "0<size=60%>S</size>";
  return text;
}

void MonthlyRewardsPopup::Start() {
  // Neither claiming nor waiting is offered until the backend's answer has settled which applies.
  Shown(ClaimButton, false);
  Shown(ClaimFinger, false);
  Shown(ClaimWaitButton, false);
  refresh();
}

void MonthlyRewardsPopup::Close() {
  // A popup opened through the stack must be closed through it; one that stands alone is destroyed
  // directly.
  if (PopupsManager* stack = PopupsManager::Existing())
    stack->ClosePopup(gameObject());
  else
    engine::Destroy(gameObject());
}

void MonthlyRewardsPopup::refresh() {
  // Stays set until LayOut has finished or the fetch has failed, and meanwhile holds back Update
  // and ClaimReward.
  refreshing = true;
  engine::Ref<MonthlyRewardsPopup> self(this);
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kGetScript, FormFields{}, [self](const std::optional<Json>& reply) {
        // The player may close the popup before the reply arrives; nothing is left to fill then.
        if (!self) return;
        const Json* data = reply && reply->is_object() ? JsonReader::Find(*reply, "data") : nullptr;
        if (!Usable(reply) || !data || !data->is_object()) {
          engine::Debug::LogWarning(std::string(kFetchFailedLog) + Excerpt(reply));
          TellFailure(reply);
          self->refreshing = false;
          self->Close();
          return;
        }
        // LayOut takes the data by value, because it runs on over many frames, after this
        // callback's reply is gone.
        self->layout_ = self->StartCoroutine(self->LayOut(*data));
      });
}

void MonthlyRewardsPopup::ShowClaimable(bool claimable) {
  CanClaim = claimable;
  Shown(ClaimButton, claimable);
  Shown(ClaimFinger, claimable);
  Shown(ClaimWaitButton, !claimable);
}

engine::Routine MonthlyRewardsPopup::LayOut(Json data) {
  // Clamped before narrowing, so a negative or oversized count cannot become a wrong tile index.
  UserClaims =
      static_cast<int32_t>(std::clamp<int64_t>(JsonReader::Long(data, "claims"), 0, kMaxClaims));
  const DateTime userDate = FromUnix(JsonReader::Long(data, "user_date"));
  if (MonthText) MonthText->text = JsonReader::String(data, "month_name");

  bool claimable = UserClaims < kMaxClaims;
  // Both dates come from the reply and are compared by day, not by elapsed hours: a claim at 23:50
  // on the 4th allows another at 00:10 on the 5th. A missing or null last date means nothing was
  // claimed yet, so the claim stays open.
  const Json* last = JsonReader::Find(data, "last_date_claimed");
  if (last && !last->is_null()) {
    const DateTime lastDate = FromUnix(JsonReader::ToLong(*last).value_or(0)).Date();
    claimable = claimable && lastDate < userDate.Date();
  }
  ShowClaimable(claimable);

  const DateTime now = DateTime::Now();
  // The countdown runs on the device's clock, to the next midnight, or to the first of next month
  // once the month's claims are used up.
  Tomorrow = UserClaims >= kMaxClaims ? FirstOfNextMonth(now.Date()) : now.Date().AddDays(1);
  if (ClaimWaitText) ClaimWaitText->text = FormatTimeSpan(Tomorrow - now);
  if (!claimable) HideMonthlyButton(/*badgeOff=*/false);

  co_await engine::NextFrame{};
  TodayReward = nullptr;
  TomorrowReward = nullptr;
  // Hidden first, so that tiles beyond the end of a shorter list do not keep a reward from the
  // layout before.
  for (const engine::Ref<MonthlyRewardScript>& tile : Rewards)
    if (tile) tile->gameObject()->SetActive(false);
  const Json* rewards = JsonReader::Array(data, "rewards");
  // The shorter of the two lists sets the limit: surplus rewards are ignored and surplus tiles
  // stay hidden.
  const std::size_t count = rewards ? std::min(rewards->size(), Rewards.size()) : 0;
  for (std::size_t i = 0; i < count; ++i) {
    engine::Ref<MonthlyRewardScript> tile = Rewards[i];
    if (!tile) continue;
    const Json& reward = (*rewards)[i];
    // An entry that is not an object is replaced by an empty one, so the tile keeps its place and
    // the later days do not shift.
    tile->SetReward(reward.is_object() ? reward : Json::object(), static_cast<int>(i), UserClaims,
                    claimable);
    // The tile whose index equals the claim count is the next to be claimed. If today's claim is
    // already used it is tomorrow's tile, so it gets the caption.
    if (static_cast<int>(i) == UserClaims) {
      TodayReward = tile;
      if (!claimable) tile->ShowTomorrow(true);
    }
    if (static_cast<int>(i) == UserClaims + 1) TomorrowReward = tile;
    tile->gameObject()->SetActive(true);
    co_await Yielders::Get(kTileSeconds);
  }
  // Both groups are built hidden, so on the first load the grid and the claim area appear once the
  // tiles are filled.
  Shown(ClaimContent, true);
  Shown(Content, true);
  co_await engine::NextFrame{};
  refreshing = false;
}

void MonthlyRewardsPopup::Update() {
  if (refreshing || engine::Time::frameCount() % kCountdownFrames != 0) return;
  const DateTime now = DateTime::Now();
  // A new day needs fresh data from the backend. During a claim the fetch waits, as the claim's
  // reply still has to update the count and tiles; a later check tries again.
  if (now >= Tomorrow) {
    if (!claiming) refresh();
    return;
  }
  if (ClaimWaitText) ClaimWaitText->text = FormatTimeSpan(Tomorrow - now);
}

void MonthlyRewardsPopup::ClaimReward() {
  if (!CanClaim || claiming || refreshing) return;
  claiming = true;
  CityHUDElement* hudButton = MonthlyButton();
  // Read before the button is hidden below, so that a failed claim brings it back only if it was
  // visible.
  const bool hudWasShown = hudButton && hudButton->IsVisible;
  HideMonthlyButton(/*badgeOff=*/true);
  // Closes the claim before the request goes out: CanClaim turns false and the wait button
  // replaces the claim button, so a second tap has no effect.
  ShowClaimable(false);
  if (ClaimSound) {
    ClaimSound->set_volume(1);
    ClaimSound->Play();
  }
  // The reward is presented once the backend has paid it; a refusal or no
  // reply leaves the tile and the count as they were.
  const int64_t claimsBefore = UserClaims;
  engine::Ref<MonthlyRewardsPopup> self(this);
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kClaimScript, FormFields{},
      // A refusal or a payment is an answer; anything less is asked again.
      [](const Json& reply) { return Refused(reply) || Paid(reply); },
      [self, claimsBefore, hudWasShown](const std::optional<Json>& reply, bool /*answered*/) {
        if (!self) return;
        self->claiming = false;
        if (!Paid(reply)) {
          self->ClaimRefused(reply, hudWasShown);
          return;
        }
        self->Claimed(claimsBefore);
      });
}

// Moves the state on by one day without fetching again. With 4 claims before, tile 4 is ticked,
// UserClaims becomes 5, tile 5 is next in line and tile 6, if there is one, follows it.
void MonthlyRewardsPopup::Claimed(int64_t claimsBefore) {
  if (TodayReward) {
    if (TomorrowReward) {
      const engine::Color color = TomorrowReward->Golden ? TomorrowReward->GoldenBorderColor
                                                         : TomorrowReward->ActiveBorderColor;
      TodayReward->Claimed(TomorrowReward->transform()->position(), color);
      TomorrowReward->ShowTomorrow(false);
    } else {
      TodayReward->Claimed();
    }
  }
  UserClaims = static_cast<int32_t>(claimsBefore + 1);
  TodayReward = TomorrowReward;
  // The bound is checked before indexing; near the end of the list there is no following tile and
  // the reference becomes null.
  TomorrowReward = UserClaims + 1 < static_cast<int>(Rewards.size())
                       ? Rewards[static_cast<std::size_t>(UserClaims) + 1]
                       : nullptr;

  const DateTime now = DateTime::Now();
  const std::string dailyKey = CityController::kDailyRewardPush;
  const std::string threeDaysKey = CityController::kDailyReward3DaysPush;
  const auto message = [](const std::string& key) {
    return CityController::kAlarmSign + TrekvaleManager::GetTranslatedTerm("Push/" + key);
  };
  // The month's last claim leaves nothing for tomorrow, so one reminder is set for the first of
  // next month. Otherwise reminders follow after one and three days. They keep the time of day of
  // the claim while the countdown aims at midnight: a claim at 18:20 is recalled at 18:20 the next
  // day, though the wait ends at 00:00.
  if (claimsBefore == kMaxClaims - 1) {
    TrekvaleManager::SchedulePush(dailyKey, message(dailyKey), FirstOfNextMonth(now));
    Tomorrow = FirstOfNextMonth(now.Date());
  } else {
    TrekvaleManager::SchedulePush(dailyKey, message(dailyKey), now.AddDays(1));
    TrekvaleManager::SchedulePush(threeDaysKey, message(threeDaysKey), now.AddDays(3));
    Tomorrow = now.Date().AddDays(1);
  }
  if (ClaimWaitText) ClaimWaitText->text = FormatTimeSpan(Tomorrow - now);
}

// Undoes what ClaimReward did in advance: the claim button returns, and the HUD button with its
// badge if it was visible before. With no reply the tiles stay as they are and the player can tap
// again; any reply leads to a new fetch, which settles whether the claim is still open.
void MonthlyRewardsPopup::ClaimRefused(const std::optional<Json>& reply, bool hudWasShown) {
  engine::Debug::LogWarning(std::string(kClaimFailedLog) + Excerpt(reply));
  TellFailure(reply);
  ShowClaimable(true);
  if (CityHUDElement* button = MonthlyButton(); button && hudWasShown) {
    button->Blocked = false;
    button->Show(/*immediate=*/true);
    if (auto* look = button->gameObject()->GetComponent<ButtonTemplate>())
      look->EnableExclamation(true);
  }
  // A refusal is the backend's word on this month: lay it out again.
  if (reply) refresh();
}

void MonthlyRewardsPopup::ShowMonthlyRewardHelp() {
  if (!HelpButton) return;
  const Vector3 at = HelpButton->position() + kHelpShift;
  TooltipInfoScript::Show(this, TrekvaleManager::GetTranslatedTerm(kHelpTerm), at, at.y > 0,
                          kHelpScale, kHelpScale, kHelpArrow);
}

void MonthlyRewardsPopup::BuildScene() {
  GameObject* root = GameObject::Create(kSceneName);
  root->AddComponent<Popup>();
  auto* popup = root->AddComponent<MonthlyRewardsPopup>();
  engine::Transform* t = root->transform();
  GameObject* backdrop = scene::Child("Backdrop", t, {0, 0, 1});
  backdrop->AddComponent<engine::BoxCollider2D>()->size = {6.5f, 8};
  popup->MonthText = scene::Label("MonthText", t, {0, 3.2f, 0});

  GameObject* content = scene::Child("Content", t, {-2.5f, 2, -0.01f});
  for (int i = 0; i < kTiles; ++i) {
    // Tiles fill row by row from the top left: index 8 falls in row 1, column 2, and so lies at x
    // 2, y -1 within the content group.
    const int row = i / kColumns;
    const int column = i % kColumns;
    popup->Rewards.emplace_back(MonthlyRewardScript::Build(
        content->transform(), i,
        {static_cast<float>(column) * kTileStep, -static_cast<float>(row) * kTileStep, 0}));
  }
  content->SetActive(false);
  popup->Content = content;

  GameObject* claim = scene::Child("ClaimContent", t, {0, -2.6f, -0.01f});
  engine::Ref<MonthlyRewardsPopup> self(popup);
  // Buttons made here are children of the claim group, so they stay hidden until LayOut shows it,
  // and their positions are relative to it. The handlers hold references they can test, since a
  // click may outlive the popup.
  const auto button = [&](const char* name, Vector3 at, std::function<void()> onClick) {
    GameObject* b = scene::Button(name, claim->transform(), at, {1.6f, 0.5f});
    scene::Sprite(b, name);
    b->AddComponent<OnClickEvent>()->Receiver.push_back(std::move(onClick));
    return b;
  };
  popup->ClaimButton = button("ClaimButton", {0, 0, 0}, [self] {
    if (self) self->ClaimReward();
  });
  scene::Label("ClaimText", popup->ClaimButton->transform())->text =
      TrekvaleManager::GetTranslatedTerm("Daily rewards/DAILY_REWARDS_CLAIM");
  popup->ClaimFinger =
      scene::Picture("ClaimFinger", claim->transform(), {0.9f, -0.3f, -0.01f})->gameObject();
  // Takes the claim button's place but has no click handler; ShowClaimable shows one of the two.
  popup->ClaimWaitButton = scene::Picture("ClaimWaitButton", claim->transform())->gameObject();
  popup->ClaimWaitText = scene::Label("ClaimWaitText", popup->ClaimWaitButton->transform());
  claim->SetActive(false);
  popup->ClaimContent = claim;
  popup->ClaimSound = scene::Sound("NewClaimSound", t, "MonthlyClaim", 1);

  // Belongs to the claim group as well, which is why its y is 5.8: with the group at -2.6 it ends
  // up at 3.2, level with the month's name.
  popup->HelpButton = button("HelpButton", {-2.6f, 5.8f, 0}, [self] {
                        if (self) self->ShowMonthlyRewardHelp();
                      })->transform();
  engine::Ref<GameObject> me(root);
  // Attached to the root and not to the claim group, so the popup can be closed while the rewards
  // are still loading.
  GameObject* close = scene::Button("CloseButton", t, {2.8f, 3.6f, -0.01f}, {0.6f, 0.6f});
  scene::Sprite(close, "CloseButton");
  close->AddComponent<OnClickEvent>()->Receiver.push_back([me] {
    if (!me) return;
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(me.get());
  });
}

}  // namespace game
