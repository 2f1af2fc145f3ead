/*
 * Runs the city diploma popup from its data request to a started run or a claimed chest. Start
 * posts the city and any streak passed in; InfoReplied checks the reply, and ShowLevels copies it
 * into the per-level fields that later taps read. StartGame pays for a run and hands over to the
 * quiz, while OpenChest claims a completed level's rewards and has its diploma flipped. LevelOf
 * maps a level number to its fields, and the lists filled by BuildTemplate hold level n at index n
 * - 1. Request callbacks hold a Ref and test it, since the popup may be gone when they run.
 */
#include "game/quiz/diploma/CityDiplomaPopup.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/Tween.h"
#include "game/common/AlphaScript.h"
#include "game/common/OrvexTween.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/WholeNumber.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyReasons.h"
#include "game/jobs/PostJobDiploma.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/WwwManager.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/diploma/CityDiplomaCompletedAnimation.h"
#include "game/quiz/diploma/CityDiplomaPlayButton.h"
#include "game/quiz/diploma/DiplomaNodes.h"
#include "game/ui/FastCurrencyReceived.h"
#include "game/ui/FullScreenClaimController.h"
#include "game/ui/FullScreenClaimer.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TextInfoScript.h"
#include "game/ui/TooltipInfoScript.h"

namespace game {
namespace {

using diploma_nodes::Bar;
using diploma_nodes::Sprite;
using scene::Art;
using scene::Child;
using scene::Label;

// The first three names go with the info request that Start sends; kLevelField names the level in
// the claim that OpenChest sends.
constexpr const char* kLocationField = "l";
constexpr const char* kStreakField = "s";
constexpr const char* kNumberField = "sn";
constexpr const char* kLevelField = "n";
constexpr const char* kRewardItem = "ITEM";
constexpr const char* kRewardCoins = "COINS";
constexpr const char* kRewardTickets = "TICKETS";
constexpr float kHelpOffsetX = -2;
constexpr float kHelpOffsetY = -0.12f;
constexpr float kHelpScale = 1.5f;
constexpr float kHelpArrow = 2;
constexpr float kBarHeight = 0.35f;

// Maps channels of 0 to 255 onto 0 to 1: an alpha of 187 becomes 187 / 255, about 0.73. The
// division is done in floats, as in ints every value below 255 would give 0.
engine::Color Rgba(int r, int g, int b, int a) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
          static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}

const engine::Color kClaimBackground = Rgba(43, 133, 188, 255);
const engine::Color kClaimGlow = Rgba(68, 211, 214, 187);
const engine::Color kClaimShine = Rgba(206, 255, 253, 255);

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// A value of the diploma block read through its text, as numbers come as
// JSON numbers or as strings: its whole number, else 0.
int WholeOf(const Json& block, const std::string& key) {
  const Json* v = JsonReader::Find(block, key);
  const auto text = v ? JsonReader::ToString(*v) : std::nullopt;
  // Parsing in 64 bits and clamping afterwards holds a number too large for int at the limit
  // instead of wrapping it: 3000000000 becomes 2147483647. A missing key and text that is not a
  // whole number both give 0.
  const auto n = text ? ParseWhole<int64_t>(*text) : std::nullopt;
  return static_cast<int>(std::clamp<int64_t>(n.value_or(0), INT32_MIN, INT32_MAX));
}

// A flag of the diploma block: set only when its text is the whole number 1.
bool FlagOf(const Json& block, const std::string& key) { return WholeOf(block, key) == 1; }

// An index outside the list gives null, so callers need just a null test. Levels count from 1 and
// lists from 0, hence the n - 1 at the calls; level 0 becomes -1 and is caught here.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

// A t of 0 gives a and 1 gives b; t is not clamped, so a value past 1 would go beyond b.
engine::Vector3 Lerp(const engine::Vector3& a, const engine::Vector3& b, float t) {
  return a + (b - a) * t;
}

}  // namespace

// Gathers pointers to one level's fields, so that loops can treat the levels alike and writes
// through them change the popup itself. The order of each list must match the members of Level.
// Loops over 1 to kLevels dereference the result untested, so kLevels may not go beyond the cases
// here.
std::optional<CityDiplomaPopup::Level> CityDiplomaPopup::LevelOf(int n) {
  switch (n) {
    case 1:
      return Level{&Requirement1,
                   &Streak1,
                   &Tickets1,
                   &Completed1,
                   &Claimed1,
                   &Progress1Container,
                   &Progress1,
                   &Progress1Completed,
                   &Progress1CompletedButton,
                   &Progress1Text,
                   &ChestContainer1};
    case 2:
      return Level{&Requirement2,
                   &Streak2,
                   &Tickets2,
                   &Completed2,
                   &Claimed2,
                   &Progress2Container,
                   &Progress2,
                   &Progress2Completed,
                   &Progress2CompletedButton,
                   &Progress2Text,
                   &ChestContainer2};
    case 3:
      return Level{&Requirement3,
                   &Streak3,
                   &Tickets3,
                   &Completed3,
                   &Claimed3,
                   &Progress3Container,
                   &Progress3,
                   &Progress3Completed,
                   &Progress3CompletedButton,
                   &Progress3Text,
                   &ChestContainer3};
    default:
      return std::nullopt;
  }
}

void CityDiplomaPopup::Start() {
  LocationId = kDefaultLocationId;
  if (Player::Data().currentCityId > 0) LocationId = Player::Data().currentCityId;

  // With -1 LevelOf finds no level, so ShowLevels starts no celebration when no streak was passed
  // in. A level text that cannot be parsed gives 0, with the same result.
  triedLevel_ = -1;
  FormFields fields{{kLocationField, std::to_string(LocationId)}};
  const Bundle bundle = ParameterPassing::GetParameterBundle().value_or(Bundle{});
  if (const auto streak = bundle.find(kStreakParameter); streak != bundle.end()) {
    const auto number = bundle.find(kNumberParameter);
    const std::string level = number != bundle.end() ? number->second : "";
    fields.Set(kStreakField, streak->second);
    fields.Set(kNumberField, level);
    triedLevel_ = static_cast<int>(ParseWhole<int32_t>(level).value_or(0));
  }
  // Cleared once their values are in the request, so that a later opening does not send the same
  // streak again.
  ParameterPassing::ClearParameter(kStreakParameter);
  ParameterPassing::ClearParameter(kNumberParameter);

  engine::Ref<CityDiplomaPopup> self(this);
  WwwManager::DoPost(WwwManager::API_URL() + kInfoScript, fields,
                     [self](const std::optional<std::string>& reply) {
                       if (self) self->InfoReplied(reply);
                     });
}

// The flag allows a second call without a second Destroy, and it makes InfoReplied drop a reply
// that comes in after a started run has closed the popup.
void CityDiplomaPopup::DestroySelf() {
  if (destroyed_) return;
  destroyed_ = true;
  engine::Destroy(gameObject());
}

// The popup closes when the reply is absent or cannot be parsed, when it lacks success, and when
// its data holds no diploma object. A successful reply with no data at all leaves the popup open
// as it was built.
void CityDiplomaPopup::InfoReplied(const std::optional<std::string>& reply) {
  if (destroyed_) return;
  const auto root = reply ? JsonReader::ParseObject(*reply) : std::nullopt;
  if (!root) {
    engine::Debug::LogError(kNoInfoLog);
    DestroySelf();
    return;
  }
  if (!JsonReader::Bool(*root, "success")) {
    engine::Debug::LogError(kNoSuccessLog);
    DestroySelf();
    return;
  }
  const Json* data = JsonReader::Find(*root, "data");
  if (!data) {
    // The layout stays as it is, but the reply's fault is on record.
    engine::Debug::LogWarning(
        "The city diploma reply holds no diploma block (no data); nothing to show");
    return;
  }
  const Json* diploma = data->is_object() ? JsonReader::Object(*data, "diploma") : nullptr;
  if (!diploma || !diploma->is_object()) {
    // An empty diploma would say nothing of what failed.
    WwwManager::ReportUnusableReply(kInfoScript, "no diploma block in the reply");
    DestroySelf();
    return;
  }
  ShowLevels(*diploma);
}

// Slides a container down to where it stands now. Its present place is read as the target, so it
// must be at rest when this is called.
void CityDiplomaPopup::DropIn(engine::GameObject* container) {
  if (!container) return;
  engine::Ref<engine::GameObject> target(container);
  const engine::Vector3 place = container->transform()->localPosition();
  const engine::Vector3 above = place + engine::Vector3{0, kDropHeight, 0};
  container->transform()->set_localPosition(above);
  OrvexTween::Value(0, 1, kDropSeconds, OrvexTweenEase::EaseOut, [target, place, above](float v) {
    if (target) target->transform()->set_localPosition(Lerp(above, place, v));
  });
  // Turned on after the move upwards, so that it does not flash at its final place first.
  container->SetActive(true);
}

// Fills the popup in three passes over the levels. The first stores the numbers and claimed flags,
// the second uses those flags to flip a diploma or drop in its progress, and the third sets the
// buttons. The third reads the completed flag of the level before, so it has to run upwards.
void CityDiplomaPopup::ShowLevels(const Json& diploma) {
  if (CityName) CityName->text = JsonReader::String(diploma, "name");
  const std::string streakText = TrekvaleManager::GetTranslatedTerm(kStreakTextTerm);
  for (int i = 1; i <= kLevels; ++i) {
    const std::string n = std::to_string(i);
    Level level = *LevelOf(i);
    const int price = WholeOf(diploma, "city_diploma_price_" + n);
    if (CityDiplomaPlayButton* button = At(Buttons, i - 1)) button->SetTickets(price);
    *level.requirement = WholeOf(diploma, "requirement_" + n);
    *level.streak = WholeOf(diploma, "max_streak_" + n);
    *level.tickets = price;
    // A requirement of 0 has no share to fill: the bar stays empty.
    const float fill =
        *level.requirement > 0
            ? std::clamp(static_cast<float>(*level.streak) / static_cast<float>(*level.requirement),
                         0.0f, 1.0f)
            : 0.0f;
    // The width follows the share of the requirement: a best streak of 7 against 10 gives 0.7 of
    // kFullBarWidth, and 12 against 10 is held at the full width. The height stays as built.
    if (auto& bar = *level.bar) bar->size = {kFullBarWidth * fill, bar->size.y};
    if (auto& text = *level.text) {
      // The shared text is copied, since filling its marks would leave none for the next level.
      // The streak shown is capped at the requirement, so 12 against 10 turns "[0]/[1]" into
      // "10/10".
      std::string shown = streakText;
      if (const auto p = shown.find("[0]"); p != std::string::npos)
        shown.replace(p, 3, std::to_string(std::min(*level.streak, *level.requirement)));
      if (const auto p = shown.find("[1]"); p != std::string::npos)
        shown.replace(p, 3, std::to_string(*level.requirement));
      text->text = shown;
    }
    *level.claimed = FlagOf(diploma, "claimed_" + n);
  }

  for (int i = 1; i <= kLevels; ++i) {
    Level level = *LevelOf(i);
    if (*level.claimed) {
      // A claimed level has no chest left to open, and its progress container stays hidden.
      SetActive(*level.chest, false);
      FlipDiploma(i);
    } else {
      DropIn(level.container->get());
    }
  }

  for (int i = 1; i <= kLevels; ++i) {
    Level level = *LevelOf(i);
    const std::string key = "completed_" + std::to_string(i);
    const bool present = JsonReader::Has(diploma, key);
    if (present) *level.completed = FlagOf(diploma, key);
    const bool previousDone = i == 1 || *LevelOf(i - 1)->completed;
    CityDiplomaPlayButton* button = At(Buttons, i - 1);
    bool animateChest = true;
    // With completed flags of 1, 0 and 0, level 1 gets the tick, level 2 can be played and level 3
    // is locked. Level 1 has no level before it and stays playable even when its key is missing,
    // while levels 2 and 3 without their keys are locked.
    if (present && *level.completed) {
      if (button) button->Completed();
    } else if ((present && previousDone) || i == 1) {
      if (button) button->Activate();
    } else {
      if (button) button->Deactivate();
      animateChest = false;
    }
    // Chests of completed and playable levels move, those of locked levels stay still; the
    // animators are built switched off.
    if (animateChest && *level.chest)
      if (auto* animator = (*level.chest)->GetComponent<engine::Animator>())
        animator->set_enabled(true);
  }

  const std::string url = JsonReader::String(diploma, "city_diploma_image_url");
  if (Image && !url.empty()) Image->LoadImage(url, {}, 1);

  // Having played the level is not enough: the celebration also needs its completed flag to be
  // set.
  if (auto tried = LevelOf(triedLevel_); tried && *tried->completed && CompletedAnimation)
    CompletedAnimation->Show(triedLevel_);
  StartCoroutine(RevealButtons());
}

// Shows the play buttons one after another, then the finger and markers of each level that can be
// claimed. The flags are read after the waits, so a chest opened meanwhile counts as claimed.
// OpenChest starts this again, which just sets the shown containers active once more.
engine::Routine CityDiplomaPopup::RevealButtons() {
  co_await Yielders::Get(kRevealDelay);
  for (size_t i = 0; i < ButtonContainers.size(); ++i) {
    SetActive(ButtonContainers[i], true);
    co_await Yielders::Get(kRevealStep);
  }
  for (int i = 1; i <= kLevels; ++i) {
    Level level = *LevelOf(i);
    if (!*level.completed || *level.claimed) continue;
    if (engine::GameObject* finger = At(ClaimFingers, i - 1)) finger->SetActive(true);
    SetActive(*level.completedMarker, true);
    SetActive(*level.completedButton, true);
  }
}

// The started flag is set on entry and cleared when the tickets are too few or the payment fails,
// so the player can try again. While a payment is pending, a second tap does nothing and cannot
// pay twice.
void CityDiplomaPopup::StartGame(int number) {
  if (started) return;
  started = true;
  RunStart run;
  run.number = number;
  // Numbers other than 1 and 2 read level 3's values here, so callers must pass 1 to 3.
  run.price = number == 1 ? Tickets1 : (number == 2 ? Tickets2 : Tickets3);
  run.requirement = number == 1 ? Requirement1 : (number == 2 ? Requirement2 : Requirement3);
  const CityDiplomaPlayButton* button = At(Buttons, number - 1);
  // The position is taken now, as the button may no longer exist when Begin runs.
  run.from = button ? button->transform()->position() : transform()->position();
  const int64_t tickets = CurrencyManager::Tickets();
  // With a price of 5 and 3 tickets in hand, the shortage passed on is 2.
  if (tickets < run.price) {
    CurrencyManager::ShowInsufficientTicketsPopUp(run.price - tickets);
    started = false;
    return;
  }
  // A free level has nothing to spend: the run starts at once.
  if (run.price <= 0) {
    // A price below 0 counts as free too: passed on, -5 would become +5 in the AddTickets call
    // below. At 0, Begin logs no spending.
    run.price = 0;
    Begin(run);
    DestroySelf();
    return;
  }
  engine::Ref<CityDiplomaPopup> self(this);
  CurrencyManager::AddTickets(-run.price, true, [self, run](bool ok) {
    if (!ok) {
      if (self) self->started = false;
      return;
    }
    // Paid for, the run starts even when the popup was closed meanwhile.
    Begin(run);
    if (self) self->DestroySelf();
  });
}

// Uses none of the popup's own fields, because the payment callback may call it once the popup is
// gone. Whatever a run needs has to travel in RunStart.
void CityDiplomaPopup::Begin(const RunStart& run) {
  if (run.price > 0) CurrencyManager::LogTicketsSpent(run.price, CurrencyReasons::CityDiploma);
  // Energy is taken here, after the tickets are settled, so a refused payment costs none.
  CurrencyManager::AddEnergy(-kRunEnergy);
  FastCurrencyReceived::Init(FastCurrencyReceivedType::EnergyDecrease, kRunEnergy, run.from,
                             nullptr, kEnergyFlyTimeScale);
  if (QuestionController* quiz = QuestionController::Instance())
    quiz->ShowCityDiploma(run.requirement, run.number);
}

// Handles a tap on a chest or on the marker over it. An unknown level gets the tooltip at a fixed
// place and an uncompleted one gets it above its chest; a claimed level does nothing, and a
// completed one is claimed.
void CityDiplomaPopup::OpenChest(int n) {
  if (claiming) return;
  const std::string tooltip = TrekvaleManager::GetTranslatedTerm(kOpenChestTerm);
  auto level = LevelOf(n);
  if (!level) {
    TextInfoScript::Show(tooltip, {0, kTooltipRise, 0});
    return;
  }
  SetActive(*level->completedMarker, false);
  SetActive(*level->completedButton, false);
  if (!*level->completed) {
    const engine::Vector3 at =
        *level->chest ? (*level->chest)->transform()->position() : transform()->position();
    TextInfoScript::Show(tooltip, at + engine::Vector3{0, kTooltipRise, 0});
    return;
  }
  // The flag is tested here and set below before the request goes out, so a second tap during the
  // wait sends no second claim.
  if (*level->claimed) return;
  if (engine::GameObject* finger = At(ClaimFingers, n - 1)) finger->SetActive(false);
  *level->claimed = true;

  engine::Ref<CityDiplomaPopup> self(this);
  // The overlay comes up before the reply and gets its rewards in ClaimReplied. LevelOf has
  // refused other numbers by now, so n is 1 to 3 and the index 0 to 2.
  engine::Ref<FullScreenClaimController> overlay(FullScreenClaimController::Show(
      kChestTemplates[n - 1], {1, 1, 1}, kClaimBackground, kClaimGlow, kClaimShine, [self, n] {
        if (self) self->StartCoroutine(self->FlipLater(n));
      }));
  // The claim grants: a reply it cannot use is asked again with the same
  // request id, and given up on, it is told and the totals are the
  // backend's own.
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kClaimScript, FormFields{{kLevelField, std::to_string(n)}},
      [self, overlay](const Json& reply) {
        // The result depends on the reply alone: with the popup gone, a valid grant still counts
        // as handled and is not asked for again.
        if (!Granted(reply)) return false;
        if (self) self->ClaimReplied(overlay, reply);
        return true;
      },
      [overlay](const std::optional<Json>& reply, bool usable) {
        if (usable) return;
        // Just a reply that did arrive is reported as unusable; when none came there is nothing to
        // report on.
        if (reply) WwwManager::ReportUnusableReply(kClaimScript, "no rewards in the reply");
        CurrencyManager::Refresh(true);
        // The level stays claimed here; its diploma shows at the next opening.
        engine::Debug::LogWarning(kClaimRefusedLog);
        // No rewards will come for this overlay, so it is removed.
        if (overlay) engine::Destroy(overlay->gameObject());
      });
  SetActive(*level->chest, false);
  // This level is already marked as claimed, so the pass skips it and brings up the markers of
  // other levels still to be claimed.
  StartCoroutine(RevealButtons());
}

// Accepts a reply when success is set, code is 0 and data is an array of objects. A missing code
// reads as -1 and is refused. An empty array passes, since all_of holds for no entries, and leads
// to a claim with no rewards.
bool CityDiplomaPopup::Granted(const Json& reply) {
  const Json* data = JsonReader::Array(reply, "data");
  return JsonReader::Bool(reply, "success") && JsonReader::Int(reply, "code", -1) == 0 && data &&
         data->is_array() && std::all_of(data->begin(), data->end(), [](const Json& entry) {
           return entry.is_object();
         });
}

// Expects a reply that Granted has accepted, as the array is dereferenced without a test. Each
// entry becomes one reward for the overlay: an ITEM carries a name and a picture, other types an
// amount.
void CityDiplomaPopup::ClaimReplied(const engine::Ref<FullScreenClaimController>& overlay,
                                    const Json& reply) {
  std::vector<FullScreenClaimItem> rewards;
  for (const Json& entry : *JsonReader::Array(reply, "data")) {
    if (!entry.is_object()) continue;
    FullScreenClaimItem item;
    item.Type = JsonReader::String(entry, "type");
    if (item.Type == kRewardItem) {
      item.Name = JsonReader::String(entry, "name");
      item.ImageUrl = JsonReader::String(entry, "image_url");
      item.Amount = 0;
    } else {
      item.Amount = JsonReader::Int(entry, "amount");
      if (item.Type == kRewardTickets)
        CurrencyManager::LogTicketsReceived(item.Amount, CurrencyReasons::CityDiploma);
      else if (item.Type == kRewardCoins)
        CurrencyManager::LogCoinsReceived(item.Amount, CurrencyReasons::CityDiploma);
    }
    rewards.push_back(std::move(item));
  }
  // Logging is done by now, so the tickets and coins received are on record even when the overlay
  // is gone.
  if (!overlay) return;
  overlay->SetRewardObjects(std::move(rewards));
  overlay->Activate();
}

engine::Routine CityDiplomaPopup::FlipLater(int n) {
  co_await Yielders::Get(kFlipAfterClaim);
  FlipDiploma(n);
}

// Turns level n's diploma by narrowing its mask and cover to nothing and widening them again, with
// the content hidden in between. It serves levels found claimed at opening as well as fresh
// claims. Parts that are missing are skipped inside the lambdas.
void CityDiplomaPopup::FlipDiploma(int n) {
  engine::SpriteMask* mask = At(DiplomaMask, n - 1);
  engine::GameObject* hidden = At(DiplomaHidden, n - 1);
  engine::GameObject* content = At(DiplomaHiddenContent, n - 1);
  engine::Ref<engine::GameObject> maskObject(mask ? mask->gameObject() : nullptr);
  engine::Ref<engine::GameObject> cover(hidden);
  engine::Ref<engine::GameObject> inside(content);
  // One function serves both halves, as v runs from 0 to 1 and then back: at 0.25 the x scale is
  // 0.75, at 1 it is 0. The Refs are captured by value because the tweens outlive this call.
  auto turn = [maskObject, cover](float v) {
    const engine::Vector3 scale = Lerp({1, 1, 1}, {0, 1, 1}, v);
    if (maskObject) maskObject->transform()->set_localScale(scale);
    if (cover) cover->transform()->set_localScale(scale);
  };
  auto hideInside = [inside] {
    if (inside) inside->SetActive(false);
  };
  engine::Tweens::Value(0, 1, kFlipSeconds, turn)
      .SetEase(engine::Ease::InSine)
      .OnComplete([turn, hideInside] {
        // The width is 0 at this point, so the content vanishes without a visible jump.
        hideInside();
        engine::Tweens::Value(1, 0, kFlipSeconds, turn)
            .SetEase(engine::Ease::InSine)
            .OnComplete(hideInside);
      });
}

void CityDiplomaPopup::ShowHelp() {
  const engine::Vector3 icon = HelpButton ? HelpButton->transform()->position() : engine::Vector3{};
  const engine::Vector3 at{icon.x + kHelpOffsetX, icon.y + kHelpOffsetY, icon.z};
  // The sign of y is judged after the offset: an icon at (1, 0.1) puts the tooltip at (-1, -0.02),
  // and the flag is false.
  TooltipInfoScript::Show(this, TrekvaleManager::GetTranslatedTerm(kHelpTerm), at, at.y > 0,
                          kHelpScale, kHelpScale, kHelpArrow);
}

// Without a popup manager the tap has no effect.
void CityDiplomaPopup::OpenToplist() {
  if (PopupsManager* stack = PopupsManager::Instance())
    stack->ShowPopup(kToplistPopup, true, false, false, false, true);
}

void CityDiplomaPopup::OpenProgress() {
  if (PopupsManager* stack = PopupsManager::Instance())
    stack->ShowPopup(kProgressPopup, true, false, false, false, true);
}

// ---- template ----------------------------------------------------------------

namespace {

// One x per level, read with i - 1; a further level would need an entry here too.
constexpr float kColumns[] = {-3.5f, 0, 3.5f};

// A tappable object: a sprite gives the collider the popup's draw order.
engine::GameObject* Tappable(const std::string& name, engine::Transform* parent, engine::Vector3 at,
                             engine::Vector2 size, std::function<void()> onTap) {
  engine::GameObject* o = Child(name, parent, at);
  o->AddComponent<engine::SpriteRenderer>();
  o->AddComponent<engine::BoxCollider2D>()->size = size;
  // The handler is moved into the object and kept there, which is why callers capture a Ref and
  // test it at each tap.
  o->AddComponent<OnClickEvent>()->Receiver.push_back(std::move(onTap));
  return o;
}

CityDiplomaCompletedAnimation* BuildCelebration(engine::Transform* parent) {
  engine::GameObject* root = Child("CityDiplomaCompletedAnimation", parent, {0, 0, -1});
  root->AddComponent<engine::SpriteRenderer>();
  // Far larger than the popup's own backdrop of 11 by 8.5, so a tap well outside the popup closes
  // the celebration too.
  root->AddComponent<engine::BoxCollider2D>()->size = {30, 30};
  auto* show = root->AddComponent<CityDiplomaCompletedAnimation>();
  engine::Ref<CityDiplomaCompletedAnimation> ref(show);
  root->AddComponent<OnClickEvent>()->Receiver.push_back([ref] {
    if (ref) ref->Close();
  });
  engine::Transform* t = root->transform();
  engine::SpriteRenderer* backdrop = Sprite("CelebrationBackground", t, {0, 0, 0.5f});
  backdrop->set_color({0, 0, 0, 0.8f});
  show->Background = backdrop->gameObject()->AddComponent<AlphaScript>();
  show->Background->alpha = 0;
  engine::GameObject* content = Child("CelebrationContent", t);
  show->Content = content;
  engine::Transform* c = content->transform();
  auto* tap = Label("TapToContinue", c, {0, -3, 0});
  tap->text = "Tap to continue";
  show->TapToContinue = tap->gameObject();
  show->DiplomaHalo = Sprite("DiplomaHalo", c, {0, 0.5f, 0.1f})->gameObject();
  show->DiplomaHalo->SetActive(false);
  // Pointers to the component's fields let the loop fill them by index. These arrays and the names
  // hold three entries each, so kLevels must not be larger.
  engine::Ref<engine::GameObject>* diplomas[] = {&show->Diploma1, &show->Diploma2, &show->Diploma3};
  engine::Ref<engine::GameObject>* captions[] = {&show->Diploma1Earned, &show->Diploma2Earned,
                                                 &show->Diploma3Earned};
  const char* names[] = {"Bronze", "Silver", "Gold"};
  for (int i = 0; i < CityDiplomaPopup::kLevels; ++i) {
    const std::string n = std::to_string(i + 1);
    engine::SpriteRenderer* d = Sprite("Diploma" + n, c, {0, 0.5f, 0});
    d->sprite = Art(std::string("Diploma") + names[i]);
    d->gameObject()->AddComponent<PostJobDiploma>();
    // The three diplomas share one place, as do the three captions, so each starts hidden; shown
    // together they would overlap.
    d->gameObject()->SetActive(false);
    *diplomas[i] = d->gameObject();
    auto* caption = Label("Diploma" + n + "Earned", c, {0, 2.6f, 0});
    caption->text = std::string(names[i]) + " diploma earned";
    caption->gameObject()->SetActive(false);
    *captions[i] = caption->gameObject();
  }
  auto* particles = Child("CelebrationParticles", c)->AddComponent<engine::ParticleSystem>();
  show->ParticleSystems.emplace_back(particles);
  root->SetActive(false);
  return show;
}

}  // namespace

// Builds the popup's objects and wires them to the component's fields. The loop adds one entry per
// level to each list in ascending order, and that order is what makes index n - 1 right in At.
// Parts that depend on the reply start hidden or in a neutral state.
engine::GameObject* CityDiplomaPopup::BuildTemplate() {
  engine::GameObject* root = engine::GameObject::Create(kTemplateName);
  // Its three columns fit the width of a portrait screen.
  root->transform()->set_localScale({0.75f, 0.75f, 1});
  root->AddComponent<Popup>();
  auto* popup = root->AddComponent<CityDiplomaPopup>();
  engine::Ref<CityDiplomaPopup> self(popup);
  engine::Transform* t = root->transform();

  engine::GameObject* backdrop = Child("DiplomaBackdrop", t, {0, 0, 1});
  backdrop->AddComponent<engine::SpriteRenderer>();
  backdrop->AddComponent<engine::BoxCollider2D>()->size = {11, 8.5f};
  popup->CityName = Label("CityName", t, {0, 3.6f, 0});
  engine::SpriteRenderer* image = Sprite("DiplomaImage", t, {0, 2.6f, 0});
  popup->Image = image->gameObject()->AddComponent<AsyncImageScript>();
  popup->Image->Image = image;
  popup->EnabledButtonSprite = Art("DiplomaButtonEnabled");
  popup->DisabledButtonSprite = Art("DiplomaButtonDisabled");

  const auto active = Art("DiplomaPlayActive");
  const auto inactive = Art("DiplomaPlayInactive");
  const char* levelPictures[] = {"DiplomaBronze", "DiplomaSilver", "DiplomaGold"};
  for (int i = 1; i <= kLevels; ++i) {
    const std::string n = std::to_string(i);
    const float x = kColumns[i - 1];
    // This points into the popup, so the assignments through it below set the component's own
    // fields, such as ChestContainer1 for i = 1.
    Level level = *popup->LevelOf(i);

    // The diploma picture under its cover.
    engine::GameObject* diploma = Child("Diploma" + n, t, {x, 1.5f, -0.05f});
    Sprite("DiplomaPicture" + n, diploma->transform())->sprite = Art(levelPictures[i - 1]);
    engine::GameObject* mask = Child("DiplomaMask" + n, diploma->transform(), {0, 0, -0.01f});
    popup->DiplomaMask.emplace_back(mask->AddComponent<engine::SpriteMask>());
    engine::SpriteRenderer* cover =
        Sprite("DiplomaHidden" + n, diploma->transform(), {0, 0, -0.02f});
    popup->DiplomaHidden.emplace_back(cover->gameObject());
    auto* question = Label("DiplomaHiddenContent" + n, cover->transform(), {0, 0, -0.01f});
    question->text = "?";
    popup->DiplomaHiddenContent.emplace_back(question->gameObject());

    // The chest, with its claim finger and its completed marker over it.
    engine::GameObject* chest =
        Tappable("ChestContainer" + n, t, {x, 0.3f, -0.1f}, {1.2f, 1}, [self, i] {
          if (self) self->OpenChest(i);
        });
    chest->AddComponent<engine::Animator>()->set_enabled(false);
    *level.chest = chest;
    engine::GameObject* finger = Sprite("ClaimFinger" + n, t, {x + 0.6f, 0, -0.3f})->gameObject();
    finger->SetActive(false);
    popup->ClaimFingers.emplace_back(finger);
    // It has the place, size and handler of the chest, so a tap has the same result whichever of
    // the two receives it.
    engine::GameObject* marker =
        Tappable("Progress" + n + "CompletedButton", t, {x, 0.3f, -0.2f}, {1.2f, 1}, [self, i] {
          if (self) self->OpenChest(i);
        });
    marker->SetActive(false);
    *level.completedButton = marker;

    // The streak: bar, text and the completed marker beside it.
    engine::GameObject* progress = Child("Progress" + n + "Container", t, {x, -0.8f, -0.1f});
    // DropIn turns it on once the reply is in; for a claimed level it stays off.
    progress->SetActive(false);
    *level.container = progress;
    *level.bar =
        Bar("Progress" + n, progress->transform(), {-kFullBarWidth / 2, 0, 0}, 0, kBarHeight);
    *level.text = Label("Progress" + n + "Text", progress->transform(), {0, 0.4f, -0.01f});
    // The bar is placed half a full width left of the middle and built with no width; this marker
    // sits the same distance to the right.
    engine::GameObject* done =
        Sprite("Progress" + n + "Completed", progress->transform(), {kFullBarWidth / 2, 0, -0.01f})
            ->gameObject();
    done->SetActive(false);
    *level.completedMarker = done;

    // The play button, revealed after the reply.
    engine::GameObject* holder = Child("ButtonContainer" + n, t, {x, -2, -0.1f});
    // RevealButtons turns the holder on after ShowLevels has set the button's state, so the
    // inactive picture given below is just a starting value.
    holder->SetActive(false);
    popup->ButtonContainers.emplace_back(holder);
    engine::GameObject* play =
        Tappable("PlayButton" + n, holder->transform(), {0, 0, 0}, {2.4f, 0.9f}, [self, i] {
          if (self) self->StartGame(i);
        });
    auto* button = play->AddComponent<CityDiplomaPlayButton>();
    button->ActiveSprite = active;
    button->InactiveSprite = inactive;
    button->ButtonSprite = Sprite("ButtonSprite", play->transform(), {0, 0, 0.01f});
    button->ButtonSprite->sprite = inactive;
    engine::GameObject* price = Child("TicketsContainer", play->transform(), {0.3f, 0, -0.01f});
    Sprite("TicketIcon", price->transform(), {-0.5f, 0, 0});
    button->TicketsContainer = price;
    button->TicketsPrice = Label("TicketsPrice", price->transform());
    engine::GameObject* tick =
        Sprite("TickContainer", play->transform(), {0.3f, 0, -0.01f})->gameObject();
    tick->SetActive(false);
    button->TickContainer = tick;
    button->DiplomaSprite = Sprite("DiplomaSprite", play->transform(), {-0.8f, 0, -0.01f});
    button->DiplomaSprite->sprite = Art(levelPictures[i - 1]);
    popup->Buttons.emplace_back(button);
  }

  engine::GameObject* help = Tappable("HelpButton", t, {-4.6f, 3.6f, -0.1f}, {0.7f, 0.7f}, [self] {
    if (self) self->ShowHelp();
  });
  popup->HelpButton = help;
  Tappable("ToplistButton", t, {-2.5f, -3.4f, -0.1f}, {2.4f, 0.8f}, [self] {
    if (self) self->OpenToplist();
  });
  Tappable("ProgressButton", t, {2.5f, -3.4f, -0.1f}, {2.4f, 0.8f}, [self] {
    if (self) self->OpenProgress();
  });
  Tappable("DiplomaCloseButton", t, {4.8f, 3.6f, -0.1f}, {0.7f, 0.7f}, [self] {
    if (!self) return;
    // Closing goes through the popup manager and not through DestroySelf, so destroyed_ is not set
    // on this path.
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(self->gameObject());
  });
  popup->CompletedAnimation = BuildCelebration(t);
  return root;
}

}  // namespace game
