/*
 * Runs the robbery popup from its parameters to a card the player can close. Start copies the
 * bundle into fields, and Opening shows the robber after a second, which starts his timed scene.
 * When the scene ends it calls back into the popup, whose Closing coroutine waits for the robber
 * to be inactive, refreshes the currency and calls Render. Render fills the card and only then
 * lets the popup close. The time scale is global state: fast-forward raises it, and the steps
 * after the scene set it back to 1.
 */
#include "game/activities/RobbedPopupScript.h"

#include <optional>

#include "engine/Time.h"
#include "game/common/CurrencyState.h"
#include "game/common/JsonReader.h"
#include "game/common/ParameterPassing.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/AsyncImageScript.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/GenericFastForward.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

using engine::GameObject;

constexpr const char* kCoins = "COINS";
constexpr const char* kItem = "ITEM";
constexpr const char* kSaved = "SAVED";
constexpr int32_t kFastForwardScale = 4;

// Fills only the first "[0]" and returns a text without one unchanged: "[0] coins" with "25" gives
// "25 coins".
std::string Replace(std::string text, const std::string& value) {
  if (const size_t at = text.find("[0]"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

}  // namespace

void RobbedPopupScript::Start() {
  const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle();
  // A missing bundle and a missing key look the same to the lines below: the field keeps its
  // default, an empty string or 0.
  auto read = [&bundle](const char* key) -> std::optional<std::string> {
    if (!bundle) return std::nullopt;
    const auto it = bundle->find(key);
    if (it == bundle->end()) return std::nullopt;
    return it->second;
  };
  if (auto v = read("robbed_type")) RobbedType = *v;
  // Text that does not convert to a number counts as 0.
  if (auto v = read("robbed_amount"))
    RobbedAmount = static_cast<int32_t>(JsonReader::ToLong(Json(*v)).value_or(0));
  if (auto v = read("robbed_item_name")) RobbedItemName = *v;
  if (auto v = read("robbed_item_image_url")) RobbedItemImageUrl = *v;
  StartCoroutine(Opening());
}

engine::Routine RobbedPopupScript::Opening() {
  co_await engine::WaitForSeconds{kOpeningSeconds};
  if (FastForward) FastForward->SetActive(true);
  // Activating the robber sets off RobbedAnimationScript::OnEnable, so his three seconds count
  // from here and not from the popup's start.
  if (Character) Character->SetActive(true);
  CurrencyState::Current().pendingRobbed = false;
}

void RobbedPopupScript::Update() {
  // Once the pitch is raised the test on it fails, so this acts once per fast-forward; the way
  // back to 1 is in Closing.
  if (engine::Time::timeScale() > 1 && RobbedMusic && RobbedMusic->pitch() <= 1)
    RobbedMusic->set_pitch(kFastPitch);
}

void RobbedPopupScript::RobbedAnimationComplete() {
  engine::Time::set_timeScale(1);
  // Closing runs on the popup and not on the robber, so switching him off below does not stop it;
  // that switch is what its wait looks for.
  StartCoroutine(Closing());
  if (animationScript && animationScript->Character) animationScript->Character->SetActive(false);
}

void RobbedPopupScript::ShowPopup() { StartCoroutine(Closing()); }

engine::Routine RobbedPopupScript::Closing() {
  engine::Ref<RobbedPopupScript> self = this;
  auto gone = [self] {
    // An absent robber or scene script counts as gone, so the wait does not hang on it.
    return !self || !self->animationScript || !self->animationScript->Character ||
           !self->animationScript->Character->activeSelf();
  };
  co_await engine::WaitUntil(gone);
  if (CurrencyManager::Instance()) CurrencyManager::Refresh(true);
  engine::Time::set_timeScale(1);
  if (RobbedMusic) RobbedMusic->set_pitch(1);
  Render();
}

void RobbedPopupScript::Render() {
  if (Content) Content->SetActive(true);
  if (FastForward) FastForward->SetActive(false);
  engine::Ref<engine::AudioSource> sound = Laugh;
  if (RobbedType == kCoins) {
    if (RobbedItemImage) {
      RobbedItemImage->SetSprite(CoinSprite);
      RobbedItemImage->transform()->set_localPosition({0, kCoinHeight, 0});
      RobbedItemImage->transform()->set_localScale({1, 1, 1});
    }
    // Two terms are nested: for 25 coins the common term takes "25" first, and the result then
    // replaces "[0]" in the robbery sentence.
    const std::string coins =
        Replace(TrekvaleManager::GetTranslatedTerm(kCommonCoinsTerm), std::to_string(RobbedAmount));
    if (Text) Text->text = Replace(TrekvaleManager::GetTranslatedTerm(kCoinsTerm), coins);
  } else {
    if (RobbedItemImage) RobbedItemImage->LoadImage(RobbedItemImageUrl);
    // The backend names only these; another type still tells the player
    // that something happened rather than showing an empty card.
    const char* term = RobbedType == kItem    ? kItemTerm
                       : RobbedType == kSaved ? kSavedTerm
                                              : kUnknownTerm;
    if (Text) Text->text = Replace(TrekvaleManager::GetTranslatedTerm(term), RobbedItemName);
    if (RobbedType == kSaved) sound = Puew;
  }
  if (sound) sound->Play();
  if (AudioHandler* audio = AudioHandler::Instance(); audio && RobbedMusic)
    audio->StopSound(RobbedMusic, 0, 1);
  // BuildScene creates the popup locked against closing; it is unlocked here, after the card has
  // its content.
  if (auto* popup = GetComponent<Popup>()) {
    popup->AllowClose = true;
    popup->DisableClosing = false;
  }
  engine::Time::set_timeScale(1);
}

void RobbedAnimationScript::OnEnable() { StartCoroutine(Play()); }

engine::Routine RobbedAnimationScript::Play() {
  // At a time scale of 4 these 3 game seconds pass in 0.75 s of real time.
  co_await engine::WaitForSeconds{kSceneSeconds};
  RobbedAnimationComplete();
}

void RobbedAnimationScript::RobbedAnimationComplete() {
  if (RobbedPopup) RobbedPopup->RobbedAnimationComplete();
}

void RobbedPopupScript::BuildScene() {
  GameObject* root = GameObject::Create(kPopupName);
  root->SetActive(false);
  auto* base = root->AddComponent<Popup>();
  base->AllowClose = false;
  base->DisableClosing = true;
  auto* robbed = root->AddComponent<RobbedPopupScript>();
  scene::Button("Backdrop", root->transform(), {0, 0, 1}, {6, 5});
  // Starts inactive because his scene begins as soon as he is enabled, which is left to Opening.
  GameObject* character = scene::Child("Character", root, {0, 0, 0}, false);
  scene::Sprite(character, "Robber");
  auto* animation = character->AddComponent<RobbedAnimationScript>();
  animation->RobbedPopup = robbed;
  animation->Character = character;
  robbed->Character = character;
  robbed->animationScript = animation;
  GameObject* forward =
      scene::Button("FastForward", root->transform(), {2.4f, -2, 0}, {0.8f, 0.8f}, false);
  forward->AddComponent<engine::SpriteRenderer>();
  forward->AddComponent<GenericFastForward>()->timeScale = kFastForwardScale;
  robbed->FastForward = forward;
  GameObject* content = scene::Child("Content", root, {0, 0, 0}, false);
  robbed->Content = content;
  engine::Transform* c = content->transform();
  scene::Label("Title", c, {0, 1.8f, 0}, TrekvaleManager::GetTranslatedTerm(kTitleTerm));
  robbed->Text = scene::Label("Text", c, {0, 1.1f, 0});
  GameObject* picture = scene::Child("RobbedItemImage", c, {0, 0, 0});
  auto* image = picture->AddComponent<AsyncImageScript>();
  image->Image = picture->AddComponent<engine::SpriteRenderer>();
  robbed->RobbedItemImage = image;
  robbed->CoinSprite = scene::Art("Coin");
  robbed->Laugh = scene::Sound("Laugh", root->transform(), "RobberLaugh", 1.5);
  robbed->Puew = scene::Sound("Puew", root->transform(), "RobberSaved", 1);
  robbed->RobbedMusic = scene::Sound("RobbedMusic", root->transform(), "RobbedMusic", 20, true);
  // Sits under Content, so it appears only along with the card.
  GameObject* close = scene::Button("CloseButton", c, {2.6f, 2.1f, 0}, {0.8f, 0.8f});
  close->AddComponent<engine::SpriteRenderer>();
  engine::Ref<GameObject> self = root;
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (!self) return;
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(self.get());
  });
  root->SetActive(true);
  if (robbed->RobbedMusic) robbed->RobbedMusic->Play();
}

}  // namespace game
