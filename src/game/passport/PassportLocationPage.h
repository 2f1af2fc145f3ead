#pragma once
// The passport page of one city: its name, the arrival stamp once he has
// been there, its souvenirs, its five star goals, a completed stamp when
// all five are claimed, and for a city not reached yet a coming-soon
// notice or a lock with the stars still needed and an unlock button. The
// page is filled lightly when the book is built and fully the first time
// it is shown.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"
#include "game/net/AsyncImageScript.h"
#include "game/passport/PassportPage.h"
#include "game/passport/PassportStamp.h"
#include "game/passport/PassportStar.h"
#include "game/passport/PassportTimeline.h"

namespace game {

class PassportLocationPage;

// One souvenir slot of a city page.
class PassportLocationSouvenir : public engine::Behaviour {
 public:
  engine::Ref<PassportLocationPage> PassportLocation;
  engine::Ref<engine::TextLabel> SouvenirName;
  engine::Ref<engine::GameObject> SouvenirImageContainer;
  engine::Ref<AsyncImageScript> SouvenirSprite;
  engine::Ref<engine::GameObject> Locked;
  engine::Ref<engine::GameObject> Open;
  bool Completed = false;
  bool Claimed = false;
  int32_t orderNo = 0;

  // From the souvenir entry and its city's "souvenir_"n and "souvenir"n
  // "_claimed"; false, leaving the slot as it was, when one is no whole
  // number.
  bool SetSouvenir(const Json& souvenir, const Json& location);
  void SetLocked();
};

class PassportLocationPage : public PassportPage {
 public:
  static constexpr const char* kStarsTextTerm = "Unlock city/UNLOCK_CITY_STARS_TEXT";
  static constexpr const char* kUnreadableLog = "A passport city page cannot be read: ";
  static constexpr int kSouvenirSlots = 3;
  static constexpr int kStars = 5;

  // The timeline that shows the page; a page in the book finds the book
  // among its parents instead, for the arrival stamps.
  engine::Ref<PassportTimeline> Passport;
  int64_t LocationId = 0;
  std::string LocationName;
  int32_t LocationUnlockPrice = 0;
  engine::Ref<engine::TextLabel> LocationNameText;
  engine::Ref<PassportStamp> ArrivedStamp;
  engine::Ref<engine::GameObject> CompletedStamp;
  engine::Ref<PassportLocationSouvenir> Souvenir1, Souvenir2, Souvenir3;
  engine::Ref<engine::GameObject> StarsContainer;
  engine::Ref<PassportStar> Star1, Star2, Star3, Star4, Star5;
  engine::Ref<engine::GameObject> ComingSoonContainer;
  engine::Ref<engine::GameObject> LockedContainer;
  engine::Ref<engine::TextLabel> LockedStarsDescription;
  engine::Ref<engine::TextLabel> LockedStars;
  std::shared_ptr<engine::Sprite> LeftCurrentPageSprite;
  engine::Ref<engine::GameObject> LeftPageCorner;
  Json location;
  bool loaded = false;
  // What the light fill read, for the text view: he has been there, the
  // city is announced, the stars it needs.
  bool visited = false;
  bool comingSoon = false;
  int64_t starsRequired = 0;

  // The light fill; false (with a warning) when a value the page needs is
  // no whole number: the page then shows the name alone.
  bool SetLocation(const Json& location);
  // The full fill, once per page.
  void LoadLocation(const Json& location);
  void Load() { LoadLocation(location); }
  // Opens the unlock-city popup for this city.
  void Unlock();

  void PrepareToShow() override { Load(); }

  engine::Ref<PassportLocationSouvenir> SouvenirSlot(int i) const;
  engine::Ref<PassportStar> StarSlot(int i) const;

 private:
  bool ReadHead(const Json& location);
  bool ShowLockOrComingSoon(const Json& location);
  void ShowStamp();
};

class PassportLocationPageUnlockButton : public engine::Behaviour {
 public:
  engine::Ref<PassportLocationPage> LocationPage;
  void Awake() override;
  void Clicked();
};

// A tap stops the souvenir's swinging for good.
class PassportLocationSouvenirButton : public engine::Behaviour {
 public:
  engine::Ref<PassportLocationSouvenir> Souvenir;
  void Awake() override;
  void Clicked();
};

}  // namespace game
