/*
 * Builds the whole book in code: a root object with its popup and Passport components, the pages
 * below a common parent, then the buttons, ribbons and overlays on the root. Small helpers make
 * the repeated shapes (spread, text button, input field), and the builder stores what they return
 * in the Passport's fields, which are its only link to the layout. Order matters where a later
 * step takes an earlier result: the profile content needs the profile page, the select popup and
 * the front page. Taps come back to the book through handlers holding a checked reference.
 */
#include "game/passport/PassportBook.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/Animator.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/passport/AchievementsPopup.h"
#include "game/passport/Passport.h"
#include "game/passport/PassportAchievementNotification.h"
#include "game/passport/PassportAchievementRibbon.h"
#include "game/passport/PassportCloseButton.h"
#include "game/passport/PassportGDPRPopup.h"
#include "game/passport/PassportGlowImage.h"
#include "game/passport/PassportLocationPage.h"
#include "game/passport/PassportMyProfilePage.h"
#include "game/passport/PassportPage.h"
#include "game/passport/PassportPageTemplate.h"
#include "game/passport/PassportSelectPopup.h"
#include "game/passport/PassportStarRibbon.h"
#include "game/ui/InputTextField.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using scene::Child;
using scene::Label;

constexpr const char* kTitleTerm = "Passport/PASSPORT_TITLE";
constexpr const char* kCloseTerm = "Passport/PASSPORT_CLOSE";
constexpr const char* kPreviousTerm = "Passport/PASSPORT_PREVIOUS_PAGE";
constexpr const char* kNextTerm = "Passport/PASSPORT_NEXT_PAGE";
constexpr const char* kFrontTerm = "Passport/PASSPORT_FRONT_PAGE";
constexpr const char* kProfileTerm = "Passport/PASSPORT_PROFILE_PAGE";
constexpr const char* kProfileRibbonTerm = "Passport/PASSPORT_PROFILE_RIBBON";
constexpr const char* kStarRibbonTerm = "Passport/PASSPORT_STAR_RIBBON";
constexpr const char* kOverlayTerm = "Passport/PASSPORT_CITY_PAGE_OVERLAY";
constexpr const char* kLoadingTerm = "Passport/PASSPORT_LOADING";
constexpr const char* kAchievementRibbonTerm = "Passport/PASSPORT_ACHIEVEMENTS_RIBBON";
constexpr double kFlipSoundSeconds = 0.3;

// Looks the text up while the book is being built: labels receive the finished string, not the
// key.
std::string Term(const char* key) { return TrekvaleManager::GetTranslatedTerm(key); }

// The achievement badge's look: open, with the glow's sound, or closed
// while "close" holds.
std::shared_ptr<const engine::AnimatorController> BadgeController() {
  using Mode = engine::AnimatorCondition::Mode;
  // The parameter name comes from the notification component, so the controller and the code that
  // drives it cannot drift apart.
  const char* close = PassportAchievementNotification::kCloseParameter;
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "PassportAchievementBadge";
  c->AddState("Closed", 1, true);
  // The event sits at time 0 of the state, so it belongs to the start of the opening. Its name is
  // PassportGlowImage's, which is why the badge object also carries that component.
  c->AddState("Open", 1, false).AddEvent(0, PassportGlowImage::kSoundEvent);
  // Created with the value 1, so the badge counts as closed until the parameter is cleared.
  c->AddParameter(close, engine::AnimatorParameterType::Bool, 1);
  // The two transitions test the same flag with opposite conditions, so just one of them holds at
  // a time, whatever state the badge is in.
  c->AddAnyStateTransition("Open").When(Mode::IfNot, close);
  c->AddAnyStateTransition("Closed").When(Mode::If, close);
  return c;
}

// A spread with its two halves, resting.
template <typename P = PassportPage>
P* Page(const std::string& name, Transform* parent, const char* titleTerm) {
  // P lets the profile page use its own component type in the same layout. The spread starts at
  // the resting depth, and both halves are stored on the page because later steps hang content on
  // them.
  GameObject* go = Child(name, parent, {0, 0, PassportPage::kRestingZ});
  auto* page = go->AddComponent<P>();
  GameObject* left = Child("LeftPage", go->transform());
  scene::Sprite(left, "PassportPageLeft");
  page->LeftPage = left;
  GameObject* right = Child("RightPage", go->transform());
  scene::Sprite(right, "PassportPageRight");
  page->RightPage = right;
  // A null term leaves the spread without a title, as the achievements page asks. The others get
  // theirs on the left half, slightly in front of its sprite.
  if (titleTerm) Label("Title", left->transform(), {-2.5f, 3.5f, -0.01f}, Term(titleTerm));
  return page;
}

GameObject* TextButton(const std::string& name, Transform* parent, engine::Vector3 at,
                       const char* term, std::function<void()> onClick) {
  // The tap area and the sprite are both given 0.8 by 0.8; keep them equal, or the button would
  // react outside its picture or ignore part of it.
  GameObject* button = scene::Button(name, parent, at, {0.8f, 0.8f});
  button->AddComponent<engine::SpriteRenderer>()->size = {0.8f, 0.8f};
  Label("Text", button->transform(), {0, 0, -0.01f}, Term(term));
  // The handler is added to a receiver list, so further handlers can join it without replacing
  // this one.
  button->AddComponent<OnClickEvent>()->Receiver.push_back(std::move(onClick));
  return button;
}

InputTextField* Field(const std::string& name, Transform* parent, engine::Vector3 at) {
  GameObject* go = Child(name, parent, at);
  // A tap selects the field for typing.
  go->AddComponent<engine::BoxCollider2D>()->size = {3, 0.6f};
  auto* field = go->AddComponent<InputTextField>();
  // The label made here is the one the field works with, so a field without this line would have
  // no text object assigned.
  field->tmp = Label("Text", go->transform(), {0, 0, -0.01f});
  return field;
}

}  // namespace

// Returns the Passport on the root. The registered scene builders ignore the result, so whatever
// the book needs later must hang below the root or be stored in its fields.
Passport* BuildPassportBook() {
  // Wired before the book wakes: its opening hides what is laid out.
  engine::BuildScope scope;
  GameObject* root = GameObject::Create(Passport::kPopupName);
  root->AddComponent<Popup>();
  root->AddComponent<engine::SpriteRenderer>();
  Transform* r = root->transform();
  // Catches the taps that would reach what lies under the book.
  Child("Backdrop", r, {0, 0, 0.5f})->AddComponent<engine::BoxCollider2D>()->size = {9, 11};
  Label("Title", r, {0, 4.6f, -0.1f}, Term(kTitleTerm));
  GameObject* pages = Child("Pages", r);
  Transform* p = pages->transform();
  auto* book = root->AddComponent<Passport>();
  // The handlers below capture this reference, not the raw pointer, and test it before calling the
  // book.
  engine::Ref<Passport> self(book);

  PassportPage* front = Page("FrontPage", p, kFrontTerm);
  // The order of these insertions is the order of the fixed pages: front, achievements, then
  // statistics if there is one. The profile page is not added here but kept in its own field.
  book->ExistingPages.emplace_back(front);
  PassportPage* achievements = Page("AchievementsPage", p, nullptr);
  // The list hangs on the right half of the spread, and its content object is a separate child
  // made first, because BuildList takes both.
  GameObject* list = Child("AchievementsList", achievements->RightPage.get(), {0, 0, -0.01f});
  AchievementsPopup::BuildList(list, Child("Content", list->transform(), {0, 0, 0}, false));
  book->ExistingPages.emplace_back(achievements);
  // A page is added only when the template is found, an instance is made and that instance carries
  // a PassportPage. If one of these fails, the book simply goes on with its two earlier fixed
  // pages.
  if (const engine::Prefab statistics = engine::Resources::Load(kPassportStatisticsPageTemplate))
    if (GameObject* go = engine::Instantiate(statistics, p))
      if (auto* page = go->GetComponent<PassportPage>()) book->ExistingPages.emplace_back(page);

  auto* profile = Page<PassportMyProfilePage>("ProfilePage", p, kProfileTerm);
  // The three fields and the info text share the right half as parent, so their positions are
  // relative to it: rows at heights 2, 1 and 0, with the info text at 0.5 between username and
  // email.
  Transform* fields = profile->RightPage->transform();
  book->NameTextField = Field("NameTextField", fields, {2.5f, 2, -0.01f});
  book->UsernameTextField = Field("UsernameTextField", fields, {2.5f, 1, -0.01f});
  book->EmailTextField = Field("EmailTextField", fields, {2.5f, 0, -0.01f});
  // Chains the fields from name to username to email. No successor is set for email, so the chain
  // ends there.
  book->NameTextField->NextTextField = book->UsernameTextField;
  book->UsernameTextField->NextTextField = book->EmailTextField;
  book->UsernameInfoText = Label("UsernameInfoText", fields, {2.5f, 0.5f, -0.01f});
  book->ProfilePage = profile;

  // Placed and hidden; the book copies it once per city.
  GameObject* pattern = BuildPassportLocationPage(p)->gameObject();
  pattern->set_name("PageTemplate");
  pattern->SetActive(false);
  // Kept out of ExistingPages, since it is a pattern to copy and not a page to turn to.
  book->PageTemplate = pattern;

  book->PreviousPageButton =
      TextButton("PreviousPageButton", r, {-2.4f, -4.4f, -0.5f}, kPreviousTerm, [self] {
        if (self) self->GoToPrevPage();
      });
  book->NextPageButton = TextButton("NextPageButton", r, {2.4f, -4.4f, -0.5f}, kNextTerm, [self] {
    if (self) self->GoToNextPage();
  });
  book->CloseButton = scene::Button("CloseButton", r, {2.4f, 4.4f, -0.5f}, {0.8f, 0.8f});
  book->CloseButton->AddComponent<engine::SpriteRenderer>()->size = {0.8f, 0.8f};
  Label("Text", book->CloseButton->transform(), {0, 0, -0.01f}, Term(kCloseTerm));
  // The target is named outright, so the button closes the whole book without having to search its
  // parents for a popup.
  book->CloseButton->AddComponent<PassportCloseButton>()->objectToDestroy = root;
  // The achievements ribbon with its badge, whose opening glows and sounds.
  GameObject* achievementRibbon =
      scene::Button("AchievementRibbon", r, {1.4f, 4.4f, -0.5f}, {0.8f, 0.8f});
  Label("Text", achievementRibbon->transform(), {0, 0, -0.01f}, Term(kAchievementRibbonTerm));
  achievementRibbon->AddComponent<PassportAchievementRibbon>()->Passport = book;
  GameObject* badge =
      Child("AchievementBadge", achievementRibbon->transform(), {0.35f, 0.35f, -0.05f});
  // The notification sits on the ribbon while the animator it drives sits on the badge, so the
  // reference below is what joins the two.
  auto* notification = achievementRibbon->AddComponent<PassportAchievementNotification>();
  notification->Animator = badge->AddComponent<engine::Animator>();
  notification->Animator->set_controller(BadgeController());
  // The animator starts switched off; the controller is already in place when the notification
  // first needs it.
  notification->Animator->set_enabled(false);
  badge->AddComponent<PassportGlowImage>();
  book->ProfileRibbon =
      TextButton("ProfileRibbon", r, {-2.4f, 4.4f, -0.5f}, kProfileRibbonTerm, [self] {
        if (self) self->ShowMyProfile();
      });
  GameObject* starRibbon = Child("StarRibbon", r, {-1.4f, 4.4f, -0.5f});
  auto* ribbon = starRibbon->AddComponent<PassportStarRibbon>();
  // The ribbon and its button refer to each other, and the ribbon to the book, so all three links
  // are set here before the book receives the ribbon.
  ribbon->Pass = book;
  GameObject* ribbonButton =
      scene::Button("RibbonButton", starRibbon->transform(), {0, 0, 0}, {0.8f, 0.8f}, false);
  Label("Text", ribbonButton->transform(), {0, 0, -0.01f}, Term(kStarRibbonTerm));
  ribbonButton->AddComponent<PassportStarRibbonButton>()->StarRibbon = ribbon;
  ribbon->Button = ribbonButton;
  book->StarRibbon = ribbon;

  // The one-time explanation over the first city page: a tap closes it.
  GameObject* overlay = scene::Button("CityOverlay", r, {0, 0, -1}, {9, 11}, false);
  Label("Text", overlay->transform(), {0, 0, -0.01f}, Term(kOverlayTerm));
  // The hook is optional and gets the preference key along with the overlay. The achievement
  // ribbon reads the same key and ignores taps until it holds 1.
  if (Passport::hooks().introOverlay)
    Passport::hooks().introOverlay(overlay, Passport::kCityOverlayPref);
  book->CityOverlay = overlay;
  GameObject* loading = Child("Loading", r, {0, 0, -1.5f}, false);
  Label("Text", loading->transform(), {0, 0, -0.01f}, Term(kLoadingTerm));
  book->Loading = loading;
  GameObject* select = Child("SelectPopup", r, {0, 0, -1.5f}, false);
  book->SelectPopup = select;
  // Comes this late because it ties together the profile page, the select popup built in the call
  // itself and the right half of the front page.
  BuildPassportProfileContent(profile, book, BuildPassportSelectPopup(select),
                              front->RightPage.get());
  GameObject* personal = Child("PersonalDataPopup", r, {0, 0, -1.6f}, false);
  BuildPassportGDPRPopup(personal, book);
  book->PersonalDataPopup = personal;
  book->flipSound = scene::Sound("FlipSound", r, "PassportFlip", kFlipSoundSeconds);
  return book;
}

}  // namespace game
