/*
 * Runs the banner from one static entry: Show either adds a gain to the banner on screen or
 * instantiates a fresh one from the template. Each part then plays its own coroutine, and
 * AllowAdditional decides how long gains may still join. An addition stops that coroutine and
 * starts it again without the slide-in, so the symbols and the final count cover the sum. Parts
 * switch themselves off at the end; the banner polls for that and destroys itself. Starting totals
 * come from CurrencyManager when a part begins, so Add begins parts before it refreshes them.
 */
#include "game/economy/GotCurrency.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/Debug.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/WorldState.h"
#include "game/common/AlphaScript.h"
#include "game/economy/CurrencyManager.h"
#include "game/ui/FlyInTweens.h"
#include "game/ui/TextMeshProAnimator.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Tweens;
using engine::Vector3;

struct Current {
  Ref<GotCurrency> banner;
};

// Begin switches a part's object on and the end of Sequence switches it off, so its own active
// flag tells whether it is on show.
bool Active(const Ref<GotCurrencyType>& part) { return part && part->gameObject()->activeSelf(); }

// True also for a part that has not begun, as the flag starts out true; a banner showing only
// coins can thus still take tickets.
bool Accepts(const Ref<GotCurrencyType>& part) { return part && part->AllowAdditional; }

void SetLocalY(const Ref<GameObject>& o, float y, float z) {
  if (!o) return;
  Vector3 p = o->transform()->localPosition();
  o->transform()->set_localPosition({p.x, y, z});
}

void SetX(const Ref<GotCurrencyType>& part, float x) {
  if (!part) return;
  Vector3 p = part->transform()->localPosition();
  part->TargetX = x;
  part->transform()->set_localPosition({x, p.y, p.z});
}

// The part stays inactive, so Active is false until Begin. The AlphaScript on the received
// container is what Sequence looks up for its fade.
GameObject* BuildPart(const char* name, engine::Transform* parent, GotCurrencyType** out) {
  GameObject* o = GameObject::Create(name, parent);
  o->SetActive(false);
  auto* part = o->AddComponent<GotCurrencyType>();
  GameObject* current = GameObject::Create("CurrentContainer", o->transform());
  part->CurrentContainer = current;
  part->FlyTarget = current;
  part->CurrentAmount =
      GameObject::Create("CurrentAmount", current->transform())->AddComponent<engine::TextLabel>();
  GameObject* received = GameObject::Create("ReceivedContainer", o->transform());
  received->AddComponent<AlphaScript>();
  part->ReceivedContainer = received;
  part->ReceivedAmountText = GameObject::Create("ReceivedAmount", received->transform())
                                 ->AddComponent<engine::TextLabel>();
  const std::string symbol = std::string(name) + "Symbol";
  // The name is captured by value, as the prefab may build symbols after this function's locals
  // are gone.
  part->Symbol = engine::Prefab("Symbol", [symbol] {
    GameObject* s = GameObject::Create(symbol);
    s->AddComponent<engine::SpriteRenderer>()->sprite =
        std::make_shared<engine::Sprite>(engine::Sprite{symbol, nullptr});
    return s;
  });
  *out = part;
  return o;
}

}  // namespace

// Both containers go to their hidden heights before the object is switched on, so they do not show
// at old places. Activation also comes before StartCoroutine, and stopping older coroutines keeps
// a single Sequence running.
void GotCurrencyType::Begin(int64_t start, int64_t received) {
  StartAmount = start;
  ReceivedAmount = received;
  AllowAdditional = true;
  if (CurrentAmount) CurrentAmount->text = std::to_string(StartAmount);
  if (ReceivedAmountText) ReceivedAmountText->text = std::to_string(ReceivedAmount);
  SetLocalY(CurrentContainer, kTotalHiddenY,
            CurrentContainer ? CurrentContainer->transform()->localPosition().z : 0);
  SetLocalY(ReceivedContainer, kReceivedHiddenY, kReceivedZ);
  gameObject()->SetActive(true);
  StopAllCoroutines();
  StartCoroutine(Sequence(true));
}

// With 30 on the way, adding 20 makes the received text count to 50, and the restarted Sequence
// later counts the total to StartAmount + 50. StartAmount itself stays as Begin set it.
void GotCurrencyType::AddAmount(int64_t amount) {
  if (!AllowAdditional) return;
  ReceivedAmount += amount;
  if (ReceivedAmountText)
    TextMeshProAnimator::Init(ReceivedAmountText->gameObject(), ReceivedAmount, kAddedCountSeconds);
  restartAnimation = true;
  StopAllCoroutines();
  if (gameObject()->activeInHierarchy()) StartCoroutine(Sequence(false));
}

// With five symbols the part waits 1 s, launches them over 0.4 s and waits 0.75 s for the last to
// land, so it takes additions for about 2.15 s from the latest start.
engine::Routine GotCurrencyType::Sequence(bool slideIn) {
  restartAnimation = false;
  if (slideIn) {
    if (CurrentContainer)
      Tweens::MoveLocal(CurrentContainer->transform(),
                        {CurrentContainer->transform()->localPosition().x, kTotalShownY,
                         CurrentContainer->transform()->localPosition().z},
                        kSlideSeconds)
          .SetEase(engine::Ease::InOutSine);
    if (ReceivedContainer)
      Tweens::MoveLocal(
          ReceivedContainer->transform(),
          {ReceivedContainer->transform()->localPosition().x, kReceivedShownY, kReceivedZ},
          kSlideSeconds)
          .SetEase(engine::Ease::InOutSine);
  }
  co_await engine::WaitForSeconds(kSymbolsWait);
  // Clamping before the cast keeps huge amounts within int: 3 gives three symbols, 2000 gives
  // five, and zero or less gives none.
  const int symbols = static_cast<int>(std::clamp<int64_t>(ReceivedAmount, 0, kMostSymbols));
  for (int i = 0; i < symbols; ++i) {
    if (i > 0) co_await engine::WaitForSeconds(kSymbolGap);
    LaunchSymbol();
  }
  co_await engine::WaitForSeconds(kSymbolFlight);
  // Closed before the total counts and the received text fades, so no addition can restart a part
  // that is already leaving.
  AllowAdditional = false;
  // Five symbols give 0.05 * 5 * 4 = 1 s, two give 0.1 s, and one or none gives 0.
  const double countSeconds = kCountPerPair * symbols * (symbols - 1);
  if (CurrentAmount)
    TextMeshProAnimator::Init(CurrentAmount->gameObject(), StartAmount + ReceivedAmount,
                              static_cast<float>(countSeconds));
  if (ReceivedContainer)
    if (auto* fader = ReceivedContainer->GetComponent<AlphaScript>())
      fader->Animate(1, 0, kFadeSeconds);
  // The fade takes 0.5 s, so a shorter count must not start the slide out early.
  co_await engine::WaitForSeconds(std::max<double>(countSeconds, kFadeSeconds));
  if (CurrentContainer)
    Tweens::MoveLocal(CurrentContainer->transform(),
                      {CurrentContainer->transform()->localPosition().x, kTotalHiddenY,
                       CurrentContainer->transform()->localPosition().z},
                      kSlideSeconds)
        .SetEase(engine::Ease::InOutSine);
  co_await engine::WaitForSeconds(kSlideSeconds);
  gameObject()->SetActive(false);
}

// The flight runs in world positions, from the received container to the target, and takes as long
// as Sequence waits after the last launch.
void GotCurrencyType::LaunchSymbol() {
  GameObject* symbol = Symbol ? engine::Instantiate(Symbol, transform()) : nullptr;
  if (!symbol) return;
  engine::Transform* t = symbol->transform();
  if (ReceivedContainer) t->set_position(ReceivedContainer->transform()->position());
  GameObject* target = FlyTarget ? FlyTarget.get() : CurrentContainer.get();
  const Vector3 to = target ? target->transform()->position() : Vector3(0, 0, 0);
  Ref<GameObject> self(symbol);
  // The callbacks hold a Ref and test it, because the symbol is a child of the part and can be
  // destroyed with the banner before a tween ends.
  flyin::Then(Tweens::Move(t, to, kSymbolFlight).SetEase(engine::Ease::InSine), [self] {
    if (!self) return;
    flyin::Then(Tweens::Scale(self->transform(), {0, 0, 0}, kSymbolShrink), [self] {
      if (self) engine::Destroy(self.get());
    });
  });
}

Ref<GotCurrency>& GotCurrency::Instance() { return engine::State<Current>().banner; }

// Both parts must still accept, even if the gain is in one currency. Otherwise a new banner takes
// the slot, while the older one plays on and removes itself.
void GotCurrency::Show(int64_t coins, int64_t tickets) {
  Ref<GotCurrency>& current = Instance();
  if (current && Accepts(current->ReceivedCoins) && Accepts(current->ReceivedTickets)) {
    current->Add(coins, tickets);
    return;
  }
  engine::Prefab prefab = engine::Resources::Load(kTemplatePath);
  GameObject* obj = prefab ? engine::Instantiate(prefab) : nullptr;
  auto* banner = obj ? obj->GetComponent<GotCurrency>() : nullptr;
  if (!banner) {
    engine::Debug::LogError(std::string("Missing template ") + kTemplatePath);
    if (obj) engine::Destroy(obj);
    return;
  }
  current = banner;
  banner->Init(coins, tickets);
}

void GotCurrency::Init(int64_t coins, int64_t tickets) {
  ReceivedCoinsAmount = coins;
  ReceivedTicketsAmount = tickets;
  // A lone currency is centred at 0; two together stand at -4 and 4.
  const bool both = coins > 0 && tickets > 0;
  if (coins > 0 && ReceivedCoins) {
    SetX(ReceivedCoins, both ? kCoinsX : 0);
    ReceivedCoins->Begin(CurrencyManager::Coins(), coins);
  }
  if (tickets > 0 && ReceivedTickets) {
    SetX(ReceivedTickets, both ? kTicketsX : 0);
    ReceivedTickets->Begin(CurrencyManager::Tickets(), tickets);
  }
  // Repeats every half second. If neither amount was positive, no part began and the first check
  // removes the banner.
  Invoke(
      "CheckParts", [this] { CheckParts(); }, kCheckSeconds, kCheckSeconds);
}

void GotCurrency::Add(int64_t coins, int64_t tickets) {
  ReceivedCoinsAmount += std::max<int64_t>(coins, 0);
  ReceivedTicketsAmount += std::max<int64_t>(tickets, 0);
  // The part begins with 0 received because AddAmount below brings the gain; passing it here as
  // well would count it twice.
  if (coins > 0 && ReceivedCoins && !Active(ReceivedCoins)) {
    SetX(ReceivedCoins, kCoinsX);
    ReceivedCoins->Begin(CurrencyManager::Coins(), 0);
  }
  if (tickets > 0 && ReceivedTickets && !Active(ReceivedTickets)) {
    SetX(ReceivedTickets, kTicketsX);
    ReceivedTickets->Begin(CurrencyManager::Tickets(), 0);
  }
  if (coins > 0 && Accepts(ReceivedCoins)) ReceivedCoins->AddAmount(coins);
  if (tickets > 0 && Accepts(ReceivedTickets)) ReceivedTickets->AddAmount(tickets);
  // A part that was alone at 0 glides aside to make room for the newcomer.
  if (Active(ReceivedCoins) && Active(ReceivedTickets)) {
    for (auto [part, x] :
         {std::pair{ReceivedCoins, kCoinsX}, std::pair{ReceivedTickets, kTicketsX}}) {
      part->TargetX = x;
      Tweens::MoveLocal(part->transform(), {x, 0, part->transform()->localPosition().z},
                        kRegroupSeconds)
          .SetEase(engine::Ease::InOutSine);
    }
  }
  // Comes last, so the parts begun above started from the totals held before this reload.
  if (CurrencyManager::Instance()) CurrencyManager::Refresh(true);
}

void GotCurrency::CheckParts() {
  if (!Active(ReceivedCoins) && !Active(ReceivedTickets)) engine::Destroy(gameObject());
}

GameObject* GotCurrency::BuildTemplate() {
  GameObject* root = GameObject::Create("ReceivedCurrency");
  auto* banner = root->AddComponent<GotCurrency>();
  GotCurrencyType* coins = nullptr;
  GotCurrencyType* tickets = nullptr;
  BuildPart("Coins", root->transform(), &coins);
  BuildPart("Tickets", root->transform(), &tickets);
  banner->ReceivedCoins = coins;
  banner->ReceivedTickets = tickets;
  return root;
}

}  // namespace game
