/*
 * Holds the profile page's state in three flags, for unsaved edits, a made passport and a linked
 * Facebook account, whose setters switch the matching buttons. Pickers report edits through
 * SetChanged, and the buttons hand the real work to the book. The Facebook picture takes the
 * longest path: the large image loads it, its callback copies the sprite to the small image, and
 * the page then hides itself unless the book is turned to it. Setters skip references that are not
 * set, so the builder has to run before they can show anything.
 */
#include "game/passport/PassportMyProfilePage.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/Transform.h"
#include "game/common/Messages.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/AsyncImageScript.h"
#include "game/passport/Passport.h"
#include "game/passport/PassportSelectPopup.h"
#include "game/services/FacebookMethods.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/PassportStarProgressBar.h"

namespace game {
namespace {

using engine::GameObject;

std::string Term(const char* key) { return TrekvaleManager::GetTranslatedTerm(key); }

// Replaces the first occurrence of each mark and skips one that is absent: "[0] of [1]" with 3 and
// 40 becomes "3 of 40". The inserted digits hold no brackets, so the first value cannot create a
// second mark.
std::string Numbered(std::string text, int64_t a, int64_t b) {
  const auto put = [&text](const std::string& mark, int64_t value) {
    if (const auto at = text.find(mark); at != std::string::npos)
      text.replace(at, mark.size(), std::to_string(value));
  };
  put("[0]", a);
  put("[1]", b);
  return text;
}

void SetActive(const engine::Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// The click closure is kept by the button and may run long after building, so callers capture a
// guarded reference rather than a bare pointer.
GameObject* TextButton(const std::string& name, engine::Transform* parent, engine::Vector3 at,
                       const char* term, std::function<void()> onClick, bool active = true) {
  GameObject* button = scene::Button(name, parent, at, {1.6f, 0.6f}, active);
  scene::Label("Text", button->transform(), {0, 0, -0.01f}, Term(term));
  button->AddComponent<OnClickEvent>()->Receiver.push_back(std::move(onClick));
  return button;
}

}  // namespace

// UNKNOWN falls to the female figure along with FEMALE, since only MALE is tested.
void PassportSmallProfileImage::SetGender(Gender g) {
  if (DefaultSpriteRenderer)
    DefaultSpriteRenderer->sprite = g == Gender::MALE ? MaleSprite : FemaleSprite;
}

// The figure gives way to the frame even when the sprite is null; the frame then keeps whatever
// picture it had.
void PassportSmallProfileImage::SetFacebook(std::shared_ptr<engine::Sprite> sprite) {
  if (DefaultSpriteRenderer) DefaultSpriteRenderer->gameObject()->SetActive(false);
  SetActive(FacebookImageContainer, true);
  if (!FacebookImage || !sprite) return;
  // Back to full scale before measuring, so a factor left by an earlier picture does not enter the
  // new one.
  FacebookImage->transform()->set_localScale({1, 1, 1});
  FacebookImage->sprite = std::move(sprite);
  if (!DefaultSpriteRenderer) return;
  const engine::Vector3 figure = DefaultSpriteRenderer->boundsSize();
  const engine::Vector3 picture = FacebookImage->boundsSize();
  // A picture without width or height would divide by zero below, so it stays at scale 1.
  if (picture.x <= 0 || picture.y <= 0) return;
  // The picture's longer side is matched to the same side of the figure and the other follows in
  // proportion: a 4 by 5 picture on a 2 by 2 figure gives 0.4, hence 1.6 by 2. A square picture
  // goes by width.
  const float factor = picture.y > picture.x ? figure.y / picture.y : figure.x / picture.x;
  FacebookImage->transform()->set_localScale({factor, factor, 1});
}

void PassportProfileImage::SetGender(Gender g) {
  if (DefaultSpriteRenderer)
    DefaultSpriteRenderer->sprite = g == Gender::MALE ? MaleSprite : FemaleSprite;
  if (SmallImage) SmallImage->SetGender(g);
}

void PassportProfileImage::SetFacebook(const std::string& facebookId) {
  if (DefaultSpriteRenderer) DefaultSpriteRenderer->gameObject()->SetActive(false);
  SetActive(FacebookImageContainer, true);
  if (!FacebookImageLoader) return;
  const std::string address =
      FacebookMethods::GetPictureURL(facebookId, kPictureSize, kPictureSize);
  // The download may end after this object is gone, so the callback tests a reference instead of
  // using the bare pointer.
  engine::Ref<PassportProfileImage> self(this);
  auto done = [self] {
    if (self) self->Loaded();
  };
  // The container was switched on above, but a hidden parent still keeps it inactive, so the whole
  // chain is asked. In that case the address, callback and flags are left on the loader instead of
  // a direct load.
  if (FacebookImageContainer && FacebookImageContainer->activeInHierarchy()) {
    FacebookImageLoader->LoadImage(address, done, 1, false);
    return;
  }
  FacebookImageLoader->ImageUrl = address;
  FacebookImageLoader->callback = done;
  FacebookImageLoader->LoadOnStart = true;
  FacebookImageLoader->LoadInactive = true;
}

// The small image is served first because ImageLoaded may switch the page off. The page is told
// even when no image component is there to copy from.
void PassportProfileImage::Loaded() {
  if (SmallImage && FacebookImageLoader && FacebookImageLoader->Image)
    SmallImage->SetFacebook(FacebookImageLoader->Image->sprite);
  if (ProfilePage) ProfilePage->ImageLoaded();
}

// Any call, with true or false, also hides the book's user name notice, so a message about the
// last input does not outlive an edit.
void PassportMyProfilePage::SetChanged(bool value) {
  changed = value;
  if (Book && Book->UsernameInfoText) Book->UsernameInfoText->gameObject()->SetActive(false);
  SetActive(UpdateButtonSave, value);
  SetActive(UpdateButtonDisabled, !value);
}

// The create buttons and the update group exclude each other. Which of the two save buttons shows
// inside the group is left to SetChanged.
void PassportMyProfilePage::SetPassportCreated(bool value) {
  passportCreated = value;
  SetActive(CreateButton, !value);
  SetActive(FrontButtons, !value);
  SetActive(UpdateButtons, value);
}

// The book's FacebookUserId must be set before this is called with true, as the picture address is
// made from it. Passing false brings the button back but leaves the picture alone.
void PassportMyProfilePage::SetFacebookConnected(bool value) {
  facebookConnected = value;
  if (value && ProfileImage && Book) ProfileImage->SetFacebook(Book->FacebookUserId);
  SetActive(FacebookButton, !value);
}

void PassportMyProfilePage::SetStars(int32_t earnedStars, int32_t totalStars) {
  earned = earnedStars;
  total = totalStars;
  if (CityStarsText) CityStarsText->text = Numbered(Term(kEarnedStarsTerm), earned, total);
  // With no stars the bar is left as it is, which after building means the green part stays
  // hidden.
  if (earned < 1) return;
  SetActive(ProgressBarGreen, true);
  // 3 of 40 stars gives 0.075. A total of 0 with stars earned counts as full, which also avoids
  // the division by zero.
  if (ProgressBar)
    ProgressBar->SetCapacity(total > 0 ? static_cast<float>(earned) / static_cast<float>(total)
                                       : 1.0f);
}

// Goes through SetStars so that text and bar follow; the first star is also what makes the green
// part appear.
void PassportMyProfilePage::IncreaseStars() { SetStars(earned + 1, total); }

// An index outside Pages, such as a negative one, counts as the book not being turned here, so the
// page is hidden.
void PassportMyProfilePage::ImageLoaded() {
  if (!Book) return;
  const int32_t current = Book->currentPage;
  if (current >= 0 && current < static_cast<int32_t>(Book->Pages.size()) &&
      Book->Pages[static_cast<size_t>(current)].get() == this)
    return;
  gameObject()->SetActive(false);
}

void PassportGenderSelect::Awake() { Handle(messages::kClicked, &PassportGenderSelect::Clicked); }

// Applies the stored value to label and figure, so a gender set before this point is kept.
void PassportGenderSelect::Start() { SetCurrentGender(currentGender); }

void PassportGenderSelect::SetCurrentGender(Gender value) {
  currentGender = value;
  if (ProfileImage) ProfileImage->SetGender(value);
  // MALE gives the key "Common texts/COMMON_GENDER_1": the enum's numbers are part of the text
  // keys, so renumbering it would pick other texts.
  if (Text)
    Text->text = Term((std::string(kTermPrefix) + std::to_string(static_cast<int>(value))).c_str());
}

// Taps go from UNKNOWN to MALE, then alternate, and do not return to UNKNOWN. The change is
// reported here and not in SetCurrentGender, so the call from Start does not count as an edit.
void PassportGenderSelect::Clicked() {
  if (ProfilePage) ProfilePage->SetChanged(true);
  SetCurrentGender(currentGender == Gender::MALE ? Gender::FEMALE : Gender::MALE);
}

void PassportWheelSelect::Awake() { Handle(messages::kClicked, &PassportWheelSelect::Clicked); }

void PassportWheelSelect::Clicked() {
  if (clicked || !SelectPopup) return;
  // Set before opening, because the popup may report back during the call; setting it afterwards
  // would leave the picker locked.
  clicked = true;
  Open(SelectedId < 1 ? DefaultId() : SelectedId);
}

// Only a different id arriving while a tap is pending counts as an edit, so code can fill in a
// stored value without enabling the save button. The comparison needs the old SelectedId and
// therefore comes before the assignment.
void PassportWheelSelect::SetItem(int64_t id, const std::string& name) {
  if (clicked && id != SelectedId && ProfilePage) ProfilePage->SetChanged(true);
  clicked = false;
  SelectedId = id;
  if (Text) Text->text = name;
}

// Uses SelectPopup unchecked, since Clicked has already tested it. Each of the two callbacks
// clears the pending tap, one through SetItem and one directly.
void PassportNationaliySelect::Open(int64_t shownId) {
  engine::Ref<PassportWheelSelect> self(this);
  SelectPopup->ShowNationalitiesSelect(
      [self](int64_t id, const std::string& name) {
        if (self) self->SetItem(id, name);
      },
      shownId,
      // Nothing opened or nothing chosen: the next tap may try again.
      [self] {
        if (self) self->clicked = false;
      });
}

// Follows the same contract as the nationality picker: either outcome must release the pending
// tap, or the picker stays locked.
void PassportYobSelect::Open(int64_t shownId) {
  engine::Ref<PassportWheelSelect> self(this);
  SelectPopup->ShowYearSelect(
      [self](int64_t id, const std::string& name) {
        if (self) self->SetItem(id, name);
      },
      shownId,
      [self] {
        if (self) self->clicked = false;
      });
}

// The page must already have both halves, which are used unchecked; frontPage may be null.
void BuildPassportProfileContent(PassportMyProfilePage* page, Passport* book,
                                 PassportSelectPopup* selectPopup, GameObject* frontPage) {
  page->Book = book;
  engine::Transform* left = page->LeftPage->transform();
  engine::Transform* right = page->RightPage->transform();
  // Shared by the button closures below, so a tap after the book is gone does nothing.
  engine::Ref<Passport> self(book);

  GameObject* picture = scene::Child("ProfileImage", left, {-2.5f, 1.5f, -0.01f});
  auto* image = picture->AddComponent<PassportProfileImage>();
  image->ProfilePage = page;
  image->MaleSprite = scene::Art("PassportFigureMale");
  image->FemaleSprite = scene::Art("PassportFigureFemale");
  image->DefaultSpriteRenderer = scene::Picture("DefaultFigure", picture->transform());
  // Built hidden; SetFacebook shows it in place of the default figure.
  GameObject* frame =
      scene::Child("FacebookImageContainer", picture->transform(), {0, 0, 0}, false);
  GameObject* photo = scene::Child("FacebookImage", frame->transform());
  photo->AddComponent<engine::SpriteRenderer>();
  image->FacebookImageLoader = photo->AddComponent<AsyncImageScript>();
  image->FacebookImageContainer = frame;
  page->ProfileImage = image;

  page->CityStarsText = scene::Label("CityStarsText", left, {-2.5f, -0.5f, -0.01f});
  GameObject* bar = scene::Child("ProgressBar", left, {-2.5f, -1, -0.01f});
  page->ProgressBar = bar->AddComponent<PassportStarProgressBar>();
  page->ProgressBarGreen =
      scene::Child("ProgressBarGreen", bar->transform(), {0, 0, -0.01f}, false);

  auto* gender = scene::Button("GenderSelect", right, {1, -1, -0.01f}, {1.6f, 0.6f})
                     ->AddComponent<PassportGenderSelect>();
  gender->ProfilePage = page;
  gender->ProfileImage = image;
  gender->Text = scene::Label("Text", gender->transform(), {0, 0, -0.01f});
  // Takes the base class, so both wheel pickers get the same wiring and share one popup.
  auto wheel = [&](PassportWheelSelect* select, const char* name) {
    select->ProfilePage = page;
    select->SelectPopup = selectPopup;
    select->Text = scene::Label("Text", select->transform(), {0, 0, -0.01f});
    select->gameObject()->set_name(name);
  };
  wheel(scene::Button("NationalitySelect", right, {1, -1.8f, -0.01f}, {1.6f, 0.6f})
            ->AddComponent<PassportNationaliySelect>(),
        "NationalitySelect");
  wheel(scene::Button("YobSelect", right, {1, -2.6f, -0.01f}, {1.6f, 0.6f})
            ->AddComponent<PassportYobSelect>(),
        "YobSelect");

  // Shown on this page only while he has no passport: the page is already
  // turned to, so it saves what he filled in.
  page->CreateButton =
      TextButton("CreateButton", right, {2.5f, -3.4f, -0.01f}, "Passport/PASSPORT_CREATE", [self] {
        if (self) self->SaveUserProfile();
      });
  page->FacebookButton = TextButton("FacebookButton", right, {0.5f, -3.4f, -0.01f},
                                    "Passport/PASSPORT_CONNECT_FACEBOOK", [self] {
                                      if (self) self->ConnectWithFacebook();
                                    });
  // The group starts hidden until SetPassportCreated(true). Inside it the save button is off and
  // its disabled twin on, which matches the initial unchanged state.
  GameObject* update = scene::Child("UpdateButtons", right, {2.5f, -3.4f, -0.01f}, false);
  page->UpdateButtons = update;
  page->UpdateButtonSave = TextButton(
      "UpdateButtonSave", update->transform(), {0, 0, 0}, "Passport/PASSPORT_SAVE",
      [self] {
        if (self) self->SaveUserProfile();
      },
      false);
  // Only a label with no click handler, so tapping it saves nothing.
  GameObject* disabled = scene::Child("UpdateButtonDisabled", update->transform());
  scene::Label("Text", disabled->transform(), {0, 0, -0.01f}, Term("Passport/PASSPORT_SAVE"));
  page->UpdateButtonDisabled = disabled;
  // Without a front page FrontButtons stays null, which SetPassportCreated tolerates.
  if (frontPage) {
    GameObject* front = scene::Child("PassportButtons", frontPage->transform(), {2.5f, -3, -0.02f});
    TextButton("CreateManualButton", front->transform(), {0, 0, 0},
               "Passport/PASSPORT_CREATE_MANUALLY", [self] {
                 if (self) self->CreateManually();
               });
    TextButton("ConnectToFacebookButton", front->transform(), {0, -0.8f, 0},
               "Passport/PASSPORT_CONNECT_FACEBOOK", [self] {
                 if (self) self->ConnectWithFacebook();
               });
    page->FrontButtons = front;
  }
  // Placed outside the update group, so it does not depend on whether a passport has been made.
  TextButton("PersonalDataButton", right, {2.5f, -4.1f, -0.01f}, "Passport/PASSPORT_PERSONAL_DATA",
             [self] {
               if (self) self->ShowPersonalData();
             });
}

}  // namespace game
