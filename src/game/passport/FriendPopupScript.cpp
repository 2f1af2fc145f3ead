/*
 * Shows a friend's card, from which the player can send coins, challenge, chat or open the
 * friend's passport. Show leaves the friend's id in the parameters and opens the scene, Awake
 * takes the id out and holds the popup back, and Start asks the server for the details. ShowFriend
 * fills everything in, lets the popup appear and sets Loaded, without which the send button does
 * nothing. Challenges and chats go out through hooks that other code supplies, while coins are
 * posted by the send button itself.
 */
#include "game/passport/FriendPopupScript.h"

#include <cmath>
#include <optional>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "game/common/AlphaScript.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/FormFields.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/passport/PassportTimeline.h"
#include "game/services/FacebookMethods.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/PassportStarProgressBar.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SliderButtonScript.h"
#include "game/ui/SliderScript.h"
#include "game/ui/TextPopupScript.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;

// Both replies read here, the friend's details and the result of sending coins, are looked up by
// these two keys.
constexpr const char* kSuccessKey = "success";
constexpr const char* kDataKey = "data";
constexpr float kSendFadeSeconds = 1;
constexpr float kSentFadeSeconds = 2;

// Fills the first occurrence of the mark only and returns the text unchanged when there is none.
// With "[0]" and "3", "[0] of [1]" becomes "3 of [1]", so two marks take two nested calls.
std::string Replace(std::string text, const std::string& mark, const std::string& with) {
  if (const size_t at = text.find(mark); at != std::string::npos)
    text.replace(at, mark.size(), with);
  return text;
}

std::string Term(const char* key) { return TrekvaleManager::GetTranslatedTerm(key); }

// A number the reply may send as a number or as its text; 0 when neither.
int64_t Whole(const Json& data, const char* key) {
  const Json* value = JsonReader::Find(data, key);
  // A missing id therefore reads as 0, which Challenge and Chat treat as no friend.
  return value ? JsonReader::ToLong(*value).value_or(0) : 0;
}

void ShowScriptError() {
  SimplePopupHandler::ShowSimplePopup(WwwManager::kErrorTitle, Term(WwwManager::kScriptErrorTerm),
                                      WwwManager::kErrorButtonText);
}

}  // namespace

// One set of hooks for all popups, created on first use, so other code can fill it before any
// popup exists. It is returned by reference for that purpose, and a hook left unset is tested for
// before the call.
FriendPopupScript::Hooks& FriendPopupScript::hooks() {
  static Hooks h;
  return h;
}

// The id has to be stored before the popup is requested, because Awake looks for it there.
void FriendPopupScript::Show(const std::string& friendId, engine::Vector3 startPosition) {
  ParameterPassing::PutParameter(kFriendIdKey, friendId);
  if (PopupsManager* popups = PopupsManager::Instance())
    popups->ShowPopup(kPopupScene, startPosition);
}

// Awake fills the slot and OnDestroy releases it, so callers must expect null when no friend popup
// is open.
FriendPopupScript* FriendPopupScript::Instance() {
  return engine::InstanceSlot<FriendPopupScript>().get();
}

// Limits a gift to about half of the player's coins: 100 coins allow 50. The rounding is that of
// the current floating-point mode, which is ties to even unless something changes it.
int64_t FriendPopupScript::SliderMaximum(int64_t myCoins) {
  if (myCoins <= 0) return 0;
  // Single precision, ties to even: 7 gives 4, 5 gives 2, 1 gives 0.
  const float half = static_cast<float>(myCoins) * 0.5f;
  return static_cast<int64_t>(std::nearbyint(half));
}

// The cast drops the fraction, so a maximum of 5 starts at 2. A player with 7 coins gets a maximum
// of 4 and a start of 2; a maximum of 1 starts at 0, and the slider must be moved before anything
// can be sent.
int64_t FriendPopupScript::SliderStart(int64_t maximum) {
  return static_cast<int64_t>(static_cast<float>(maximum) * 0.5f);
}

// "Lars" stays "Lars" and "Anna" becomes "Annas". The test for an empty name comes first because
// back() on an empty string is undefined.
std::string FriendPopupScript::Possessive(const std::string& name) {
  if (!name.empty() && (name.back() == 's' || name.back() == 'S')) return name;
  return name + "s";
}

void FriendPopupScript::Awake() {
  engine::InstanceSlot<FriendPopupScript>() = this;
  if (Content) Content->SetActive(false);
  // Keeps the popup from appearing until ShowFriend has its data and sets this back to true.
  if (auto* popup = GetComponent<Popup>()) popup->AllowShow = false;
  const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle();
  // Without a bundle this is an empty iterator that must not be compared; the next condition tests
  // the bundle first and so never gets that far.
  const auto it = bundle ? bundle->find(kFriendIdKey) : Bundle::const_iterator{};
  if (!bundle || it == bundle->end() || it->second.empty()) {
    // Start closes it, once the stack holds it.
    engine::Debug::LogWarning("The friend popup was opened for no friend");
    return;
  }
  FacebookId = it->second;
  // Removed once copied, so that a later popup opened for no friend does not pick up this id.
  ParameterPassing::ClearParameter(kFriendIdKey);
}

void FriendPopupScript::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void FriendPopupScript::Start() {
  if (FacebookId.empty()) {
    Close();
    return;
  }
  engine::Ref<FriendPopupScript> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kInfoScript, FormFields{{"f", FacebookId}},
                         [self](const std::optional<Json>& reply) {
                           // The reply may arrive after the player has closed the popup.
                           if (!self) return;
                           const Json* data = reply && JsonReader::Has(*reply, kSuccessKey)
                                                  ? JsonReader::Object(*reply, kDataKey)
                                                  : nullptr;
                           if (!data) {
                             // Only a reply that came but cannot be used is reported here. With no
                             // reply at all the popup just closes.
                             if (reply)
                               WwwManager::ReportUnusableReply(
                                   kInfoScript, "no success flag, or data that is no object");
                             self->Close();
                             return;
                           }
                           self->ShowFriend(*data);
                         });
}

// Every label is optional and tested before use. The order matters at the end: the popup may
// appear, its content is switched on and Loaded is set only after all values are in place.
void FriendPopupScript::ShowFriend(const Json& data) {
  const std::string name = JsonReader::String(data, "name");
  // Takes the first word: "Anna Berg" gives "Anna". Without a space, find returns npos and substr
  // keeps the whole name. The name and location labels show the full name, the other texts the
  // short one.
  FriendName = name.substr(0, name.find(' '));
  if (FriendNameText) FriendNameText->text = name;
  if (FriendLocationText)
    FriendLocationText->text = Replace(Replace(Term(kInCityTerm), "[0]", name), "[1]",
                                       JsonReader::String(data, "location_name"));
  if (HelpTitle) HelpTitle->text = Replace(Term(kHelpTitleTerm), "[0]", FriendName);
  if (HelpText) HelpText->text = Replace(Term(kHelpTextTerm), "[0]", FriendName);
  if (PassportText)
    PassportText->text = Replace(Term(kPassportTerm), "[0]", Possessive(FriendName));
  const int64_t stars = Whole(data, "stars");
  const int64_t maxStars = Whole(data, "max_stars");
  if (StarsText)
    StarsText->text = Replace(Replace(Term(kStarsTerm), "[0]", std::to_string(stars)), "[1]",
                              std::to_string(maxStars));
  // With no stars the filled part stays hidden, as BuildScene leaves it. Otherwise 12 stars of 48
  // fill a quarter of the bar; both numbers become float first, since whole-number division would
  // give 0.
  if (stars > 0) {
    if (ProgressBarGreen) ProgressBarGreen->SetActive(true);
    // More stars than the goals count (or no goals) is a full bar.
    if (ProgressBar)
      ProgressBar->SetCapacity(
          maxStars > 0 ? static_cast<float>(stars) / static_cast<float>(maxStars) : 1.0f);
  }
  if (FriendImage)
    FriendImage->LoadImage(FacebookMethods::GetPictureURL(FacebookId, kPictureSize, kPictureSize));
  // The server's numeric id, which Challenge and Chat pass on. Sending coins and opening the
  // passport go by FacebookId instead.
  FriendId = Whole(data, "id");
  // The balance comes with this reply, not from CurrencyManager. For 100 coins the maximum is 50
  // and the slider starts at 25.
  const int64_t maximum = SliderMaximum(Whole(data, "my_coins"));
  const int64_t start = SliderStart(maximum);
  if (Slider) {
    Slider->MaxValue = maximum;
    Slider->SliderValue = start;
  }
  // BuildScene gives this same label to the slider as its ValueText; writing it here makes the
  // first number shown match the start value.
  if (AmountText) AmountText->text = std::to_string(start);
  if (auto* popup = GetComponent<Popup>()) popup->AllowShow = true;
  if (Content) Content->SetActive(true);
  // Set last, because the send button takes it to mean that the slider holds real values.
  Loaded = true;
}

void FriendPopupScript::Challenge() {
  // The player is told when there is no usable id or no hook, whereas Chat does nothing in the
  // same cases.
  if (FriendId <= 0 || !hooks().challenge) {
    ShowScriptError();
    return;
  }
  // The callback captures nothing of the popup, so it can still report the result after the popup
  // has closed.
  hooks().challenge(FriendId, [](bool made) {
    // Only a duel the server made is told as sent.
    if (!made) {
      ShowScriptError();
      return;
    }
    TextPopupScript::Show(kChallengedTitle, kChallengedText, kChallengedButton, [] {});
  });
}

void FriendPopupScript::Chat() {
  if (FriendId > 0 && hooks().chat) hooks().chat(FriendId);
}

void FriendPopupScript::OpenPassport() {
  // Both parameters go in before the passport popup is requested. The friend's id has to be put
  // back because Awake removed it.
  ParameterPassing::PutParameter(kForceCurrentLocationKey, "1");
  ParameterPassing::PutParameter(kFriendIdKey, FacebookId);
  // Writes through the returned reference into a value kept by PassportTimeline, so it outlasts
  // this popup.
  PassportTimeline::ForceCityId() = 0;
  if (PopupsManager* popups = PopupsManager::Instance())
    popups->ShowAssetBundlePopup(kPassportPopup, true, true, false, false);
}

void FriendPopupScript::Close() {
  if (PopupsManager* popups = PopupsManager::Existing()) popups->ClosePopup(gameObject());
}

void FriendPopupSendButton::Awake() { Handle(messages::kClicked, &FriendPopupSendButton::Clicked); }

void FriendPopupSendButton::Clicked() {
  // Two flags block a tap for different reasons: clicked while a request is under way, and Sent
  // for good once coins have gone out. This popup therefore sends coins successfully at most once.
  if (clicked || Sent || !FriendPopup || !FriendPopup->Loaded || !FriendPopup->Slider) return;
  const int64_t amount = FriendPopup->Slider->GetValue();
  // The slider can stand at 0, for instance when the player has a single coin and the maximum is
  // 0; nothing is posted then.
  if (amount < 1) return;
  clicked = true;
  engine::Ref<FriendPopupSendButton> self(this);
  WwwManager::DoPostJson(
      WwwManager::API_URL() + FriendPopupScript::kSendScript,
      FormFields{{"f", FriendPopup->FacebookId}, {"c", std::to_string(amount)}},
      [self, amount](const std::optional<Json>& reply) {
        if (!self) return;
        // Cleared before any of the exits below, so that after a lost, unusable or refused reply
        // the button works again. After a success Sent takes over.
        self->clicked = false;
        if (!reply) return;
        const Json* success = JsonReader::Find(*reply, kSuccessKey);
        // Three outcomes are kept apart: empty when the flag is missing or unreadable, false for a
        // refusal, true for coins sent.
        const std::optional<bool> yes = success ? JsonReader::ToFlag(*success) : std::nullopt;
        const Json* data = JsonReader::Find(*reply, kDataKey);
        // The data object is required only with a success, so a refusal that carries none still
        // counts as a proper answer.
        if (!yes || (*yes && (!data || !data->is_object()))) {
          WwwManager::ReportUnusableReply(FriendPopupScript::kSendScript,
                                          "no success flag, or data that is no object");
          return;
        }
        // A refusal pays nothing: the player may try again.
        if (!*yes) {
          ShowScriptError();
          return;
        }
        self->Sent = true;
        // With the colliders off, neither the button nor the knob takes taps any more, and the
        // slider stays at the amount that was sent.
        if (auto* box = self->GetComponent<engine::BoxCollider2D>()) box->set_enabled(false);
        if (self->SliderButton) {
          if (auto* knob = self->SliderButton->GetComponent<engine::BoxCollider2D>())
            knob->set_enabled(false);
          self->SliderButton->set_enabled(false);
        }
        // Uses the captured amount, not the slider, which could have moved while the request was
        // under way.
        if (self->SentText && self->FriendPopup)
          self->SentText->text =
              Replace(Replace(Term(FriendPopupScript::kSentTerm), "[0]", std::to_string(amount)),
                      "[1]", self->FriendPopup->FriendName);
        // Both fades start together, and the sent face takes twice as long to appear as the send
        // face takes to vanish.
        if (self->SendAlpha) self->SendAlpha->Animate(1, 0, kSendFadeSeconds);
        if (self->SentAlpha) self->SentAlpha->Animate(0, 1, kSentFadeSeconds);
        // The gift changed the balance, so the coins are fetched again; a refusal returns earlier
        // and skips this.
        if (CurrencyManager::Instance()) CurrencyManager::Refresh(false);
      });
}

void FriendPopupChallengeButton::Awake() {
  Handle(messages::kClicked, &FriendPopupChallengeButton::Clicked);
}
void FriendPopupChallengeButton::Clicked() {
  // The tap target holds no logic of its own: the popup decides whether a challenge can be made.
  if (Friend) Friend->Challenge();
}

void FriendPopupChatButton::Awake() { Handle(messages::kClicked, &FriendPopupChatButton::Clicked); }
void FriendPopupChatButton::Clicked() {
  if (FriendPopup) FriendPopup->Chat();
}

void FriendPopupPassportButton::Awake() {
  Handle(messages::kClicked, &FriendPopupPassportButton::Clicked);
}
void FriendPopupPassportButton::Clicked() {
  if (FriendPopup) FriendPopup->OpenPassport();
}

// Builds the popup in code and links its parts. The root stays inactive until the end, so that
// Content and the other references are set before the components start to use them.
void FriendPopupScript::BuildScene() {
  using scene::Button;
  using scene::Child;
  using scene::Label;
  GameObject* root = GameObject::Create(kPopupScene);
  root->SetActive(false);
  root->AddComponent<Popup>();
  GameObject* content = Child("Content", root->transform(), {0, 0, 0}, false);
  Transform* c = content->transform();
  // Catches the taps that would reach what lies under the popup.
  Child("Backdrop", c, {0, 0, 0.5f})->AddComponent<engine::BoxCollider2D>()->size = {7, 9};
  auto* popup = root->AddComponent<FriendPopupScript>();
  popup->Content = content;
  GameObject* picture = Child("FriendImage", c, {-2, 3, -0.1f});
  auto* image = picture->AddComponent<AsyncImageScript>();
  image->Image = Child("Image", picture->transform())->AddComponent<engine::SpriteRenderer>();
  image->MeasureImage = scene::Sprite(Child("Frame", picture->transform()), "FriendFrame");
  popup->FriendImage = image;
  popup->FriendNameText = Label("FriendNameText", c, {0.5f, 3.4f, -0.1f});
  popup->FriendLocationText = Label("FriendLocationText", c, {0.5f, 2.8f, -0.1f});
  popup->HelpTitle = Label("HelpTitle", c, {0, 1.8f, -0.1f});
  popup->HelpText = Label("HelpText", c, {0, 1.3f, -0.1f});
  popup->StarsText = Label("StarsText", c, {0, 0.6f, -0.1f});
  GameObject* bar = Child("ProgressBar", c, {0, 0.1f, -0.1f});
  popup->ProgressBar = bar->AddComponent<PassportStarProgressBar>();
  // Starts hidden; ShowFriend switches it on when the friend has at least one star.
  GameObject* green = Child("ProgressBarGreen", bar->transform(), {0, 0, -0.01f}, false);
  popup->ProgressBar->Fill = scene::Sprite(green, "PassportStarBarFill");
  popup->ProgressBarGreen = green;

  GameObject* track = Child("Slider", c, {0, -1, -0.1f});
  scene::Sprite(track, "SliderTrack")->size = {4, 0.3f};
  GameObject* knob = Button("SliderButton", track->transform(), {0, 0, -0.01f}, {0.6f, 0.6f});
  auto* slider = track->AddComponent<SliderScript>();
  auto* knobScript = knob->AddComponent<SliderButtonScript>();
  // Slider and knob point to each other, so both links have to be set.
  knobScript->Slider = slider;
  slider->SliderButton = knobScript;
  // The knob's limits match the track, which is 4 wide and centred on 0 and so runs from -2 to 2.
  slider->LeftMost = -2;
  slider->RightMost = 2;
  popup->AmountText = Label("AmountText", c, {0, -1.6f, -0.1f});
  slider->ValueText = popup->AmountText;
  popup->Slider = slider;

  GameObject* send = Button("SendButton", c, {0, -2.4f, -0.2f}, {2.4f, 0.8f});
  auto* sendButton = send->AddComponent<FriendPopupSendButton>();
  GameObject* sendFace = Child("SendFace", send->transform());
  sendButton->SendAlpha = sendFace->AddComponent<AlphaScript>();
  GameObject* sentFace = Child("SentFace", send->transform());
  sendButton->SentAlpha = sentFace->AddComponent<AlphaScript>();
  // Both faces lie on the same button, so the sent face starts fully transparent and appears only
  // after a success.
  sendButton->SentAlpha->alpha = 0;
  sendButton->SentText = Label("SentText", sentFace->transform());
  // Handed over so that the button can switch the knob off once the coins are sent.
  sendButton->SliderButton = knobScript;
  sendButton->FriendPopup = popup;

  GameObject* challenge = Button("ChallengeButton", c, {-2, -3.4f, -0.2f}, {1.6f, 0.8f});
  challenge->AddComponent<FriendPopupChallengeButton>()->Friend = popup;
  GameObject* chat = Button("ChatButton", c, {0, -3.4f, -0.2f}, {1.6f, 0.8f});
  chat->AddComponent<FriendPopupChatButton>()->FriendPopup = popup;
  GameObject* passport = Button("PassportButton", c, {2, -3.4f, -0.2f}, {1.6f, 0.8f});
  passport->AddComponent<FriendPopupPassportButton>()->FriendPopup = popup;
  popup->PassportText = Label("PassportText", passport->transform(), {0, 0, -0.01f});

  GameObject* close = Button("CloseButton", c, {3, 4, -0.5f}, {0.8f, 0.8f});
  close->AddComponent<engine::SpriteRenderer>()->size = {0.8f, 0.8f};
  Label("Text", close->transform(), {0, 0, -0.01f}, Term(kCloseTerm));
  // Captured instead of the bare pointer, so the close button can test whether the popup still
  // exists.
  engine::Ref<FriendPopupScript> self(popup);
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->Close();
  });
  root->SetActive(true);
}

}  // namespace game
