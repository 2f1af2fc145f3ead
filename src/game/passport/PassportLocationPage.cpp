/*
 * Fills a city page from its JSON in two passes that share one head reader: a light one that
 * stores the JSON and settles the locked or coming-soon look, and a full one that adds the stamp,
 * souvenirs and stars. The full pass runs as the page is about to show and reads the stored JSON,
 * so SetLocation has to come before Load. Values that decide a state are read strictly; one that
 * fails is logged and ends that step. The button classes at the end react to taps.
 */
#include "game/passport/PassportLocationPage.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "game/common/Messages.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/passport/Passport.h"
#include "game/passport/PassportData.h"
#include "game/travel/UnlockCityPopup.h"
#include "game/ui/SwingingButton.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Returns false so that a caller can log and fail in one return statement.
bool Unreadable(const std::string& what) {
  engine::Debug::LogWarning(PassportLocationPage::kUnreadableLog + what);
  return false;
}

// The search resumes behind the inserted text, so a replacement that contains the mark is not
// replaced again. The mark must not be empty: it would be found at every position and the loop
// would not end.
std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// The flip is written on each call, so one sprite can serve a left half as drawn and a right half
// mirrored.
void SetPaper(const engine::Ref<engine::GameObject>& half, const std::shared_ptr<engine::Sprite>& s,
              bool mirrored) {
  if (!half || !s) return;
  if (auto* r = half->GetComponent<engine::SpriteRenderer>()) {
    r->sprite = s;
    r->flipX = mirrored;
  }
}

}  // namespace

bool PassportLocationSouvenir::SetSouvenir(const Json& souvenir, const Json& location) {
  const auto order = PassportData::Strict(souvenir, "order_number");
  if (!order) return Unreadable("a souvenir's \"order_number\"");
  // The keys carry the number as it was sent.
  const std::string n = JsonReader::ToString(souvenir["order_number"]).value_or("");
  // For number 2 the keys are "souvenir_2" and "souvenir2_claimed"; the underscore moves between
  // the two.
  const auto completed = PassportData::Strict(location, "souvenir_" + n);
  const auto claimed = PassportData::Strict(location, "souvenir" + n + "_claimed");
  if (!completed || !claimed) return Unreadable("the state of souvenir " + n);
  // No field is written before all three values have passed, which is what leaves a rejected slot
  // untouched.
  orderNo = static_cast<int32_t>(*order);
  // Only an exact 1 counts as yes; 0, 2 or a negative number all count as no.
  Completed = *completed == 1;
  Claimed = *claimed == 1;
  Show(Locked, !Completed);
  Show(Open, Completed);
  if (Completed) {
    if (SouvenirName) SouvenirName->text = JsonReader::String(souvenir, "name");
    const std::string image = JsonReader::String(souvenir, "image_url");
    // Its own object downloads on while the page is hidden.
    if (SouvenirSprite && !image.empty()) SouvenirSprite->LoadImage(image, {}, 1, true);
  }
  return true;
}

void PassportLocationSouvenir::SetLocked() {
  Show(Locked, true);
  Show(Open, false);
}

// Indexes outside the range are clamped to the nearest slot: 4 still gives Souvenir3.
engine::Ref<PassportLocationSouvenir> PassportLocationPage::SouvenirSlot(int i) const {
  return i <= 0 ? Souvenir1 : i == 1 ? Souvenir2 : Souvenir3;
}

// Unlike the souvenir slots, an index outside 0 to 4 gives null, so callers test the result.
engine::Ref<PassportStar> PassportLocationPage::StarSlot(int i) const {
  switch (i) {
    case 0:
      return Star1;
    case 1:
      return Star2;
    case 2:
      return Star3;
    case 3:
      return Star4;
    case 4:
      return Star5;
    default:
      return nullptr;
  }
}

bool PassportLocationPage::ReadHead(const Json& l) {
  // On the full fill Load passes this very member, so the parameter and the member are then the
  // same object.
  location = l;
  // Id and name are taken before the strict checks, so a failed page still has its title and the
  // warning can name the city.
  LocationId = JsonReader::Long(l, "id");
  LocationName = JsonReader::String(l, "name");
  if (LocationNameText) LocationNameText->text = LocationName;
  const auto price = PassportData::Strict(l, "unlock_price");
  const auto wasThere = PassportData::Strict(l, "visited");
  const auto announced = PassportData::Strict(l, "coming_soon");
  if (!price || !wasThere || !announced)
    return Unreadable(LocationName + ": \"unlock_price\", \"visited\" or \"coming_soon\"");
  LocationUnlockPrice = static_cast<int32_t>(*price);
  visited = *wasThere == 1;
  comingSoon = *announced == 1;
  // A spread is the previous page's right half and this page's left half, so PreviousPage must be
  // linked before the fill; without it only the left half changes.
  if (LocationId == Player::Data().currentCityId) {
    // The whole spread shows the current city's paper.
    SetPaper(LeftPage, LeftCurrentPageSprite, false);
    Show(LeftPageCorner, true);
    if (PreviousPage) SetPaper(PreviousPage->RightPage, LeftCurrentPageSprite, true);
  }
  return true;
}

// Coming soon wins over the lock, and "stars_required" is then not read at all.
bool PassportLocationPage::ShowLockOrComingSoon(const Json& l) {
  if (comingSoon) {
    Show(StarsContainer, false);
    Show(ComingSoonContainer, true);
    return true;
  }
  const auto required = PassportData::Strict(l, "stars_required");
  if (!required) return Unreadable(LocationName + ": \"stars_required\"");
  starsRequired = *required;
  const int64_t stars = CurrencyManager::Stars();
  // With 10 stars required, 12 owned ends here without touching the lock, while 7 shows it with
  // "7/10".
  if (stars >= starsRequired) return true;
  Show(LockedContainer, true);
  if (LockedStarsDescription)
    LockedStarsDescription->text = Replaced(TrekvaleManager::GetTranslatedTerm(kStarsTextTerm),
                                            "[0]", std::to_string(starsRequired));
  if (LockedStars) LockedStars->text = std::to_string(stars) + "/" + std::to_string(starsRequired);
  return true;
}

bool PassportLocationPage::SetLocation(const Json& l) {
  if (!ReadHead(l)) return false;
  // A visited city needs nothing more yet: its stamp, souvenirs and stars wait for LoadLocation.
  if (visited) return true;
  return ShowLockOrComingSoon(l);
}

void PassportLocationPage::ShowStamp() {
  if (!ArrivedStamp) return;
  // The class name needs its namespace here because the member called Passport hides it. A book
  // among the parents takes precedence over the timeline, and a city without a stamp picture gets
  // its name on the temporary stamp instead.
  const engine::Ref<game::Passport> book = gameObject()->GetComponentInParent<game::Passport>();
  const auto sprite = book       ? book->GetArrivedStampSprite(LocationId)
                      : Passport ? Passport->GetArrivedStampSprite(LocationId)
                                 : nullptr;
  if (sprite && ArrivedStamp->Sprite) {
    ArrivedStamp->Sprite->sprite = sprite;
  } else {
    Show(ArrivedStamp->TempStamp, true);
    if (ArrivedStamp->TempStampName) ArrivedStamp->TempStampName->text = LocationName;
  }
  ArrivedStamp->gameObject()->SetActive(true);
  ArrivedStamp->Show();
}

void PassportLocationPage::LoadLocation(const Json& l) {
  if (loaded) return;
  // Set before reading, so a page whose head is unreadable is not tried again.
  loaded = true;
  if (!ReadHead(l)) return;
  if (!visited) {
    // The souvenir list is not looked at for an unvisited city; the slots are locked whatever it
    // holds.
    for (int i = 0; i < kSouvenirSlots; ++i)
      if (auto slot = SouvenirSlot(i)) slot->SetLocked();
    ShowLockOrComingSoon(l);
    return;
  }
  ShowStamp();
  if (const Json* souvenirs = JsonReader::Array(l, "souvenirs");
      souvenirs && souvenirs->is_array()) {
    // The slot follows the list position; later entries share the last.
    int i = 0;
    // The index advances even when a slot is missing or an entry is rejected, so later entries
    // keep their positions.
    for (const Json& entry : *souvenirs)
      if (auto slot = SouvenirSlot(i++)) slot->SetSouvenir(entry, l);
  } else {
    Unreadable(LocationName + ": no \"souvenirs\" list");
  }
  const Json* stars = JsonReader::Array(l, "stars");
  if (!stars || !stars->is_array()) {
    Unreadable(LocationName + ": no \"stars\" list");
    return;
  }
  // Bounded by both the slots and the list, so a short list leaves the remaining stars as they
  // were.
  for (int i = 0; i < kStars && i < static_cast<int>(stars->size()); ++i)
    if (auto star = StarSlot(i)) star->SetStar((*stars)[i], l);
  bool allClaimed = true;
  // Goes over the five slots rather than the list: a missing slot counts as unclaimed, and four
  // claimed stars out of five bring no stamp.
  for (int i = 0; i < kStars; ++i) {
    auto star = StarSlot(i);
    allClaimed = allClaimed && star && star->Claimed;
  }
  if (allClaimed && CompletedStamp) {
    CompletedStamp->SetActive(true);
    if (auto* stamp = CompletedStamp->GetComponent<PassportStamp>()) stamp->Show();
  }
}

// Passes on what ReadHead stored, so a fill has to come first; until then the id is 0.
void PassportLocationPage::Unlock() {
  UnlockCityPopup::ShowUnlockPopup(LocationId, LocationName, LocationUnlockPrice);
}

void PassportLocationPageUnlockButton::Awake() {
  Handle(messages::kClicked, &PassportLocationPageUnlockButton::Clicked);
}

void PassportLocationPageUnlockButton::Clicked() {
  if (LocationPage) LocationPage->Unlock();
}

void PassportLocationSouvenirButton::Awake() {
  Handle(messages::kClicked, &PassportLocationSouvenirButton::Clicked);
}

// Both components are removed, so a later tap finds neither and does nothing.
void PassportLocationSouvenirButton::Clicked() {
  if (auto* swing = GetComponent<SwingingButton>()) engine::Destroy(swing);
  if (auto* animator = GetComponent<engine::Animator>()) engine::Destroy(animator);
}

}  // namespace game
