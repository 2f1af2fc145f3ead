/*
 * Runs the suggestion from an item id to its picture's return to rest. An offered id is looked up
 * on the server, its picture is loaded, and then a chain of coroutines slides it in, holds it and,
 * in sun, rain or snow, flies it to the energy icon and puts it back. ItemId ties the steps
 * together: replies and loaded pictures that no longer match it are dropped. isHiding lets only
 * the first of two timers start the flight.
 */
#include "game/city/SuggestedWeatherItem.h"

#include <algorithm>
#include <string>

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UIImage.h"
#include "game/common/Messages.h"
#include "game/common/Player.h"
#include "game/common/Yielders.h"
#include "game/economy/BuyItemPopup.h"
#include "game/net/FormFields.h"
#include "game/net/WwwManager.h"
#include "game/ui/ButtonTemplate.h"
#include "game/ui/CityHUD.h"
#include "game/ui/SwingingButton.h"
#include "game/ui/TutorialHighlightJumper.h"

namespace game {
namespace {

constexpr const char* kClicked = messages::kClicked;

// The player owns what cancels the weather's cost.
bool OwnsWeatherItem() {
  // Weather outside these three has no item that could be owned, so the suggestion goes ahead in
  // it whatever the player has.
  const PlayerRecord& p = Player::Data();
  switch (p.weather) {
    case WeatherTypes::Rain:
      return p.HasRainItem;
    case WeatherTypes::Sun:
      return p.HasSunItem;
    case WeatherTypes::Snow:
      return p.HasSnowItem;
    default:
      return false;
  }
}

bool FliesAway(WeatherTypes w) {
  return w == WeatherTypes::Sun || w == WeatherTypes::Rain || w == WeatherTypes::Snow;
}

}  // namespace

SuggestedWeatherItem* SuggestedWeatherItem::Instance() {
  return engine::InstanceSlot<SuggestedWeatherItem>().get();
}

void SuggestedWeatherItem::Offer(int64_t itemId) {
  // An id of zero or less is ignored, which leaves a suggestion already showing as it is.
  if (itemId <= 0) return;
  if (SuggestedWeatherItem* item = Instance()) item->LoadItem(itemId);
}

void SuggestedWeatherItem::Awake() {
  engine::InstanceSlot<SuggestedWeatherItem>() = this;
  // Nothing glows or takes taps until a picture has been loaded and Show runs.
  SetEmission(false);
  if (ItemHalo) ItemHalo->SetActive(false);
  SetTappable(false);
}

void SuggestedWeatherItem::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void SuggestedWeatherItem::SetTappable(bool on) {
  if (!Image) return;
  if (auto* collider = Image->GetComponent<engine::BoxCollider2D>()) collider->set_enabled(on);
}

void SuggestedWeatherItem::SetEmission(bool on) {
  for (auto* particles : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
    particles->emission.enabled = on;
}

void SuggestedWeatherItem::LoadItem(int64_t id) {
  if (OwnsWeatherItem()) {
    // Owning the item counts as having seen the suggestion. Clearing ItemId also makes ItemInfo
    // drop a reply still on its way for an earlier item.
    engine::PlayerPrefs::SetInt(kSeenSuggestedItemPref, 1);
    ItemId = 0;
    return;
  }
  ItemId = id;
  FormFields fields;
  fields.Set("i", std::to_string(id));
  // The reply can come after this object is destroyed, so the callback holds a Ref and tests it
  // instead of keeping a bare this.
  engine::Ref<SuggestedWeatherItem> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kItemInfoScript, std::move(fields),
                         [self, id](const std::optional<Json>& reply) {
                           if (self) self->ItemInfo(id, reply);
                         });
}

void SuggestedWeatherItem::ItemInfo(int64_t askedId, const std::optional<Json>& reply) {
  const Json* success = reply ? JsonReader::Find(*reply, "success") : nullptr;
  if (!success || !JsonReader::ToBool(*success).value_or(false)) {
    engine::Debug::LogWarning("No info on the suggested item " + std::to_string(askedId) +
                              "; it is not shown.");
    return;
  }
  // A reply without a data object is read as an empty one; it then has no id and is dropped below.
  static const Json kNone = Json::object();
  const Json* data = JsonReader::Object(*reply, "data");
  const Json& info = data ? *data : kNone;
  const Json* idValue = JsonReader::Find(info, "id");
  const std::optional<int64_t> id = idValue ? JsonReader::ToLong(*idValue) : std::nullopt;
  // A later suggestion has taken its place.
  if (!id || *id != ItemId) return;
  itemConsumable = JsonReader::Long(info, "consumable") == 1;
  const std::string url = JsonReader::String(info, "image_url");
  engine::Ref<SuggestedWeatherItem> self(this);
  // The id is checked again once the picture is there, since another suggestion may have replaced
  // ItemId during the load.
  const int64_t shownId = *id;
  auto loaded = [self, shownId] {
    if (self && self->ItemId == shownId) self->Show();
  };
  if (Image)
    Image->LoadImage(url, loaded, 1, false);
  else
    loaded();
}

void SuggestedWeatherItem::Show() {
  // Taps are taken from here on, before the one-second delay and the slide have passed.
  SetTappable(true);
  if (FliesAway(Player::Data().weather)) {
    StartCoroutine(doShowItem(true));
    // Only the weathers that end in a flight mark the suggestion as seen here; one that stays in
    // view leaves the preference alone.
    engine::PlayerPrefs::SetInt(kSeenSuggestedItemPref, 1);
  } else {
    StartCoroutine(doShowItem(false));
  }
}

void SuggestedWeatherItem::ShowBuyItem() {
  BuyItemPopup::ShowBuyItemPopup(ItemId, itemConsumable, false, false, false);
}

engine::Routine SuggestedWeatherItem::doShowItem(bool hideItem) {
  // Rearms the flight, since hideAnimation leaves the flag set when it ends.
  isHiding = false;
  co_await Yielders::Get(kShowDelaySeconds);
  // The backstop counts from here: the slide and the hold take about 6.5 seconds, so the normal
  // path starts the flight first and the backstop, at 8 seconds, finds isHiding set and does
  // nothing.
  if (hideItem) StartCoroutine(backstop());
  if (ItemHalo) ItemHalo->SetActive(true);
  SetEmission(true);
  co_await engine::NextFrame{};
  // The slide, frame by frame, ends exactly in place.
  engine::Transform* t = transform();
  const engine::Vector3 from = t->localPosition();
  // Only x and y come from kShownAt; the depth stays as it was.
  const engine::Vector3 to{kShownAt.x, kShownAt.y, from.z};
  for (float elapsed = 0;;) {
    elapsed += static_cast<float>(engine::Time::deltaTime());
    // Capped at 1 so that a long frame cannot overshoot. From rest at (0, 0), 0.25 s gives k = 0.5
    // and the place (1.5, -1.5).
    const float k = std::min(1.0f, elapsed / kSlideSeconds);
    t->set_localPosition(from + (to - from) * k);
    if (k >= 1) break;
    co_await engine::NextFrame{};
  }
  co_await engine::NextFrame{};
  co_await Yielders::Get(kShownSeconds);
  if (hideItem) {
    // The tap area goes off before the flight, so the picture cannot be tapped on its way to the
    // icon.
    SetTappable(false);
    StartCoroutine(hideAnimation());
  }
}

engine::Routine SuggestedWeatherItem::backstop() {
  co_await Yielders::Get(kBackstopSeconds);
  StartCoroutine(hideAnimation());
}

engine::Routine SuggestedWeatherItem::hideAnimation() {
  // Both doShowItem and backstop start this routine; whichever comes second leaves here.
  if (isHiding) co_return;
  isHiding = true;
  CityHUD* hud = CityHUD::Instance();
  // Held as a Ref because the HUD icon may be destroyed during the waits below, and so tested
  // again after them.
  engine::Ref<engine::GameObject> target;
  if (hud && hud->Energy && hud->Energy->Icon) target = hud->Energy->Icon->gameObject();
  for (auto* swing : gameObject()->GetComponentsInChildren<SwingingButton>(true))
    engine::Destroy(swing);
  for (auto* animator : gameObject()->GetComponentsInChildren<engine::Animator>(true))
    engine::Destroy(animator);
  SetEmission(false);
  co_await Yielders::Get(kBeforeFlightSeconds);
  co_await engine::NextFrame{};

  if (target && ItemObject) {
    engine::Transform* item = ItemObject->transform();
    const engine::Vector3 start = item->position();
    const engine::Vector3 startScale = item->localScale();
    // A curve: x moves evenly, y with the square of the time.
    for (float elapsed = 0; target && ItemObject;) {
      // Halfway, at 0.5 s, k = 0.5: the item has covered half of the way in x and a quarter in y,
      // and is at half its size.
      const float k = std::clamp(elapsed / kFlightSeconds, 0.0f, 1.0f);
      // Read anew each frame, so the flight still ends on an icon that moves meanwhile.
      const engine::Vector3 end = target->transform()->position();
      item->set_position(
          {start.x + (end.x - start.x) * k, start.y + (end.y - start.y) * k * k, end.z});
      item->set_localScale(startScale * (1 - k));
      // Tested after the item is placed, so the last step is drawn with k = 1, at the icon and
      // with scale 0.
      if (elapsed >= kFlightSeconds) break;
      co_await engine::NextFrame{};
      elapsed += static_cast<float>(engine::Time::deltaTime());
    }
    if (target && ItemObject)
      ItemObject->transform()->set_position(target->transform()->position());
    co_await engine::NextFrame{};
    if (target) {
      // The jumper is on the HUD's icon only for this landing: it jumps for a second, is stopped,
      // and is removed a second later.
      engine::Ref<TutorialHighlightJumper> jumper(target->AddComponent<TutorialHighlightJumper>());
      co_await Yielders::Get(kJumpSeconds);
      if (jumper) jumper->StopJumping();
      co_await Yielders::Get(kLandSeconds);
      if (jumper) engine::Destroy(jumper.get());
    }
  } else {
    engine::Debug::LogWarning("The suggested item has no energy icon to fly to.");
  }
  // Runs with or without an icon to fly to, so the item gets back to its resting place either way.
  StartCoroutine(slowDestroy(kResetDelaySeconds));
}

engine::Routine SuggestedWeatherItem::slowDestroy(float delayToDestroy) {
  co_await Yielders::Get(delayToDestroy);
  // Nothing is destroyed here, whatever the name says. Position and scale are put back, undoing
  // the slide and the shrinking to 0, so that the next suggestion starts from rest at full size.
  transform()->set_localPosition(kRestAt);
  transform()->set_localScale({1, 1, 1});
  if (ItemObject) {
    ItemObject->transform()->set_localPosition({0, 0, 0});
    ItemObject->transform()->set_localScale({1, 1, 1});
  }
}

void SuggestedWeatherItemButton::Awake() { Handle(kClicked, &SuggestedWeatherItemButton::Clicked); }

void SuggestedWeatherItemButton::Clicked() {
  if (WeatherItem) WeatherItem->ShowBuyItem();
}

}  // namespace game
