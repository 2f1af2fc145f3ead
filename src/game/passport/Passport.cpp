/*
 * Runs the passport book from opening to closing. Awake takes and clears the opener's parameters,
 * Start links the laid-out pages and sends the request, and OnReply adds the city pages and picks
 * the opening page. After that a page change is asked for by writing FlipToPage; Update compares
 * it with currentPage and starts a turn, whose callbacks move currentPage one page at a time until
 * the two meet. Pages holds the order by index while PreviousPage and NextPage hold it as links,
 * so an insertion has to update both. minPage is the lowest index a turn may aim at.
 */
#include "game/passport/Passport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/TutorialCharacterFlags.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/passport/AchievementsPopup.h"
#include "game/passport/PassportLocationPage.h"
#include "game/passport/PassportMyProfilePage.h"
#include "game/passport/PassportPage.h"
#include "game/passport/PassportPageTemplate.h"
#include "game/passport/PassportStarRibbon.h"
#include "game/passport/PassportTimeline.h"
#include "game/services/FacebookMethods.h"
#include "game/services/Trekvale.h"
#include "game/ui/InputTextField.h"

namespace game {
namespace {

// Lives in the current engine::World rather than in plain statics, so the flag and the open book
// go with that world.
struct PassportState {
  bool claiming = false;
  engine::Ref<Passport> instance;
};

PassportState& State() { return engine::World::Current().State<PassportState>(); }

// Names as a reader sorts them: letters alike whatever their case, a
// lower-case letter before its capital only when all else is equal.
int CompareNames(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // tolower is undefined for negative values other than EOF, which a byte above 127 becomes
    // where char is signed; hence the cast.
    const int ca = std::tolower(static_cast<unsigned char>(a[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // Reached when one name begins the other, case aside: "Rome" sorts before "Romeo".
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) ? -1 : 1;
  return 0;
}

bool HasAchievements(const engine::Ref<PassportPage>& page) {
  return page && page->gameObject()->GetComponentInChildren<AchievementsPopup>(true) != nullptr;
}

}  // namespace

bool& Passport::Claiming() { return State().claiming; }

Passport* Passport::Instance() { return State().instance.get(); }

Passport::Hooks& Passport::hooks() {
  static Hooks h;
  return h;
}

bool Passport::OverlaysSeen() {
  return engine::PlayerPrefs::GetInt(kCityOverlayPref, 0) == 1 &&
         engine::PlayerPrefs::GetInt(kClaimOverlayPref, 0) == 1;
}

void Passport::SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void Passport::Order(std::vector<PassportLocation>& locations, int64_t currentCityId) {
  // The first key that differs decides. With current city 7, an unvisited 7 "Rome", a visited 3
  // "Oslo", a visited 5 "Bern" and an unvisited 2 "Aachen" come out as 7, 5, 3, 2. The sort is
  // stable, so full ties keep the order of the reply.
  std::stable_sort(locations.begin(), locations.end(),
                   [currentCityId](const PassportLocation& a, const PassportLocation& b) {
                     const bool ca = a.Id == currentCityId;
                     const bool cb = b.Id == currentCityId;
                     if (ca != cb) return ca;
                     if (a.Visited != b.Visited) return a.Visited;
                     if (const int byName = CompareNames(a.Name, b.Name); byName != 0)
                       return byName < 0;
                     if (a.ComingSoon != b.ComingSoon) return !a.ComingSoon;
                     return a.StarsRequired < b.StarsRequired;
                   });
}

void Passport::Awake() {
  State().instance = this;
  // The flag outlives a single book, so one left set by an earlier book would keep ShowMyProfile
  // from working in this one.
  Claiming() = false;
  SetActive(PreviousPageButton, false);
  SetActive(NextPageButton, false);
  FacebookMethods::ActivateApp();
  engine::PlayerPrefs::SetInt(kSeenPref, 1);
  if (const auto bundle = ParameterPassing::GetParameterBundle()) {
    // The presence of the parameter is enough; its value is not read.
    forceCurrentCity = bundle->count(kForceCurrentParameter) > 0;
    if (const auto it = bundle->find(kFriendParameter); it != bundle->end()) FriendId = it->second;
  }
  // Read once: the next opening is not forced unless its opener asks again.
  ParameterPassing::ClearParameter(kForceCurrentParameter);
  ParameterPassing::ClearParameter(kShowAfterParameter);
  ParameterPassing::ClearParameter(kFriendParameter);
  // 0 stands for no city chosen; a city set beforehand is kept. The reply handler looks its
  // opening page up by this id, so it has to be set before the request is answered.
  if (PassportTimeline::ForceCityId() == 0)
    PassportTimeline::ForceCityId() = Player::Data().currentCityId;
  for (const auto& page : ExistingPages)
    if (page) page->gameObject()->SetActive(false);
  if (ProfilePage) ProfilePage->gameObject()->SetActive(false);
  // The close button is withheld as long as the city overlay is not recorded as seen.
  if (engine::PlayerPrefs::GetInt(kCityOverlayPref, 0) == 0) SetActive(CloseButton, false);
}

void Passport::OnDestroy() {
  // Another book may have registered itself in the meantime; clearing without this test would drop
  // that one.
  if (State().instance.get() == this) State().instance = nullptr;
}

void Passport::Start() {
  // A book without a laid-out page is no book to fill.
  if (ExistingPages.empty()) return;
  Pages.clear();
  if (UsernameInfoText) UsernameInfoText->gameObject()->SetActive(false);
  // Empty entries are skipped and their neighbours linked to each other: A, null, C becomes A and
  // C at indices 0 and 1.
  for (const auto& page : ExistingPages) {
    if (!page) continue;
    if (!Pages.empty()) {
      page->PreviousPage = Pages.back();
      Pages.back()->NextPage = page;
    }
    Pages.push_back(page);
  }
  // The answer may come after the book is gone, so the callback holds a Ref and tests it instead
  // of using a bare this.
  engine::Ref<Passport> self(this);
  PassportData::Get(FriendId, [self](std::optional<PassportReply> reply) {
    if (self) self->OnReply(std::move(reply));
  });
}

void Passport::OnReply(std::optional<PassportReply> reply) {
  // Unreadable replies were told by the reader; the fixed pages stay.
  if (!reply) return;
  // Sorting has to come before the loop, since pages are appended in the order of this list.
  Order(reply->Locations, reply->LocationId);
  engine::Transform* parent = PageTemplate ? PageTemplate->transform()->parent() : nullptr;
  for (const PassportLocation& location : reply->Locations) {
    // The template object gives only parent, scale and position; the copy itself is loaded from
    // resources. Without a template no city pages are built.
    if (!PageTemplate) break;
    engine::GameObject* copy =
        engine::Instantiate(engine::Resources::Load(kPassportLocationPageTemplate), parent);
    auto* page = copy ? copy->GetComponent<PassportLocationPage>() : nullptr;
    if (!page) continue;
    copy->transform()->set_localScale(PageTemplate->transform()->localScale());
    copy->transform()->set_localPosition(PageTemplate->transform()->localPosition());
    copy->SetActive(false);
    if (!Pages.empty()) page->PreviousPage = Pages.back();
    page->SetLocation(*location.json);
    // The page is appended after both links are set, because Pages.back() must still be its left
    // neighbour here.
    if (!Pages.empty()) Pages.back()->NextPage = page;
    Pages.emplace_back(page);
  }
  Loaded = true;
  if (!FriendId.empty()) {
    SetActive(ProfileRibbon, false);
    if (StarRibbon) StarRibbon->gameObject()->SetActive(false);
    if (ProfilePage) ProfilePage->gameObject()->SetActive(false);
    currentPage = getCurrentLocationWithOffset();
    ShowPage(currentPage);
    // If the city has no page, currentPage fell back to minPage, still 0, and the book turns from
    // 0 to 1. Otherwise ShowCurrentLocation replaces the 1 with the city's index, which equals
    // currentPage, and no turn starts.
    FlipToPage = 1;
    minPage = 1;
    ShowCurrentLocation();
    return;
  }
  parseUserObject(*reply->User, true);
  if (StarRibbon) StarRibbon->Refresh();
  if (FlipToPage < static_cast<int32_t>(Pages.size()) - 1) SetActive(NextPageButton, true);
}

// autoFlip is true for the passport reply, where this method also picks the opening page.
// ProfileLinked passes false and moves the book itself.
void Passport::parseUserObject(const Json& userObject, bool autoFlip) {
  const bool linked = JsonReader::Has(userObject, "facebook_id");
  if (linked) {
    FacebookUserId = JsonReader::String(userObject, "facebook_id");
    engine::PlayerPrefs::SetInt(kRegistrationPref, kLinkedRegistrationStep);
    engine::PlayerPrefs::SetInt(kSwipedPref, 1);
  }
  FacebookConnected = linked;
  if (JsonReader::Has(userObject, "total_stars")) {
    Stars = JsonReader::Long(userObject, "stars");
    TotalStars = JsonReader::Long(userObject, "total_stars");
  }
  const std::string email = JsonReader::String(userObject, "email");
  if (NameTextField) NameTextField->SetText(JsonReader::String(userObject, "name"));
  if (UsernameTextField) UsernameTextField->SetText(JsonReader::String(userObject, "username"));
  if (EmailTextField) EmailTextField->SetText(email);
  if (PassportMyProfilePage* page = MyProfile()) {
    // The profile reply of a link carries no stars: the passport's stay.
    if (JsonReader::Has(userObject, "total_stars"))
      page->SetStars(static_cast<int32_t>(Stars), static_cast<int32_t>(TotalStars));
    page->SetFacebookConnected(linked);
    page->SetPassportCreated(!(email.empty() && !linked));
    page->SetChanged(false);
  }
  if (email.empty() && !linked) {
    PassportCreated = false;
    // With neither email nor linked account, day 20 opens at the city page and day 21 at page 0,
    // unless the opener forced the current city.
    if (CurrencyManager::TrekvaleDay() < kFrontPageDay || forceCurrentCity) {
      currentPage = getCurrentLocationWithOffset();
      ShowPage(currentPage);
      ShowCurrentLocation();
    } else if (autoFlip) {
      currentPage = 0;
      ShowPage(0);
    }
    return;
  }
  PassportCreated = true;
  if (!autoFlip) return;
  minPage = 1;
  // Inserting comes before the lookup below because it shifts the pages behind it: a city at index
  // 1 is at 2 afterwards.
  InsertProfilePage();
  currentPage = getCurrentLocationWithOffset();
  ShowPage(currentPage);
  if (ProfilePage) {
    ProfilePage->gameObject()->SetActive(true);
    // Out of view but awake, so that his picture can load.
    if (!(currentPage < static_cast<int32_t>(Pages.size()) &&
          Pages[static_cast<size_t>(currentPage)] == ProfilePage))
      ProfilePage->transform()->set_localPosition({100, 100, 100});
  }
  ShowCurrentLocation();
  // Done after both lookups above have used the old value, so a city chosen by the opener does not
  // carry over to the next book.
  PassportTimeline::ForceCityId() = Player::Data().currentCityId;
}

void Passport::InsertProfilePage() {
  // Several paths lead here and the flag lets only the first insert. Two pages are needed because
  // the profile page goes between the first and the second.
  if (manualPageAdded || !ProfilePage || Pages.size() < 2) return;
  manualPageAdded = true;
  engine::Ref<PassportPage> first = Pages[0];
  engine::Ref<PassportPage> second = Pages[1];
  first->NextPage = ProfilePage;
  ProfilePage->PreviousPage = first;
  ProfilePage->NextPage = second;
  second->PreviousPage = ProfilePage;
  Pages.insert(Pages.begin() + 1, ProfilePage);
}

// Puts a page in place at once, without a turn. It leaves currentPage and FlipToPage alone, so the
// caller keeps those in step; an index out of range is ignored.
void Passport::ShowPage(int32_t page) {
  if (page < 0 || page >= static_cast<int32_t>(Pages.size())) return;
  const engine::Ref<PassportPage>& p = Pages[static_cast<size_t>(page)];
  if (!p) return;
  p->transform()->set_localPosition({0, 0, PassportPage::kRestingZ});
  p->gameObject()->SetActive(true);
}

int32_t Passport::getCurrentLocationWithOffset() const {
  const int64_t city = PassportTimeline::ForceCityId();
  for (size_t i = 0; i < Pages.size(); ++i) {
    // The cast gives null for the fixed pages and the profile page, so only city pages are
    // compared.
    const auto* page = dynamic_cast<const PassportLocationPage*>(Pages[i].get());
    if (page && page->LocationId == city) return static_cast<int32_t>(i);
  }
  // The fallback depends on the value minPage has at the time of the call: 0 before a passport is
  // known, 1 after.
  return minPage;
}

void Passport::ShowCurrentLocation() {
  const int64_t city = PassportTimeline::ForceCityId();
  for (size_t i = 0; i < Pages.size(); ++i) {
    auto* page = dynamic_cast<PassportLocationPage*>(Pages[i].get());
    if (page && page->LocationId == city) {
      page->Load();
      // Sets only the target. When currentPage is already there nothing moves; otherwise Turning
      // leads the book to the city. With no matching page the old target stays.
      FlipToPage = static_cast<int32_t>(i);
      break;
    }
  }
  if (!CityOverlay) return;
  engine::Ref<engine::GameObject> overlay = CityOverlay;
  Invoke(
      "ShowCityOverlay",
      [overlay] {
        if (overlay) overlay->SetActive(true);
      },
      kOverlayDelay);
}

std::shared_ptr<engine::Sprite> Passport::GetArrivedStampSprite(int64_t locationId) const {
  const std::string name = kStampPrefix + std::to_string(locationId);
  for (const auto& sprite : StampSprites)
    if (sprite && sprite->name == name) return sprite;
  return nullptr;
}

void Passport::GoToNextPage() {
  // No bound is tested here, since Turning clamps the target before it starts a turn.
  if (canFlip && OverlaysSeen()) ++FlipToPage;
}

void Passport::GoToPrevPage() {
  if (canFlip && OverlaysSeen()) --FlipToPage;
}

void Passport::AutoFlip() {
  engine::PlayerPrefs::SetInt(kSwipedPref, 1);
  ShowCurrentLocation();
}

void Passport::ShowMyProfile() {
  // The clamp turns page 0 into the profile page once it exists.
  if (!Claiming() && OverlaysSeen()) FlipToPage = 0;
}

PassportMyProfilePage* Passport::MyProfile() const {
  return dynamic_cast<PassportMyProfilePage*>(ProfilePage.get());
}

void Passport::CreateManually() {
  if (!manualPageAdded) {
    InsertProfilePage();
    if (StarRibbon) StarRibbon->Refresh();
  }
  minPage = 1;
  // Index 1 is where InsertProfilePage puts the profile page.
  FlipToPage = 1;
}

void Passport::ConnectWithFacebook() {
  ShowLoading();
  engine::Ref<Passport> self(this);
  Trekvale::ConnectToFacebook([self](bool success) {
    if (!self) return;
    // Comes before the success test so that a failed link also takes the loading cover away;
    // Swipes ignores input while the cover is active.
    self->HideLoading();
    if (!success) return;
    WwwManager::DoPostJson(WwwManager::API_URL() + kProfileScript, std::nullopt,
                           [self](const std::optional<Json>& reply) {
                             if (self) self->ProfileLinked(reply);
                           });
  });
}

void Passport::ProfileLinked(const std::optional<Json>& reply) {
  const Json* data = reply && reply->is_object() ? JsonReader::Find(*reply, "data") : nullptr;
  if (!data || !data->is_object()) {
    engine::Debug::LogWarning(std::string(kNoProfileLog) + kProfileScript);
    // A reply that came without a profile object is reported as well; a missing reply is only
    // logged.
    if (reply) WwwManager::ReportUnusableReply(kProfileScript, "no profile");
    return;
  }
  // Has to be read before parseUserObject, which sets this preference to 1 for a linked account
  // and would make each player look like one who has swiped.
  const bool swiped = engine::PlayerPrefs::GetInt(kSwipedPref, 0) == 1;
  parseUserObject(*data, false);
  // The link alone counts as a passport here, even if the profile had neither email nor
  // facebook_id and parseUserObject has just set this to false.
  PassportCreated = true;
  if (PassportMyProfilePage* page = MyProfile()) {
    page->SetPassportCreated(true);
    page->SetChanged(false);
  }
  InsertProfilePage();
  minPage = 1;
  // A player who has turned pages before is taken to the profile page; one who has not is led to
  // his city, once.
  if (swiped) {
    FlipToPage = 1;
  } else {
    engine::PlayerPrefs::SetInt(kSwipedPref, 1);
    ShowCurrentLocation();
  }
  if (StarRibbon) StarRibbon->Refresh();
}

void Passport::ShowUsernameInfo(const char* term) {
  if (!UsernameInfoText) return;
  UsernameInfoText->text = TrekvaleManager::GetTranslatedTerm(term);
  UsernameInfoText->gameObject()->SetActive(true);
}

void Passport::SaveUserProfile() {
  const std::string name = NameTextField ? NameTextField->GetText() : std::string();
  const std::string username = UsernameTextField ? UsernameTextField->GetText() : std::string();
  const std::string email = EmailTextField ? EmailTextField->GetText() : std::string();
  // Two characters are refused with a message, three pass. A bad email or a short name ends
  // further down without a request and without a message.
  if (text_entry::CharacterCount(username) < kMinProfileChars) {
    ShowUsernameInfo(kShortUsernameTerm);
    return;
  }
  if (UsernameInfoText) UsernameInfoText->gameObject()->SetActive(false);
  if (!InputTextField::IsValidEmail(email) || text_entry::CharacterCount(name) < kMinProfileChars)
    return;
  ShowLoading();
  FormFields fields;
  if (!name.empty()) fields.Set("n", name);
  if (!username.empty()) fields.Set("un", username);
  if (!email.empty()) fields.Set("e", email);
  engine::Ref<Passport> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kSaveProfileScript, fields,
                         [self](const std::optional<Json>& reply) {
                           if (self) self->ProfileSaved(reply);
                         });
}

void Passport::ProfileSaved(const std::optional<Json>& reply) {
  HideLoading();
  if (!reply || !reply->is_object()) {
    engine::Debug::LogWarning(std::string(kNotSavedLog) + "no usable reply of " +
                              kSaveProfileScript);
    return;
  }
  const Json* success = JsonReader::Find(*reply, "success");
  // A reply without a success field goes the way of a refusal.
  if (success && JsonReader::ToFlag(*success) == true) {
    PassportCreated = true;
    if (PassportMyProfilePage* page = MyProfile()) {
      page->SetPassportCreated(true);
      page->SetChanged(false);
    }
    // Only the first save leads on to the city; later ones leave the book where it is.
    if (engine::PlayerPrefs::GetInt(kSwipedPref, 0) == 0) {
      engine::PlayerPrefs::SetInt(kSwipedPref, 1);
      ShowCurrentLocation();
    }
    if (StarRibbon) StarRibbon->Refresh();
    return;
  }
  const Json* code = JsonReader::Find(*reply, "code");
  // A missing or unreadable code becomes 0, which is not the code for a taken username, so it is
  // logged and nothing is shown.
  const int64_t refusal = code ? JsonReader::ToLong(*code).value_or(0) : 0;
  engine::Debug::LogWarning(std::string(kNotSavedLog) + "code " + std::to_string(refusal));
  if (refusal == kUsernameTakenCode) ShowUsernameInfo(kTakenUsernameTerm);
}

void Passport::ShowPersonalData() { SetActive(PersonalDataPopup, true); }

void Passport::ShowAchievementsPage() {
  for (size_t i = 0; i < Pages.size(); ++i)
    if (HasAchievements(Pages[i])) {
      // Only the target is set; the list's content is switched on by EndJump when the turn
      // arrives.
      FlipToPage = static_cast<int32_t>(i);
      return;
    }
}

void Passport::ShowLoading() {
  if (!Loading) return;
  // A hide from an earlier HideLoading may still be pending and would switch the cover off in the
  // middle of the new wait.
  CancelInvoke("HideLoading");
  Loading->SetActive(true);
  if (auto* animator = Loading->GetComponent<engine::Animator>())
    animator->SetBool(kLoadingCloseParameter, false);
}

void Passport::HideLoading() {
  if (!Loading) return;
  // The animator is told to close first and the object goes inactive half a second later, which
  // leaves the closing animation time to play.
  if (auto* animator = Loading->GetComponent<engine::Animator>())
    animator->SetBool(kLoadingCloseParameter, true);
  engine::Ref<engine::GameObject> loading = Loading;
  Invoke(
      "HideLoading",
      [loading] {
        if (loading) loading->SetActive(false);
      },
      kLoadingHideDelay);
}

void Passport::Update() {
  // Holding canFlip stops new turns and swipes, but a jump already begun goes on through its
  // callbacks.
  if (!canFlip || Pages.empty()) return;
  Turning();
  Swipes();
}

void Passport::SetFlipTime(float cap) {
  // With a total of 0.5, a jump of five pages gives 0.5 / 10 = 0.05 per turn. A count of 0 takes
  // the cap and avoids the division.
  const float t = pagesToFlip > 0 ? totalFlipTime / (2 * pagesToFlip) : cap;
  PassportPage::FlipTime() = std::clamp(t, 0.0f, cap);
}

void Passport::Turning() {
  const auto count = static_cast<int32_t>(Pages.size());
  // The arrows follow the target, not the page in view, so they already change while a jump is
  // running.
  if (FlipToPage == count - 1) {
    SetActive(NextPageButton, false);
    SetActive(PreviousPageButton, true);
  } else {
    SetActive(PreviousPageButton, FlipToPage > minPage);
    SetActive(NextPageButton, true);
  }
  // A target changed during a jump is not handled here; the arrival callbacks read it at each
  // page.
  if (animating || FlipToPage == currentPage) return;
  // With seven pages a target of 9 becomes 6, and with minPage 1 a target of 0 becomes 1. The
  // result may equal currentPage, and then neither branch below starts a turn.
  if (FlipToPage >= count) FlipToPage = count - 1;
  if (FlipToPage < minPage) FlipToPage = minPage;
  pagesToFlip = static_cast<float>(std::abs(FlipToPage - currentPage));
  SetFlipTime(kFirstTurnCap);
  if (currentPage < FlipToPage) {
    // Set before FlipTo, which clears it again when there is no page to turn.
    animating = true;
    if (flipSound) flipSound->Play();
    FlipTo(currentPage + 1);
  } else if (FlipToPage < currentPage) {
    animating = true;
    if (flipSound) flipSound->Play();
    FlipTo(currentPage - 1);
  }
}

// It is the current page that is turned, back or forward; the index passed in becomes currentPage
// only when the turn's callback runs.
void Passport::FlipTo(int32_t page) {
  const auto count = static_cast<int32_t>(Pages.size());
  engine::Ref<Passport> self(this);
  if (page < currentPage) {
    if (currentPage > 0 && currentPage < count && Pages[static_cast<size_t>(currentPage)]) {
      Pages[static_cast<size_t>(currentPage)]->Back([self, page] {
        if (self) self->ArrivedBack(page);
      });
      return;
    }
    // Without a page to turn no callback would come, and a flag left set would block later turns.
    animating = false;
    return;
  }
  if (currentPage < count && currentPage >= 0 && Pages[static_cast<size_t>(currentPage)]) {
    Pages[static_cast<size_t>(currentPage)]->Forward([self, page] {
      if (self) self->ArrivedForward(page);
    });
    return;
  }
  animating = false;
}

void Passport::ArrivedBack(int32_t page) {
  currentPage = page;
  // The target is read afresh. On a jump from 5 to 2, a target raised to 4 while turning ends the
  // jump at 4.
  if (page > 0 && FlipToPage < page) {
    ContinueJump(page, false);
    return;
  }
  EndJump(page);
}

void Passport::ArrivedForward(int32_t page) {
  currentPage = page;
  // Presses during a turn can push the target past the end. With six pages and a target of 8 the
  // jump ends at 5, and Turning then clamps the target to 5.
  if (page < FlipToPage && page + 1 < static_cast<int32_t>(Pages.size())) {
    ContinueJump(page, true);
    return;
  }
  EndJump(page);
}

// Counting the pages left at each arrival is what slows a jump down: with a total of 0.5, four
// pages take 0.0625 for the first turn, then about 0.083, 0.125 and 0.25.
void Passport::ContinueJump(int32_t page, bool forward) {
  pagesToFlip = static_cast<float>(std::abs(FlipToPage - page));
  SetFlipTime(kLaterTurnCap);
  FlipTo(forward ? page + 1 : page - 1);
}

void Passport::EndJump(int32_t page) {
  animating = false;
  if (page < 0 || page >= static_cast<int32_t>(Pages.size())) return;
  if (const auto& p = Pages[static_cast<size_t>(page)])
    if (auto* list = p->gameObject()->GetComponentInChildren<AchievementsPopup>(true);
        list && list->Content)
      list->Content->SetActive(true);
}

void Passport::Swipes() {
  if ((Loading && Loading->activeSelf()) || (SelectPopup && SelectPopup->activeSelf()) ||
      TutorialCharacterFlags::Shown())
    return;
  auto world = []() -> engine::Vector3 {
    const CameraHandler* rig = CameraHandler::Instance(nullptr);
    engine::Camera* cam =
        rig ? rig->GetCamera(CameraHandlerCameraType::OrthographicCamera) : engine::Camera::main();
    if (!cam) cam = engine::Camera::main();
    // Without a camera the position is the zero vector, which the origin test below throws out.
    return cam ? cam->ScreenToWorldPoint(engine::Input::mousePosition()) : engine::Vector3{};
  };
  if (engine::Input::GetMouseButtonDown(0)) {
    mouseDown = true;
    startPosition = world();
  }
  // A release counts only if its press was seen here; a press made under a popup starts no swipe.
  if (!engine::Input::GetMouseButtonUp(0) || !mouseDown) return;
  mouseDown = false;
  endPosition = world();
  const engine::Vector3 origin{0, 0, 0};
  if (startPosition != endPosition && startPosition != origin && endPosition != origin) {
    const float dx = endPosition.x - startPosition.x;
    const float dy = endPosition.y - startPosition.y;
    // In world units: a drag of -2 across and 1 up turns forward, 2 across turns back, 1.4 is too
    // short, and 2 across with 3 up counts as vertical.
    if (std::abs(dx) >= kSwipeDistance && std::abs(dx) > std::abs(dy) && OverlaysSeen()) {
      if (dx > 0) {
        if (FlipToPage > minPage) --FlipToPage;
      } else {
        ++FlipToPage;
      }
    }
  }
  // The zero vector also stands for no position, so the finished swipe leaves nothing behind.
  startPosition = origin;
  endPosition = origin;
}

}  // namespace game
