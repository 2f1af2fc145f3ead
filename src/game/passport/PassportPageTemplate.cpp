/*
 * Builds the object tree of one city page in code and wires its parts together. Small helpers each
 * make one stamp, souvenir slot or star: they create the object, add its component and fill in the
 * references it needs. BuildPassportLocationPage calls them for the left and right halves and
 * stores the results in the page's fields. Parts that depend on the city's state, such as the
 * stamps, the gold stars and the locked and coming-soon containers, start inactive.
 */
#include "game/passport/PassportPageTemplate.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/common/AlphaScript.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/AsyncImageScript.h"
#include "game/passport/PassportStamp.h"
#include "game/passport/PassportStar.h"
#include "game/ui/PassportStarProgressBar.h"
#include "game/ui/SwingingButton.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using scene::Button;
using scene::Child;
using scene::Label;
using scene::Picture;

constexpr const char* kComingSoonTerm = "Unlock city/GLOBE_COMING_SOON";
constexpr const char* kUnlockTerm = "Unlock city/GLOBE_UNLOCK_BUTTON";
// Used in both directions: PassportStamp::Awake picks a turn between -15 and 15.
constexpr float kStampTilt = 15;
constexpr float kStampSound = 0.5f;

// The place given is only the middle of a box 0.6 wide and high, in the parent's coordinates. For
// x = -2.5 the bounds are -2.8 and -2.2, and Awake picks the final spot between them.
PassportStamp* Stamp(const std::string& name, Transform* parent, Vector3 at, bool active) {
  GameObject* go = Child(name, parent, at, active);
  auto* stamp = go->AddComponent<PassportStamp>();
  stamp->Sprite = scene::SpriteOrBlank(go, "", 2);
  // Activating the stamp's object does not yet show its print; PassportStamp::Show enables this
  // renderer.
  stamp->Sprite->set_enabled(false);
  stamp->MinPosition = at - Vector3{0.3f, 0.3f, 0};
  stamp->MaxPosition = at + Vector3{0.3f, 0.3f, 0};
  stamp->MinRotation = -kStampTilt;
  stamp->MaxRotation = kStampTilt;
  GameObject* temp = Child("TempStamp", go->transform(), {0, 0, -0.01f}, false);
  scene::Sprite(temp, "PassportTempStamp", 2);
  stamp->TempStamp = temp;
  stamp->TempStampName = Label("TempStampName", temp->transform(), {0, 0, -0.01f});
  // The offset of 1, 1 is where the tool starts: Press moves it from here to the stamp's origin
  // and back again.
  GameObject* stamper = Child("Stamper", go->transform(), {1, 1, -0.2f});
  scene::Sprite(stamper, "PassportStamper", 5);
  auto* fade = stamper->AddComponent<AlphaScript>();
  // Transparent at rest; Press fades the tool in and out.
  fade->alpha = 0;
  // Press finds this source by type on the tool's object and plays it as the print appears, while
  // CompleteSound plays when the press begins.
  stamper->AddComponent<engine::AudioSource>();
  stamp->Stamper = fade;
  stamp->CompleteSound =
      scene::Sound("CompleteSound", go->transform(), "StampComplete", kStampSound);
  return stamp;
}

// Locked and Open lie at the same spot and Open starts inactive, so a new slot looks locked. The
// button hangs on the slot rather than on either of them, so it stays when one is swapped for the
// other.
PassportLocationSouvenir* Souvenir(int n, Transform* parent, Vector3 at,
                                   PassportLocationPage* page) {
  GameObject* go = Child("Souvenir" + std::to_string(n), parent, at);
  auto* slot = go->AddComponent<PassportLocationSouvenir>();
  slot->PassportLocation = page;
  slot->Locked = Picture("Locked", go->transform(), {0, 0, -0.01f}, 1)->gameObject();
  GameObject* open = Child("Open", go->transform(), {0, 0, -0.01f}, false);
  slot->Open = open;
  slot->SouvenirName = Label("SouvenirName", open->transform(), {0, -0.6f, -0.01f});
  GameObject* frame = Child("SouvenirImageContainer", open->transform());
  slot->SouvenirImageContainer = frame;
  auto* image = frame->AddComponent<AsyncImageScript>();
  image->Image = scene::SpriteOrBlank(frame, "", 1);
  slot->SouvenirSprite = image;
  GameObject* button = Button("SouvenirButton", go->transform(), {0, 0, -0.02f}, {1, 1});
  button->AddComponent<SwingingButton>();
  button->AddComponent<PassportLocationSouvenirButton>()->Souvenir = slot;
  return slot;
}

// The grey and the gold star share one position, and the gold one starts inactive. The Star field
// holds the grey object, so the two can be switched separately. Both buttons get a reference back
// to this star.
PassportStar* Star(int n, Transform* parent, Vector3 at, PassportLocationPage* page) {
  GameObject* go = Child("Star" + std::to_string(n), parent, at);
  auto* star = go->AddComponent<PassportStar>();
  // Here the page is kept as its object, while a souvenir slot keeps the page component.
  star->LocationPage = page->gameObject();
  Transform* t = go->transform();
  star->MissionText = Label("MissionText", t, {0.4f, 0.2f, -0.01f});
  GameObject* bar = Child("ProgressBar", t, {0.4f, -0.2f, -0.01f}, false);
  GameObject* fill = Child("Fill", bar->transform(), {0, 0, -0.01f});
  auto* progress = bar->AddComponent<PassportStarProgressBar>();
  progress->Fill = scene::Sprite(fill, "PassportStarBar", 2);
  star->ProgressBar = progress;
  star->Star = Picture("GreyStar", t, {-1.8f, 0, -0.01f}, 2)->gameObject();
  GameObject* gold = Picture("GoldStar", t, {-1.8f, 0, -0.01f}, 2)->gameObject();
  gold->SetActive(false);
  star->GoldStar = gold;
  Button("StarButton", t, {-1.8f, 0, -0.02f}, {0.6f, 0.6f})
      ->AddComponent<PassportStarButton>()
      ->Star = star;
  Button("InfoButton", t, {1.9f, 0, -0.02f}, {0.4f, 0.4f})
      ->AddComponent<PassportStarInfoButton>()
      ->Star = star;
  return star;
}

}  // namespace

PassportLocationPage* BuildPassportLocationPage(Transform* parent) {
  // Awake waits for the whole page: the stamps place themselves within
  // their bounds and find the book above.
  engine::BuildScope scope;
  // Only a page with a parent is given the resting depth here; one built at the root gets no
  // position from this call.
  GameObject* root = parent ? Child("PassportLocationPage", parent, {0, 0, PassportPage::kRestingZ})
                            : GameObject::Create("PassportLocationPage");
  auto* page = root->AddComponent<PassportLocationPage>();
  page->LeftCurrentPageSprite = scene::Art("PassportCurrentPage");

  GameObject* left = Child("LeftPage", root->transform());
  scene::Sprite(left, "PassportPageLeft");
  page->LeftPage = left;
  Transform* l = left->transform();
  page->LocationNameText = Label("LocationNameText", l, {-2.5f, 3.5f, -0.01f});
  GameObject* corner = Picture("LeftPageCorner", l, {-4.5f, 3.8f, -0.01f}, 1)->gameObject();
  corner->SetActive(false);
  page->LeftPageCorner = corner;
  page->ArrivedStamp = Stamp("ArrivedStamp", l, {-2.5f, 1.5f, -0.02f}, false);
  GameObject* souvenirs = Child("Souvenirs", l, {-2.5f, -1.5f, -0.01f});
  // Slots are named from 1 and stand 1.5 apart around the container's middle, at x = -1.5, 0 and
  // 1.5. Each index from 2 up is stored in Souvenir3, so more slots would need more fields and
  // another case.
  for (int i = 0; i < PassportLocationPage::kSouvenirSlots; ++i) {
    auto* slot =
        Souvenir(i + 1, souvenirs->transform(), {-1.5f + 1.5f * static_cast<float>(i), 0, 0}, page);
    (i == 0 ? page->Souvenir1 : i == 1 ? page->Souvenir2 : page->Souvenir3) = slot;
  }

  GameObject* right = Child("RightPage", root->transform());
  scene::Sprite(right, "PassportPageRight");
  page->RightPage = right;
  Transform* r = right->transform();
  GameObject* stars = Child("StarsContainer", r, {2.5f, 0, -0.01f});
  page->StarsContainer = stars;
  // Maps the loop index to the page's numbered fields. It has five entries, so kStars must not go
  // above five without a new field here.
  engine::Ref<PassportStar>* slots[] = {&page->Star1, &page->Star2, &page->Star3, &page->Star4,
                                        &page->Star5};
  // Rows go down in steps of 1.3: y = 3, 1.7, 0.4, -0.9 and -2.2. That leaves the completed stamp,
  // at -3.3, below the last row.
  for (int i = 0; i < PassportLocationPage::kStars; ++i)
    *slots[i] = Star(i + 1, stars->transform(), {0, 3 - 1.3f * static_cast<float>(i), 0}, page);
  // Kept as an object, unlike ArrivedStamp, which is kept as its component.
  page->CompletedStamp = Stamp("CompletedStamp", r, {2.5f, -3.3f, -0.03f}, false)->gameObject();

  // Has the same origin as the stars container, so the two fill the same area of the page.
  GameObject* soon = Child("ComingSoonContainer", r, {2.5f, 0, -0.01f}, false);
  // The term is translated once, during the build, and the label keeps that text; the same holds
  // for the unlock button below.
  Label("ComingSoonText", soon->transform(), {0, 0, -0.01f},
        TrekvaleManager::GetTranslatedTerm(kComingSoonTerm));
  page->ComingSoonContainer = soon;

  // Its z of -0.05 sets it apart from the stars at -0.01 and the completed stamp at -0.03, which
  // cover the same half.
  GameObject* locked = Child("LockedContainer", r, {2.5f, 0, -0.05f}, false);
  page->LockedContainer = locked;
  Picture("PassportLock", locked->transform(), {0, 1.5f, -0.01f}, 3);
  // This label and LockedStars are given no text here, only their places and the fields through
  // which they can be filled.
  page->LockedStarsDescription =
      Label("LockedStarsDescription", locked->transform(), {0, 0.5f, -0.01f});
  page->LockedStars = Label("LockedStars", locked->transform(), {0, 0, -0.01f});
  GameObject* unlock = Button("UnlockButton", locked->transform(), {0, -1, -0.02f}, {2, 0.7f});
  unlock->AddComponent<engine::TextLabel>()->text = TrekvaleManager::GetTranslatedTerm(kUnlockTerm);
  unlock->AddComponent<PassportLocationPageUnlockButton>()->LocationPage = page;
  return page;
}

}  // namespace game
