/*
 * Runs the popup that answers a friend's coin request. Start reads the request from the parameter
 * bundle, fills the labels and the slider, and then reveals the content. Send and HangUp share the
 * answering flag, which keeps a second answer from starting while one is under way, and both end
 * in Given, which closes the popup on success and frees it for another try on failure. BuildScene
 * wires the whole object tree while its root is inactive.
 */
#include "game/passport/AskForCoinsSendScript.h"

#include <algorithm>
#include <optional>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/passport/AskForCoinsParts.h"
#include "game/passport/AskForCoinsRequest.h"
#include "game/passport/ProfileImageScript.h"
#include "game/services/FacebookMethods.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SliderScript.h"
#include "game/ui/TextPopupScript.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;

std::string Term(const char* key) { return TrekvaleManager::GetTranslatedTerm(key); }

}  // namespace

// RequestedCoins has to be settled before the slider is set up, because it caps the range. With
// 300 coins and an ask of 500 the slider ends at 300, with 900 coins it ends at 500, and a
// negative balance gives 0.
void AskForCoinsSendScript::Start() {
  const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle();
  using ask_for_coins::Text;
  using ask_for_coins::Whole;
  ObjectId = Text(bundle, kObjectIdKey, ObjectId);
  FacebookId = Text(bundle, kFacebookIdKey, FacebookId);
  FBRequestId = Text(bundle, kFBRequestIdKey, FBRequestId);
  Name = Text(bundle, kNameKey, Name);
  const int64_t asked = Whole(bundle, kRequestedCoinsKey, RequestedCoins);
  // Checked while still 64 bits wide, since narrowing first could turn a huge number into a
  // plausible one. An ask of 250 stays 250, while -5 and 3,000,000,000 both become 0.
  RequestedCoins = asked < 0 || asked > INT32_MAX ? 0 : static_cast<int32_t>(asked);
  RequestId = Whole(bundle, kRequestIdKey, RequestId);
  UserCoins = Whole(bundle, kUserCoinsKey, UserCoins);

  // He gives of his own coins, never more than was asked.
  if (Slider)
    Slider->SetMaxValue(
        std::max<int64_t>(0, std::min<int64_t>(CurrencyManager::Coins(), RequestedCoins)));
  if (NameText) NameText->text = Name + ":";
  if (MessageText)
    MessageText->text =
        "\"" + ask_for_coins::Term(kMessageTerm, std::to_string(RequestedCoins)) + "\"";
  if (UserInfoText)
    UserInfoText->text = ask_for_coins::Term(kUserInfoTerm, Name, std::to_string(UserCoins));
  // Revealed only after the labels and the slider are filled, so the player does not see them
  // empty.
  if (Content) Content->SetActive(true);
  if (ProfileImage)
    ProfileImage->LoadImage(
        FacebookMethods::GetPictureURL(FacebookId, kPictureSize, kPictureSize, "square"));
}

void AskForCoinsSendScript::Send() {
  if (answering || !Slider) return;
  // Read once and captured by value, so the sum in the question is the sum given, even if the
  // slider moves afterwards.
  const int64_t amount = Slider->GetValue();
  engine::Ref<AskForCoinsSendScript> self(this);
  TextPopupScript::Show(
      Term(kConfirmTitleTerm), ask_for_coins::Term(kConfirmTextTerm, std::to_string(amount), Name),
      Term(kYesTerm),
      [self, amount] {
        // Tested again because time passes between the question and the yes: the popup may be
        // gone, or another answer may have started.
        if (!self || self->answering) return;
        // Set before the call, so that a callback that ran at once would still leave the flag
        // cleared.
        self->answering = true;
        AskForCoinsRequest::Accept(self->FBRequestId, self->FacebookId, self->RequestId, amount,
                                   self->ObjectId, [self](bool success) {
                                     // Outside the test of self: the balance is refreshed after a
                                     // failure too, and also when the popup has closed in the
                                     // meantime.
                                     if (CurrencyManager::Instance())
                                       CurrencyManager::Refresh(false);
                                     if (self) self->Given(success);
                                   });
      },
      Term(kNoTerm),
      [self] {
        // A no closes the whole popup and leaves the request unanswered, as neither Accept nor
        // Decline is called.
        if (self) self->Close();
      });
}

// The flag drops on either outcome. After a failure the popup stays open and both buttons work
// again.
void AskForCoinsSendScript::Given(bool success) {
  answering = false;
  if (success) Close();
}

// Declines at once, without the question that Send asks first.
void AskForCoinsSendScript::HangUp() {
  if (answering) return;
  answering = true;
  engine::Ref<AskForCoinsSendScript> self(this);
  AskForCoinsRequest::Decline(FBRequestId, RequestId, [self](bool success) {
    if (self) self->Given(success);
  });
}

// Does not look at answering, so the popup can close while a reply is still due; the callbacks
// test self for that reason.
void AskForCoinsSendScript::Close() {
  if (PopupsManager* popups = PopupsManager::Existing()) popups->ClosePopup(gameObject());
}

void AskForCoinsSendYesButton::Awake() {
  Handle(messages::kClicked, &AskForCoinsSendYesButton::Clicked);
}

void AskForCoinsSendYesButton::Clicked() {
  if (Send) Send->Send();
}

void AskForCoinsSendScript::BuildScene() {
  using scene::Button;
  using scene::Child;
  using scene::Label;
  GameObject* root = GameObject::Create(kPopupScene);
  root->SetActive(false);
  root->AddComponent<Popup>();
  auto* popup = root->AddComponent<AskForCoinsSendScript>();
  GameObject* content = Child("Content", root->transform(), {0, 0, 0}, false);
  Transform* c = content->transform();
  // Lies behind the controls, at a greater z, and takes the taps that miss them.
  Child("Backdrop", c, {0, 0, 0.5f})->AddComponent<engine::BoxCollider2D>()->size = {7, 8};
  popup->Content = content;
  popup->ProfileImage = ask_for_coins::BuildPicture("ProfileImage", c, {-2, 2.6f, -0.1f});
  popup->NameText = Label("NameText", c, {0.5f, 3, -0.1f});
  popup->MessageText = Label("MessageText", c, {0.5f, 2.3f, -0.1f});
  popup->UserInfoText = Label("UserInfoText", c, {0, 1.2f, -0.1f});
  popup->Slider = ask_for_coins::BuildSlider(c, {0, 0, -0.1f});
  GameObject* yes = Button("YesButton", c, {1.4f, -2, -0.2f}, {2.4f, 0.8f});
  yes->AddComponent<AskForCoinsSendYesButton>()->Send = popup;
  Label("Text", yes->transform(), {0, 0, -0.01f}, Term(kGiveTerm));
  GameObject* hangUp = Button("HangUpButton", c, {-1.4f, -2, -0.2f}, {2.4f, 0.8f});
  Label("Text", hangUp->transform(), {0, 0, -0.01f}, Term(kHangUpTerm));
  // The button closures hold this reference instead of the bare pointer, so they can test whether
  // the popup still exists.
  engine::Ref<AskForCoinsSendScript> self(popup);
  hangUp->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->HangUp();
  });
  GameObject* close = Button("CloseButton", c, {3, 3.6f, -0.5f}, {0.8f, 0.8f});
  close->AddComponent<engine::SpriteRenderer>()->size = {0.8f, 0.8f};
  Label("Text", close->transform(), {0, 0, -0.01f}, "X");
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->Close();
  });
  // Comes last, when every reference that Start and the buttons use is in place.
  root->SetActive(true);
}

}  // namespace game
