/*
 * Builds the chest button in code and redraws it from the state that ChestsManager holds.
 * RefreshChest picks one of two looks: before the chest starts it runs a coroutine that rewrites
 * the remaining time, and after the start it shows the keys over the goal. When the time is up the
 * coroutine calls RefreshChest again, which then takes the other branch. A tap claims a full chest
 * or opens a tooltip.
 */
#include "game/city/ChestMenuItem.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/Canvas.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/city/ChestsManager.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/ui/CityHUD.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/TooltipInfoScript.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kSortingOrder = 10;
constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSecondsPerMinute = 60;

// Has to be the same clock that ChestsManager adds the waiting time to, or the countdown and
// Active() would disagree.
int64_t Now() { return engine::World::Current().clock().LocalUnixNow(); }

std::shared_ptr<engine::Sprite> Picture(const char* name) {
  return std::make_shared<engine::Sprite>(engine::Sprite{name, nullptr});
}

engine::UIImage* Image(const char* name, engine::Transform* parent, Vector3 at,
                       engine::Vector2 size) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform()->set_localPosition(at);
  o->AddComponent<engine::RectTransform>()->set_sizeDelta(size);
  auto* image = o->AddComponent<engine::UIImage>();
  image->sprite = Picture(name);
  image->sortingOrder = kSortingOrder;
  // Pictures take no taps; the collider on the button's face does.
  image->raycastTarget = false;
  return image;
}

}  // namespace

ChestMenuItem* ChestMenuItem::Build(CityHUD* hud, const Vector3& shownAt,
                                    const Vector3& hiddenOffset) {
  engine::BuildScope scope;
  GameObject* root = GameObject::Create(kObjectName, hud->transform());
  // Starts at the hidden spot, shownAt plus the offset; the HUD element gets both values so that
  // it can slide between them.
  root->transform()->set_localPosition(shownAt + hiddenOffset);
  auto* element = root->AddComponent<CityHUDElement>();
  element->VisiblePosition = shownAt;
  element->HiddenPositionOffset = hiddenOffset;
  auto* item = root->AddComponent<ChestMenuItem>();
  item->HUDElement = element;
  item->GoldChest = Picture("GoldChest");
  item->SilverChest = Picture("SilverChest");
  item->BronzeChest = Picture("BronzeChest");
  item->Key = Picture("Key");
  item->Timer = Picture("Timer");

  GameObject* face = GameObject::Create(kButtonObject, root->transform());
  face->AddComponent<engine::SpriteRenderer>()->sprite = Picture(kButtonObject);
  face->GetComponent<engine::SpriteRenderer>()->sortingOrder = kSortingOrder;
  face->AddComponent<engine::BoxCollider2D>()->size = {0.9f, 0.9f};
  // The tap handler holds a Ref and tests it before the call, so it does nothing once the item is
  // gone.
  engine::Ref<ChestMenuItem> self(item);
  face->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->Clicked();
  });

  // Canvas units from here down; the tooltip opens on this canvas.
  GameObject* canvas = GameObject::Create("ChestCanvas", face->transform());
  // At 0.01 the 70-unit chest icon covers 0.7 of the face's units, which fits inside its 0.9-wide
  // collider.
  canvas->transform()->set_localScale({kCanvasScale, kCanvasScale, 1});
  // In the world with the HUD: an overlay canvas would take the screen's
  // taps.
  canvas->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
  engine::Transform* c = canvas->transform();
  auto* look = face->AddComponent<ButtonTemplate>();
  look->Icon = Image("ChestIcon", c, {0, 0, 0}, {70, 70});
  look->Icon->sprite = item->GoldChest;
  GameObject* details = GameObject::Create("ChestDetails", c);
  details->transform()->set_localPosition({0, -55, 0});
  look->DetailsContainer = details;
  look->DetailsIcon = Image("ChestDetailsIcon", details->transform(), {-35, 0, 0}, {30, 30});
  look->DetailsText = scene::Label("ChestDetailsText", details->transform(), {10, 0, 0});
  look->DetailsText->sortingOrder = kSortingOrder;
  details->SetActive(false);
  GameObject* mark = GameObject::Create("ChestExclamation", c);
  mark->transform()->set_localPosition({35, 35, 0});
  mark->SetActive(false);
  look->Exclamation = mark;
  look->Particles = GameObject::Create("ChestParticles", c)->AddComponent<engine::ParticleSystem>();
  item->ChestButton = look;

  // Away until the first chest state comes.
  root->SetActive(false);
  hud->Chest = root;
  return item;
}

// The flag only decides whether the button is switched on and slid in; the drawing below is the
// same for both values.
void ChestMenuItem::RefreshChest(bool newChest) {
  if (newChest) {
    gameObject()->SetActive(true);
    if (HUDElement) HUDElement->Show();
  }
  if (!ChestButton) return;
  ButtonTemplate& b = *ChestButton;
  const std::string& tier = ChestsManager::ChestTierName();
  // An empty or unknown tier matches none of these and leaves the icon as it was, which is the
  // gold chest after Build.
  if (b.Icon) {
    if (tier == ChestsManager::kGoldTier) b.Icon->sprite = GoldChest;
    if (tier == ChestsManager::kSilverTier) b.Icon->sprite = SilverChest;
    if (tier == ChestsManager::kBronzeTier) b.Icon->sprite = BronzeChest;
  }
  if (b.DetailsContainer) b.DetailsContainer->SetActive(true);
  if (!ChestsManager::Active()) {
    b.EnableExclamation(false);
    if (b.DetailsIcon) b.DetailsIcon->sprite = Timer;
    // Redraws can come while the countdown runs; the flag keeps them from starting a second
    // coroutine that writes the same text.
    if (!counting_) {
      counting_ = true;
      // An inactive button starts none; the next redraw tries again.
      countdown_ = StartCoroutine(Countdown());
      counting_ = countdown_.running();
    }
    return;
  }
  const int goal = ChestsManager::GoalKeys();
  // Without the goal test a state with no chest data, 0 of 0 keys, would count as full.
  const bool full = goal > 0 && ChestsManager::CurrentKeys() >= goal;
  if (b.DetailsIcon) b.DetailsIcon->sprite = Key;
  b.EnableExclamation(full);
  if (b.Particles) {
    if (full)
      b.Particles->Play();
    else
      b.Particles->Stop();
  }
  // Keys beyond the goal are not shown: 6 keys with a goal of 5 read "5/5".
  if (b.DetailsText)
    b.DetailsText->text =
        std::to_string(std::min(ChestsManager::CurrentKeys(), goal)) + "/" + std::to_string(goal);
}

// Writes the text at once, so the label isn't stale for the first second, then after each wait.
// The loop asks Active() each time rather than counting down itself, so a start that is moved
// meanwhile is followed. The flag is cleared before the last redraw, because RefreshChest would
// not start another countdown while it is set.
engine::Routine ChestMenuItem::Countdown() {
  setCountdownText();
  while (!ChestsManager::Active()) {
    co_await Yielders::Get(kCountdownSeconds);
    setCountdownText();
  }
  counting_ = false;
  RefreshChest(false);
}

// A flag left set here would keep the next redraw from starting a countdown after the button is
// enabled again.
void ChestMenuItem::OnDisable() { counting_ = false; }

// Shows the two largest units at most. 3725 seconds left give 1 hour and 2 minutes, with the 5
// seconds dropped; 125 give 2 minutes and 5 seconds; 45 give seconds alone; 0 gives kReadyText.
void ChestMenuItem::setCountdownText() {
  if (!ChestButton || !ChestButton->DetailsText) return;
  // The start can pass during the wait between two texts; the lower bound turns that into 0
  // instead of a negative time.
  const int64_t left = std::max<int64_t>(0, ChestsManager::NextStart() - Now());
  const int64_t hours = left / kSecondsPerHour;
  const int64_t minutes = left % kSecondsPerHour / kSecondsPerMinute;
  const int64_t seconds = left % kSecondsPerMinute;
  std::string text;
  if (left == 0) {
    text = kReadyText;
  } else if (hours >= 1) {
    text = std::to_string(hours) + kHoursUnit + " " + std::to_string(minutes) + kMinutesUnit;
  } else {
    if (minutes != 0) text = std::to_string(minutes) + kMinutesUnit + " ";
    text += std::to_string(seconds) + kSecondsUnit;
  }
  ChestButton->DetailsText->text = text;
}

void ChestMenuItem::Clicked() {
  const int goal = ChestsManager::GoalKeys();
  engine::Transform* at = ChestButton ? ChestButton->transform() : transform();
  // The same test for a full chest as in RefreshChest, made on the current state and not on what
  // the button last drew.
  if (ChestsManager::Active() && goal > 0 && ChestsManager::CurrentKeys() >= goal) {
    if (ChestButton && ChestButton->Particles) ChestButton->Particles->Stop(true);
    ChestsManager::ClaimChest();
    if (ChestButton) ChestButton->EnableExclamation(false);
    return;
  }
  const char* term = ChestsManager::Active() ? kActiveTooltipTerm : kSoonTooltipTerm;
  // The details sit on the button's canvas, where the tooltip opens.
  if (ChestButton && ChestButton->DetailsContainer) at = ChestButton->DetailsContainer->transform();
  TooltipInfoScript::ShowUI(this, TrekvaleManager::GetTranslatedTerm(term), at, {0, 0, 0});
}

}  // namespace game
