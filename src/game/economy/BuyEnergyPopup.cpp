/*
 * Offers energy in two ways: Buy adds the full maximum, free or for the current price, and GetFree
 * asks for a rewarded video whose reward GrantFree pays as half the maximum. Awake picks the
 * title, Start works out the price and fills the labels, and Update keeps the energy count
 * current. Refill shows the flying reward and adds the energy for both ways. The buying flag is
 * held while a payment is pending and until the popup closes, so one popup does not refill twice
 * through Buy. BuildTemplate builds the object tree and ties the two buttons to their methods.
 */
#include "game/economy/BuyEnergyPopup.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/QzSupersonicManager.h"
#include "game/ui/FastCurrencyReceived.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TextInfoScript.h"
#include "game/ui/TutorialScript.h"

namespace game {

namespace {

constexpr const char* kBadPriceLog =
    "The refill price setting has no usable type and amount; the default price stays";

// Kept in the world's state and not in the popup, because the opener sets it before the popup
// exists.
struct BuyEnergyPopupState {
  bool autoOpened = false;
};

// Replaces the first mark only; text without the mark comes back unchanged. "[0] left" with the
// value "3" becomes "3 left".
std::string Replaced(std::string text, const std::string& mark, const std::string& value) {
  if (size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
  return text;
}

// Whole-number division: a maximum of 25 gives 12. The video label and GrantFree both use this, so
// the amount shown is the amount added.
int64_t HalfMax() { return CurrencyManager::MaxEnergy() / 2; }

void SetText(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
  if (label) label->text = text;
}

void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

BuyEnergyPopup* BuyEnergyPopup::Instance() { return engine::InstanceSlot<BuyEnergyPopup>().get(); }

// Created at the first call and then shared for the whole run of the program, unlike AUTO, which
// belongs to the current world.
BuyEnergyPopup::Hooks& BuyEnergyPopup::hooks() {
  static Hooks h;
  return h;
}

bool& BuyEnergyPopup::AUTO() {
  return engine::World::Current().State<BuyEnergyPopupState>().autoOpened;
}

// The limit day itself is included: with a setting of 3, day 3 is still free and day 4 is not. Buy
// asks again at the tap and does not rely on what Start displayed.
bool BuyEnergyPopup::RefillIsFree() {
  // A missing setting reads -1: never free.
  return CurrencyManager::TrekvaleDay() <=
         FirebaseManager::GetRemoteConfigValue(FirebaseManager::kFreeEnergyRefillDay);
}

void BuyEnergyPopup::Awake() {
  engine::InstanceSlot<BuyEnergyPopup>() = this;
  SetText(TitleText, TrekvaleManager::GetTranslatedTerm(AUTO() ? kTitleAutoTerm : kTitleTerm));
  // Cleared only after the title has been chosen from it. Left set, it would give the automatic
  // title to the next popup the player opens by hand.
  AUTO() = false;
}

void BuyEnergyPopup::Start() {
  // The defaults go in first, so a missing setting, text that is no JSON object or a rejected
  // price all leave 5 tickets as the price.
  buyType = kTickets;
  buyPrice = kDefaultPrice;
  SetText(FillEnergyText, "x" + std::to_string(CurrencyManager::MaxEnergy()));
  SetText(VideoEnergyText, "x" + std::to_string(HalfMax()));

  if (auto text =
          FirebaseManager::GetRemoteConfigStringValue(FirebaseManager::kRefillCurrencyPrice)) {
    if (auto price = JsonReader::ParseObject(*text)) {
      const Json* type = JsonReader::Find(*price, "type");
      const Json* amount = JsonReader::Find(*price, "amount");
      auto typeText = type ? JsonReader::ToString(*type) : std::nullopt;
      auto amountValue = amount ? JsonReader::ToLong(*amount) : std::nullopt;
      // A price of nothing or less would pay nothing or grant instead.
      if (typeText && amountValue && *amountValue >= 1 && *amountValue <= INT32_MAX) {
        // Type and amount are taken over together or not at all, so a remote type is never paired
        // with the default amount. The upper bound checked above lets the cast to int keep the
        // value: "COINS" with 20 gives a price of 20 coins, while an amount of 0 ends in the
        // warning.
        buyType = *typeText;
        buyPrice = static_cast<int>(*amountValue);
      } else {
        engine::Debug::LogWarning(kBadPriceLog);
      }
    }
  }

  const bool free = RefillIsFree();
  SetActive(BuyCoinsSymbol, buyType == kCoins);
  SetActive(BuyTicketsSymbol, buyType == kTickets);
  SetActive(BuyFreeSymbol, free);
  SetActive(BuyFreeFingerSymbol, free);
  SetText(BuyPriceText,
          free ? TrekvaleManager::GetTranslatedTerm(kFreeTerm) : "x" + std::to_string(buyPrice));
  WriteRemaining(FirebaseManager::EnergyVideosLeft());

  // The content was built inactive and is turned on only now, after the price, the symbols and the
  // video count have been set.
  SetActive(Content, true);
  SetText(EnergyText, std::to_string(CurrencyManager::Energy()) + "/" +
                          std::to_string(CurrencyManager::MaxEnergy()));
}

void BuyEnergyPopup::Update() {
  if (!introAsked_) {
    // Set before the guide is looked up, so the question is put once per popup even when there is
    // no hook, no guide or the intro was seen before.
    introAsked_ = true;
    TutorialScript* guide = hooks().cityGuide ? hooks().cityGuide() : nullptr;
    if (!engine::PlayerPrefs::HasKey(kSeenIntroPref) && guide) {
      std::vector<std::string> texts;
      for (const char* term : kIntroTerms)
        texts.push_back(TrekvaleManager::GetTranslatedTerm(term));
      // The preference is written by the callback and not here: if the guide never calls it, the
      // next popup asks for the intro again.
      guide->ShowTexts(kIntroKey, texts, [] { engine::PlayerPrefs::SetInt(kSeenIntroPref, 1); });
    }
  }
  // Rewrites the count every 30th frame, about twice a second at 60 frames per second, so energy
  // gained while the popup is open shows up without rebuilding the text each frame.
  if (engine::Time::frameCount() % kTextFrames == 0)
    SetText(EnergyText, std::to_string(CurrencyManager::Energy()) + "/" +
                            std::to_string(CurrencyManager::MaxEnergy()));
}

void BuyEnergyPopup::Buy() {
  SetActive(BuyFreeFingerSymbol, false);
  if (!buying) {
    if (RefillIsFree()) {
      // Not reset on this path: the popup closes itself a second later, and taps during that
      // second must not add another refill.
      buying = true;
      Refill(CurrencyManager::MaxEnergy());
      StartCoroutine(CloseLater());
    } else if (buyType == kCoins || buyType == kTickets) {
      // Set before the payment is requested. If it were set afterwards, a refusal answered at once
      // would clear the flag first and leave the button blocked.
      buying = true;
      engine::Ref<BuyEnergyPopup> self(this);
      // Handles the answer to the payment. A refusal frees the button for another try; a success
      // refills and then starts the delayed close. The Ref is tested because the popup may be
      // destroyed before the answer comes.
      auto paid = [self](bool ok) {
        if (!ok) {
          if (self) self->buying = false;
          return;
        }
        // The tickets are gone: the energy is owed even if the popup was closed meanwhile.
        if (!self) {
          // Adds the energy directly, since Refill needs the popup's own position for the flying
          // reward.
          CurrencyManager::AddEnergy(CurrencyManager::MaxEnergy());
          return;
        }
        self->Refill(CurrencyManager::MaxEnergy());
        self->StartCoroutine(self->CloseLater());
      };
      // A negative amount spends: a price of 5 is passed as -5.
      if (buyType == kCoins)
        CurrencyManager::AddCoins(-buyPrice, true, paid);
      else
        CurrencyManager::AddTickets(-buyPrice, true, paid);
    }
  }
  WriteRemaining(FirebaseManager::EnergyVideosLeft());
}

void BuyEnergyPopup::GetFree() {
  SetActive(BuyFreeFingerSymbol, false);
  const int left = FirebaseManager::EnergyVideosLeft();
  if (left < 1) {
    ShowNoVideos();
    WriteRemaining(0);
    return;
  }
  WriteRemaining(left);
  // The tests stop at the first that fails, so the video is requested only with a manager present
  // and a video available. A failure of any of them, the show call included, leads to the note
  // below. No energy is added here.
  if (QzSupersonicManager::Instance() && QzSupersonicManager::IsExtraEnergyVideoAvailable() &&
      QzSupersonicManager::ShowRefillEnergyRewardedVideo())
    return;  // GrantFree comes once the video has closed
  ShowNoVideos();
}

void BuyEnergyPopup::GrantFree() {
  // Counted before the label is rewritten, so the remaining number already includes this video.
  FirebaseManager::SeenEnergyVideo();
  Refill(HalfMax());
  WriteRemaining(FirebaseManager::EnergyVideosLeft());
}

// The flying reward and the balance get the same amount, and the balance does not wait for the
// animation. It reads the popup's transform, so it must run on a live popup.
void BuyEnergyPopup::Refill(int64_t amount) {
  FastCurrencyReceived::Init(FastCurrencyReceivedType::Energy, amount, transform()->position(),
                             nullptr, kFlyTimeScale);
  CurrencyManager::AddEnergy(amount);
}

void BuyEnergyPopup::WriteRemaining(int videosLeft) {
  SetText(RemainingTodayText,
          Replaced(TrekvaleManager::GetTranslatedTerm(kVideosLeftTerm), kCountMark,
                   std::to_string(videosLeft < 1 ? 0 : videosLeft)));
}

void BuyEnergyPopup::ShowNoVideos() {
  // The note appears at the video button, or at the popup's own position when the button is gone.
  const engine::Vector3 at =
      FreeButton ? FreeButton->transform()->position() : transform()->position();
  TextInfoScript::Show(TrekvaleManager::GetTranslatedTerm(kVideosNoneTerm), at);
}

// Waits one second and then closes by the first way that applies: through the stack if it lists
// this object, through the Popup component, or by destroying the object.
engine::Routine BuyEnergyPopup::CloseLater() {
  co_await Yielders::Get(kCloseSeconds);
  PopupsManager* stack = PopupsManager::Existing();
  const bool stacked =
      stack && std::any_of(stack->Popups.begin(), stack->Popups.end(),
                           [this](const auto& p) { return p.get() == gameObject(); });
  if (stacked)
    stack->ClosePopup(gameObject());
  else if (auto* popup = GetComponent<Popup>())
    popup->Close();
  else
    engine::Destroy(gameObject());
}

engine::GameObject* BuyEnergyPopup::BuildTemplate() {
  using engine::GameObject;
  GameObject* root = GameObject::Create(kTemplateName);
  root->AddComponent<Popup>();
  auto* popup = root->AddComponent<BuyEnergyPopup>();
  // Positions are local to the parent. FillEnergyText at 0.6 above a button placed at -0.5
  // therefore ends up at 0.1 within the content.
  const auto label = [](const char* name, engine::Transform* parent, engine::Vector3 at) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->set_localPosition(at);
    return o->AddComponent<engine::TextLabel>();
  };
  const auto sprite = [](const char* name, engine::Transform* parent, engine::Vector3 at) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->set_localPosition(at);
    o->AddComponent<engine::SpriteRenderer>()->sprite =
        std::make_shared<engine::Sprite>(engine::Sprite{name, nullptr});
    return o;
  };
  // A button calling one of the popup's operations on a tap.
  const auto button = [root](const char* name, engine::Transform* parent, engine::Vector3 at,
                             void (BuyEnergyPopup::*op)()) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->set_localPosition(at);
    o->AddComponent<engine::BoxCollider2D>()->size = {2.2f, 0.9f};
    // Its face draws it in the popup's order, above the black background,
    // so a tap reaches it.
    o->AddComponent<engine::SpriteRenderer>()->sprite =
        std::make_shared<engine::Sprite>(engine::Sprite{name, nullptr});
    // The popup component must already be on the root here, which is why it is added before any
    // button is made. The Ref is tested at each tap, so a tap after the popup is gone does
    // nothing.
    engine::Ref<BuyEnergyPopup> target(root->GetComponent<BuyEnergyPopup>());
    o->AddComponent<OnClickEvent>()->Receiver.push_back([target, op] {
      if (target) (target.get()->*op)();
    });
    return o;
  };

  GameObject* content = GameObject::Create("Content", root->transform());
  popup->Content = content;
  content->SetActive(false);
  engine::Transform* c = content->transform();
  GameObject* backdrop = GameObject::Create("Backdrop", c);
  backdrop->transform()->set_localPosition({0, 0, 1});
  backdrop->AddComponent<engine::BoxCollider2D>()->size = {6, 6};
  popup->TitleText = label("TitleText", c, {0, 2.5f, 0});
  popup->EnergyText = label("EnergyText", c, {0, 1.7f, 0});

  GameObject* refill = button("BuyButton", c, {-1.4f, -0.5f, 0}, &BuyEnergyPopup::Buy);
  popup->FillEnergyText = label("FillEnergyText", refill->transform(), {0, 0.6f, 0});
  popup->BuyPriceText = label("BuyPriceText", refill->transform(), {0.2f, 0, 0});
  popup->BuyCoinsSymbol = sprite("BuyCoinsSymbol", refill->transform(), {-0.6f, 0, 0});
  popup->BuyTicketsSymbol = sprite("BuyTicketsSymbol", refill->transform(), {-0.6f, 0, 0});
  popup->BuyFreeSymbol = sprite("BuyFreeSymbol", refill->transform(), {-0.6f, 0, 0});
  popup->BuyFreeFingerSymbol = sprite("BuyFreeFingerSymbol", refill->transform(), {0.8f, -0.5f, 0});

  GameObject* video = button("FreeButton", c, {1.4f, -0.5f, 0}, &BuyEnergyPopup::GetFree);
  popup->FreeButton = video;
  popup->VideoEnergyText = label("VideoEnergyText", video->transform(), {0, 0.6f, 0});
  popup->RemainingTodayText = label("RemainingTodayText", c, {0, -1.8f, 0});
  return root;
}

}  // namespace game
