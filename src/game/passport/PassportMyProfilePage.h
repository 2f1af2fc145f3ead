#pragma once
// The passport's profile page: his picture, the stars of all cities, and
// the registration (name, user name and e-mail in the book's fields, plus
// a gender, a nationality and a year of birth picked here), with the
// buttons that create, save or link the passport. The three picks live on
// the page only: nothing sends or reads them.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/passport/PassportPage.h"

namespace game {

class AsyncImageScript;
class Passport;
class PassportMyProfilePage;
class PassportSelectPopup;
class PassportStarProgressBar;

enum class Gender { UNKNOWN = 0, MALE = 1, FEMALE = 2 };

class PassportSmallProfileImage : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> DefaultSpriteRenderer;
  engine::Ref<engine::GameObject> FacebookImageContainer;
  engine::Ref<engine::SpriteRenderer> FacebookImage;
  std::shared_ptr<engine::Sprite> MaleSprite;
  std::shared_ptr<engine::Sprite> FemaleSprite;

  void SetGender(Gender g);
  // Shows the picture, scaled to fit inside the drawn figure.
  void SetFacebook(std::shared_ptr<engine::Sprite> sprite);
};

class PassportProfileImage : public engine::Behaviour {
 public:
  static constexpr int kPictureSize = 512;

  engine::Ref<PassportMyProfilePage> ProfilePage;
  engine::Ref<PassportSmallProfileImage> SmallImage;
  engine::Ref<engine::SpriteRenderer> DefaultSpriteRenderer;
  engine::Ref<engine::GameObject> FacebookImageContainer;
  engine::Ref<AsyncImageScript> FacebookImageLoader;
  std::shared_ptr<engine::Sprite> MaleSprite;
  std::shared_ptr<engine::Sprite> FemaleSprite;

  void SetGender(Gender g);
  void SetFacebook(const std::string& facebookId);

 private:
  void Loaded();
};

class PassportMyProfilePage : public PassportPage {
 public:
  static constexpr const char* kEarnedStarsTerm = "Passport/PASSPORT_EARNED_STARS";

  engine::Ref<Passport> Book;
  engine::Ref<PassportProfileImage> ProfileImage;
  engine::Ref<engine::TextLabel> CityStarsText;
  engine::Ref<PassportStarProgressBar> ProgressBar;
  engine::Ref<engine::GameObject> ProgressBarGreen;
  engine::Ref<engine::GameObject> FacebookButton;
  engine::Ref<engine::GameObject> CreateButton;
  engine::Ref<engine::GameObject> UpdateButtons;
  engine::Ref<engine::GameObject> UpdateButtonSave;
  engine::Ref<engine::GameObject> UpdateButtonDisabled;
  // The front page's way to a passport, shown while he has none: the
  // profile page joins the book only once he makes one.
  engine::Ref<engine::GameObject> FrontButtons;
  int32_t earned = 0;
  int32_t total = 0;

  bool Changed() const { return changed; }
  void SetChanged(bool value);
  bool PassportCreated() const { return passportCreated; }
  void SetPassportCreated(bool value);
  bool FacebookConnected() const { return facebookConnected; }
  void SetFacebookConnected(bool value);
  void SetStars(int32_t earnedStars, int32_t totalStars);
  void IncreaseStars();
  void ImageLoaded();

 private:
  bool changed = false;
  bool passportCreated = false;
  bool facebookConnected = false;
};

class PassportGenderSelect : public engine::Behaviour {
 public:
  static constexpr const char* kTermPrefix = "Common texts/COMMON_GENDER_";

  engine::Ref<PassportMyProfilePage> ProfilePage;
  engine::Ref<PassportProfileImage> ProfileImage;
  Gender currentGender = Gender::UNKNOWN;
  engine::Ref<engine::TextLabel> Text;

  void Awake() override;
  void Start() override;
  void SetCurrentGender(Gender value);
  void Clicked();
};

// A picker that opens the wheel; one tap at a time until it reports back.
class PassportWheelSelect : public engine::Behaviour {
 public:
  engine::Ref<PassportMyProfilePage> ProfilePage;
  int64_t SelectedId = 0;
  engine::Ref<PassportSelectPopup> SelectPopup;
  engine::Ref<engine::TextLabel> Text;
  bool clicked = false;

  void Awake() override;
  void Clicked();
  void SetItem(int64_t id, const std::string& name);

 protected:
  virtual int64_t DefaultId() const = 0;
  virtual void Open(int64_t shownId) = 0;
};

class PassportNationaliySelect : public PassportWheelSelect {
 public:
  static constexpr int64_t kDefaultNationality = 52;

 protected:
  int64_t DefaultId() const override { return kDefaultNationality; }
  void Open(int64_t shownId) override;
};

class PassportYobSelect : public PassportWheelSelect {
 public:
  static constexpr int64_t kDefaultYear = 1980;

 protected:
  int64_t DefaultId() const override { return kDefaultYear; }
  void Open(int64_t shownId) override;
};

// Lays the page's picture, stars, pickers and buttons out on `page`.
void BuildPassportProfileContent(PassportMyProfilePage* page, Passport* book,
                                 PassportSelectPopup* selectPopup, engine::GameObject* frontPage);

}  // namespace game
