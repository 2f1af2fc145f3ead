/*
 * Runs the overlay that presents a received item or location, from creation to removal.
 * ReceivedItem copies the template and hands over the settings; Start then loads the content by
 * type, and a coroutine reveals it once it is there. A tap or the auto-close timer leads to Close,
 * which either flies the picture to the HUD or drops it in place, and both routes finish in End,
 * where the object is destroyed. Replies, tweens and coroutines outlive single calls, so callbacks
 * hold Refs and test them before use.
 */
#include "game/economy/ReceivedItemScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/Canvas.h"
#include "engine/Debug.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/WorldState.h"
#include "game/common/AlphaScript.h"
#include "game/common/CameraHandler.h"
#include "game/common/Messages.h"
#include "game/common/OrvexTween.h"
#include "game/common/RectTransformExtension.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ReceivedCoinsScript.h"
#include "game/economy/ReceivedItemObjectScript.h"
#include "game/economy/ReceivedTicketsScript.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/FormFields.h"
#include "game/net/WwwManager.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/ButtonTemplate.h"
#include "game/ui/CityHUD.h"
#include "game/ui/FastCurrencyReceived.h"
#include "game/ui/SwingingButton.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

constexpr const char* kSoundName = "ReceivedItemSound";
constexpr double kSoundSeconds = 1;
// The overlay takes every tap on the screen.
constexpr engine::Vector2 kTapArea{40, 40};

// Wrapped in a type of its own because engine::State is looked up by type.
struct DiplomaState {
  bool shown = false;
};

enum class HudTarget { Coins, Tickets, Backpack, Globe };

// Null without a HUD or without that button, which Close uses to decide whether there is anywhere
// to fly to.
ButtonTemplate* HudButton(HudTarget target) {
  CityHUD* hud = CityHUD::Instance();
  if (!hud) return nullptr;
  switch (target) {
    case HudTarget::Coins:
      return hud->Coins.get();
    case HudTarget::Tickets:
      return hud->Tickets.get();
    case HudTarget::Backpack:
      return hud->Backpack.get();
    case HudTarget::Globe:
      return hud->Globe.get();
  }
  return nullptr;
}

GameObject* HudIcon(HudTarget target) {
  ButtonTemplate* button = HudButton(target);
  return button && button->Icon ? button->Icon->gameObject() : nullptr;
}

// The currency's HUD icon while the city is up, else none.
GameObject* CurrencyTarget(ReceivedItemType type) {
  if (!CurrencyManager::Instance()) return nullptr;
  // Whatever is not COINS gets the tickets icon, so callers pass just the two currencies.
  return HudIcon(type == ReceivedItemType::COINS ? HudTarget::Coins : HudTarget::Tickets);
}

void Show(const Ref<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

// The search goes on behind the inserted text, so a replacement that itself contains the mark is
// not replaced again. The searched text must not be empty, as an empty one matches at every
// position and the loop would not end.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// Raises every renderer of the tree, hidden ones too, to the overlay's
// order at once, so nothing shows below the rest for a frame when it
// appears. Pieces copy the order of the template they are made from.
void DrawOnTop(GameObject* root) {
  // Taking the maximum means a renderer already above kSortingOrder keeps its place.
  for (auto* renderer : root->GetComponentsInChildren<engine::Renderer>(true))
    renderer->sortingOrder = std::max(renderer->sortingOrder, ReceivedItemScript::kSortingOrder);
}

using scene::Child;
using scene::Label;

engine::SpriteRenderer* Picture(GameObject* o) {
  auto* sprite = o->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = std::make_shared<engine::Sprite>(engine::Sprite{o->name(), nullptr});
  return sprite;
}

engine::ParticleSystem* Sparkles(const char* name, engine::Transform* parent) {
  auto* particles = Child(name, parent)->AddComponent<engine::ParticleSystem>();
  particles->main.loop = true;
  return particles;
}

}  // namespace

// Finds where a flying piece should end, keeping the depth z given by the caller so the piece does
// not change layers on its way. A target inside a canvas is converted to world space through the
// orthographic top camera of the rig; other targets give their world position directly. Without a
// target the point is the middle, x and y zero.
Vector3 RewardTargetPoint(GameObject* target, GameObject* from, float z) {
  if (!target) return {0, 0, z};
  const auto* rect = target->GetComponent<engine::RectTransform>();
  if (rect && target->GetComponentInParent<engine::Canvas>()) {
    CameraHandler* rig = from ? CameraHandler::Instance(from) : nullptr;
    const engine::Camera* cam =
        rig ? rig->GetCamera(CameraHandlerCameraType::OrthographicTopCamera) : nullptr;
    const Vector3 p = RectTransformExtension::GetWorldPositionFromInCanvas(rect, cam);
    return {p.x, p.y, z};
  }
  const Vector3 p = target->transform()->position();
  return {p.x, p.y, z};
}

// One flag shared by all overlays: ReceivedItem sets it for a diploma, ShowItem reads it to play
// the shine sound, and End clears it after its wait.
bool& ReceivedItemScript::isDiploma() { return engine::State<DiplomaState>().shown; }

ReceivedItemScript* ReceivedItemScript::ReceivedItem(int64_t itemId, ReceivedItemType itemType,
                                                     bool autoClose, std::string customParameter,
                                                     int customIntParameter, bool fast) {
  // Currency gets no overlay here, itemId being the amount, so a null result does not by itself
  // mean failure.
  if (itemType == ReceivedItemType::COINS || itemType == ReceivedItemType::TICKETS) {
    FastCurrencyReceived::Init(itemType == ReceivedItemType::COINS
                                   ? FastCurrencyReceivedType::Coins
                                   : FastCurrencyReceivedType::Tickets,
                               itemId, kCurrencyStart, CurrencyTarget(itemType));
    return nullptr;
  }
  if (itemType != ReceivedItemType::ITEM && itemType != ReceivedItemType::LOCATION) {
    // An overlay that would load nothing would hold every tap forever.
    engine::Debug::LogError(kUnknownTypeLog + std::to_string(static_cast<int>(itemType)));
    return nullptr;
  }
  engine::Prefab prefab = engine::Resources::Load(kTemplatePath);
  GameObject* obj = prefab ? engine::Instantiate(prefab) : nullptr;
  auto* script = obj ? obj->GetComponent<ReceivedItemScript>() : nullptr;
  // Reached when the template is missing, the copy failed or the copy lacks the script; a copy
  // without it could never close itself, so it is destroyed.
  if (!script) {
    engine::Debug::LogError(std::string("Missing template ") + kTemplatePath);
    if (obj) engine::Destroy(obj);
    return nullptr;
  }
  obj->set_name(kObjectPrefix + std::to_string(itemId) + ")");
  // Must happen before Start runs, since Start chooses what to load by the type set here.
  script->SetItemId(itemId, itemType, autoClose, std::move(customParameter), customIntParameter,
                    fast);
  if (IsDiplomaId(itemId)) isDiploma() = true;
  return script;
}

void ReceivedItemScript::SetItemId(int64_t itemId, ReceivedItemType type, bool close,
                                   std::string parameter, int intParameter, bool fast) {
  id = itemId;
  itemType = type;
  autoClose = close;
  customParameter = std::move(parameter);
  customIntParameter = intParameter;
  Fast = fast;
  // An overlay that closes itself counts as already tapped, so Clicked ignores taps and the timer
  // alone calls Close.
  clicked = autoClose;
  // A fast overlay loses its colliders, hidden ones included, and so takes no taps from what lies
  // beneath it.
  if (!Fast) return;
  for (auto* collider : gameObject()->GetComponentsInChildren<engine::Collider2D>(true)) {
    engine::Debug::Log(kColliderRemovedLog + collider->gameObject()->name());
    engine::Destroy(collider);
  }
}

// Puts the overlay in its waiting state: no sparkles, no halo and no coin shower until Start or a
// finished load turns them on.
void ReceivedItemScript::Awake() {
  Handle(messages::kClicked, &ReceivedItemScript::Clicked);
  StopSparkles();
  Show(ItemHalo, false);
  if (ReceivedCoins) ReceivedCoins->gameObject()->SetActive(false);
}

void ReceivedItemScript::Start() {
  DrawOnTop(gameObject());
  switch (itemType) {
    case ReceivedItemType::ITEM:
      LoadItem();
      break;
    case ReceivedItemType::COINS:
      if (ReceivedCoins) {
        // Target and amount are set while the shower is still inactive, because activating it lets
        // it run with whatever values it has.
        ReceivedCoins->Target = CurrencyTarget(ReceivedItemType::COINS);
        ReceivedCoins->SetCoins(id);
        ReceivedCoins->gameObject()->SetActive(true);
      }
      break;
    case ReceivedItemType::TICKETS:
      if (ReceivedTickets) {
        // Same order as for coins: the target and the count first, the activation last.
        ReceivedTickets->Target = CurrencyTarget(ReceivedItemType::TICKETS);
        ReceivedTickets->SetTickets(id);
        ReceivedTickets->gameObject()->SetActive(true);
      }
      break;
    case ReceivedItemType::LOCATION:
      LoadLocation();
      break;
  }
}

void ReceivedItemScript::LoadItem() {
  // A fast overlay shows its halo before the reply arrives; otherwise the halo waits for the
  // picture.
  if (Fast) {
    Show(ItemHalo, true);
    StartSparkles();
  }
  FormFields fields;
  fields.Set("i", std::to_string(id));
  // The overlay may be destroyed before the server answers, so the reply goes through a Ref.
  Ref<ReceivedItemScript> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kItemInfoScript, std::move(fields),
                         [self](const std::optional<Json>& reply) {
                           if (self) self->ItemInfo(reply);
                         });
}

void ReceivedItemScript::ItemInfo(const std::optional<Json>& reply) {
  const Json* success = reply ? JsonReader::Find(*reply, "success") : nullptr;
  // No reply, no success field and a value that cannot be read as a bool all count as failure. The
  // overlay is then removed at once, as it would have nothing to show.
  if (!success || !JsonReader::ToBool(*success).value_or(false)) {
    engine::Debug::LogWarning(kNoItemInfoLog + std::to_string(id));
    engine::Destroy(gameObject());
    return;
  }
  // An empty object takes the place of missing data, so the reads below have something to read
  // from.
  static const Json kNone = Json::object();
  const Json* data = JsonReader::Object(*reply, "data");
  const Json& info = data ? *data : kNone;
  ImageUrl = JsonReader::String(info, "image_url");
  Name = JsonReader::String(info, "name");
  if (ItemName) ItemName->text = Name;
  Ref<ReceivedItemScript> self(this);
  // Runs the reveal, either handed to the image loader as its callback or, without a loader,
  // called directly so the item still appears.
  auto shown = [self] {
    if (!self) return;
    Show(self->ItemHalo, true);
    self->StartSparkles();
    self->StartCoroutine(self->ShowItem());
  };
  if (ItemImageLoader)
    ItemImageLoader->LoadImage(ImageUrl, shown, 1);
  else
    shown();
}

void ReceivedItemScript::LoadLocation() {
  Show(ItemHalo, true);
  if (LocationNameText)
    LocationNameText->text =
        Replace(TrekvaleManager::GetTranslatedTerm(kLocationUnlockedTerm), "[0]", customParameter);
  Ref<ReceivedItemScript> self(this);
  // The bundle arrives later, so the halo and the name are already up while the city picture is
  // being fetched.
  StartCoroutine(
      TrekvaleManager::GetAsset(kCityBundle, kCityTemplate, [self](const engine::Prefab& prefab) {
        // Without the city pictures only the halo shows; a tap still
        // closes.
        if (!self || !prefab) return;
        engine::Transform* parent =
            self->LocationObject ? self->LocationObject->transform() : self->transform();
        GameObject* city = engine::Instantiate(prefab, parent);
        if (!city) return;
        city->transform()->set_localPosition(kCityPicturePosition);
        // The city is made after Start raised the other renderers, so it needs its own pass.
        DrawOnTop(city);
        const std::string name = kCityChildPrefix + std::to_string(self->id);
        // Turns on the first child whose name is the prefix followed by the location's id; the
        // other children are left as the template has them.
        for (engine::Transform* child : city->transform()->children()) {
          if (child->gameObject()->name() != name) continue;
          child->gameObject()->SetActive(true);
          break;
        }
        Show(self->ItemHalo, true);
        self->StartCoroutine(self->ShowLocation());
      }));
}

void ReceivedItemScript::StartSparkles() {
  // Looks at active objects only, so the halo has to be shown before this call or the sparkles
  // under it are left out.
  for (auto* particles : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(false)) {
    particles->emission.enabled = true;
    if (!particles->isPlaying()) particles->Play();
  }
}

void ReceivedItemScript::StopSparkles() {
  // Includes hidden systems, so one that is activated later does not start emitting by itself.
  for (auto* particles : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
    particles->emission.enabled = false;
}

void ReceivedItemScript::RemoveColliders() {
  for (auto* collider : gameObject()->GetComponentsInChildren<engine::Collider2D>(true))
    engine::Destroy(collider);
}

// A coroutine of its own, so the sound's delay does not hold up ShowItem.
engine::Routine ReceivedItemScript::PlaySound() {
  co_await engine::WaitForSeconds(kSoundDelay);
  if (audioSource) audioSource->Play();
}

engine::Routine ReceivedItemScript::ShowItem() {
  // The pause before the item appears is skipped for a fast overlay.
  if (!Fast) co_await engine::WaitForSeconds(kShowWait);
  Show(ItemContainer, true);
  StartCoroutine(PlaySound());
  if (isDiploma())
    if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayShineSound();
  // Without auto-close the overlay stays until a tap reaches Clicked.
  if (!autoClose) co_return;
  co_await engine::WaitForSeconds(kAutoCloseWait);
  Close();
}

engine::Routine ReceivedItemScript::ShowLocation() {
  const int stars = customIntParameter;
  const std::string of = "/" + std::to_string(stars);
  // The count starts as zero of the total, for example "0/12", and is written before the container
  // appears so that no template text shows.
  if (LocationStarsText) LocationStarsText->text = "0" + of;
  co_await engine::WaitForSeconds(kStarsWait);
  Show(LocationContainer, true);
  co_await engine::WaitForSeconds(kStarsShowWait);
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayCountingSound();
  // The callbacks hold the label and the star row rather than the overlay, so they work on their
  // own if the overlay goes first.
  Ref<engine::TextLabel> text = LocationStarsText;
  Ref<GameObject> starRow = LocationStars;
  // The running value is cut to a whole number, so 7.8 of 12 reads "7/12". The completion writes
  // the exact total, then shows the star row and stops the counting sound.
  OrvexTween::Value(
      0, static_cast<float>(stars), kStarsCountSeconds, OrvexTweenEase::Linear,
      [text, of](float v) {
        if (text) text->text = std::to_string(static_cast<int>(v)) + of;
      },
      [text, starRow, stars, of] {
        if (text) text->text = std::to_string(stars) + of;
        Show(starRow, true);
        if (AudioHandler* audio = AudioHandler::Instance()) audio->StopCountingSound();
      });
  // The auto-close wait starts along with the count and does not wait for its completion.
  if (!autoClose) co_return;
  co_await engine::WaitForSeconds(kLocationAutoCloseWait);
  Close();
}

void ReceivedItemScript::Clicked() {
  // Just the first tap counts; later ones would start a second closing run.
  if (clicked) return;
  clicked = true;
  RemoveColliders();
  Close();
}

// Ends the overlay by one of two routes. With the city up and a backpack button present the
// picture flies to the HUD; otherwise it is dropped where it is and End starts right away.
void ReceivedItemScript::Close() {
  clicked = true;
  if (CurrencyManager::Instance() && HudButton(HudTarget::Backpack)) {
    StartCoroutine(FlyToHud());
  } else {
    StopSparkles();
    // Coins have no dropped picture of their own.
    if (itemType != ReceivedItemType::COINS) Show(ItemDropped, true);
    StartCoroutine(End(kDroppedEndDelay));
  }
  // Reached as soon as the closing coroutine is started, so the shine sound does not last through
  // the flight.
  if (AudioHandler* audio = AudioHandler::Instance()) audio->StopShineSound();
}

engine::Routine ReceivedItemScript::FlyToHud() {
  // These start out as the item's parts; the switch replaces the whole set for a location and just
  // the target for items and tickets. Coins keep AnimationTarget.
  Ref<GameObject> target = AnimationTarget;
  Ref<GameObject> container = ItemContainer;
  Ref<GameObject> picture = ItemObject;
  Ref<engine::TextLabel> title = ItemTitle;
  Ref<engine::TextLabel> name = ItemName;
  Ref<GameObject> dropped = ItemDropped;
  switch (itemType) {
    case ReceivedItemType::LOCATION:
      target = HudIcon(HudTarget::Globe);
      container = LocationContainer;
      picture = LocationObject;
      title = LocationTitleText;
      name = LocationNameText;
      dropped = LocationDropped;
      break;
    case ReceivedItemType::ITEM:
      target = HudIcon(HudTarget::Backpack);
      break;
    case ReceivedItemType::TICKETS:
      target = HudIcon(HudTarget::Tickets);
      break;
    case ReceivedItemType::COINS:
      break;
  }
  // The swing and the animator are removed first, so they cannot work against the scaling in the
  // loop below.
  if (picture) {
    if (auto* swing = picture->GetComponent<SwingingButton>()) engine::Destroy(swing);
    if (auto* animator = picture->GetComponent<engine::Animator>()) engine::Destroy(animator);
  }
  StopSparkles();
  co_await engine::WaitForSeconds(kFlyWait);
  co_await engine::NextFrame{};

  startTime = engine::Time::time();
  // Positions and scales are read after the wait, so the flight begins from where the picture is
  // by then.
  const Vector3 start = picture ? picture->transform()->position() : transform()->position();
  const Vector3 pictureScale = picture ? picture->transform()->localScale() : Vector3(1, 1, 1);
  const Vector3 labelScale = name ? name->transform()->localScale() : Vector3(1, 1, 1);
  // The container is what moves, so its depth is the one kept.
  const float z = container ? container->transform()->position().z : start.z;
  const Vector3 end = RewardTargetPoint(target.get(), gameObject(), z);
  // Keeps the division valid for a zero duration; the loop is then not entered and the end state
  // is set directly.
  const float seconds = animationTime > 0 ? animationTime : 0.0001f;
  while (engine::Time::time() - startTime < animationTime) {
    const float t =
        std::clamp(static_cast<float>((engine::Time::time() - startTime) / seconds), 0.0f, 1.0f);
    // The x position moves evenly while y follows t squared, which bends the path: at t = 0.5 the
    // container is halfway across but has covered a quarter of the height.
    if (container)
      container->transform()->set_position(
          {start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t * t, z});
    if (picture) picture->transform()->set_localScale(pictureScale * (1 - t));
    if (name) name->transform()->set_localScale(labelScale * (1 - t));
    // The title shrinks from the name's scale, not from its own.
    if (title) title->transform()->set_localScale(labelScale * (1 - t));
    co_await engine::NextFrame{};
  }
  // The loop leaves before drawing t = 1, so the final size and place are set here.
  if (picture) picture->transform()->set_localScale({0, 0, 0});
  if (container) container->transform()->set_position(end);
  if (itemType != ReceivedItemType::COINS) Show(dropped, true);
  co_await engine::NextFrame{};
  StartCoroutine(End(kFlownEndDelay));
  // The totals are refreshed after the arrival, so they do not change while the picture is still
  // in flight.
  CurrencyManager::Refresh(true);
}

// Plays the closing sound and tells the results hook, if one is set, before the wait; the diploma
// flag and the object itself last until after it.
engine::Routine ReceivedItemScript::End(double delay) {
  // Coins fade out from full to nothing during the wait, provided the overlay has a fader.
  if (itemType == ReceivedItemType::COINS)
    if (auto* fader = GetComponent<AlphaScript>()) fader->Animate(1, 0, kCoinsFadeSeconds);
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayBagNewItemSound();
  if (hooks().refreshResults) hooks().refreshResults();
  co_await engine::WaitForSeconds(delay);
  isDiploma() = false;
  // With destroyWait set the object stays, and removing it is left to whoever set it.
  if (!destroyWait) engine::Destroy(gameObject());
}

// Builds the overlay's object tree and fills in the script's references, which the other methods
// test before use. The containers and dropped pictures start inactive, so nothing but the halo is
// there until a reveal turns them on.
GameObject* ReceivedItemScript::BuildTemplate() {
  GameObject* root = GameObject::Create(kObjectName);
  auto* script = root->AddComponent<ReceivedItemScript>();
  engine::Transform* r = root->transform();
  root->AddComponent<engine::BoxCollider2D>()->size = kTapArea;
  root->AddComponent<AlphaScript>();
  auto* source = root->AddComponent<engine::AudioSource>();
  // PlaySound starts the clip after its delay, so it must not play on its own.
  source->playOnAwake = false;
  source->clip = engine::AudioClip::Create(kSoundName, kSoundSeconds);
  script->audioSource = source;

  GameObject* halo = Child("ItemHalo", r);
  Picture(halo);
  script->ItemHalo = halo;
  // As a child of the halo, the sparkles are hidden and shown with it.
  Sparkles("Sparkles", halo->transform());

  GameObject* container = Child("ItemContainer", r, {0, 0, 0}, false);
  script->ItemContainer = container;
  GameObject* picture = Child("ItemObject", container->transform());
  auto* image = Picture(picture);
  auto* loader = picture->AddComponent<AsyncImageScript>();
  loader->Image = image;
  script->ItemImageLoader = loader;
  // The picture has a collider of its own, so its taps need the forwarding script added below to
  // reach the overlay.
  picture->AddComponent<engine::BoxCollider2D>()->size = {2, 2};
  picture->AddComponent<engine::Animator>();
  picture->AddComponent<SwingingButton>();
  picture->AddComponent<ReceivedItemObjectScript>()->ReceivedItem = script;
  script->ItemObject = picture;
  script->ItemTitle = Label("ItemTitle", container->transform());
  script->ItemName = Label("ItemName", container->transform());
  GameObject* dropped = Child("ItemDropped", r, {0, 0, 0}, false);
  Picture(dropped);
  script->ItemDropped = dropped;
  script->AnimationTarget = Child("AnimationTarget", r);

  GameObject* location = Child("LocationContainer", r, {0, 0, 0}, false);
  engine::Transform* l = location->transform();
  script->LocationContainer = location;
  script->LocationObject = Child("LocationObject", l);
  script->LocationTitleText = Label("LocationTitleText", l);
  script->LocationNameText = Label("LocationNameText", l);
  GameObject* stars = Child("LocationStars", l, {0, 0, 0}, false);
  Picture(stars);
  script->LocationStars = stars;
  script->LocationStarsText = Label("LocationStarsText", l);
  GameObject* locationDropped = Child("LocationDropped", r, {0, 0, 0}, false);
  Picture(locationDropped);
  script->LocationDropped = locationDropped;

  // Both showers get the root, the overlay they end when they are done.
  script->ReceivedCoins = ReceivedCoinsScript::Build(r, root);
  script->ReceivedTickets = ReceivedTicketsScript::Build(r, root);
  return root;
}

// Created on first use and shared by all overlays, so a hook set once serves each of them.
ReceivedItemScript::Hooks& ReceivedItemScript::hooks() {
  static Hooks h;
  return h;
}

}  // namespace game
