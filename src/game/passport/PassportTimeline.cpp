/*
 * Runs the passport book from opening to page turning. Start posts for the data, and Render builds
 * one page per city over several frames, links the pages in order and slides the book in. From
 * then on FlipToPage is the wanted page and currentPage the one lying open: buttons, swipes and
 * the jump methods change just FlipToPage, and Update starts a run that turns page after page
 * until the two meet. BuildScene puts the statistics page first, so index 0 is the statistics and
 * the cities follow from 1.
 */
#include "game/passport/PassportTimeline.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/TutorialCharacterFlags.h"
#include "game/net/WwwManager.h"
#include "game/passport/AchievementsPopup.h"
#include "game/passport/PassportData.h"
#include "game/passport/PassportLocationPage.h"
#include "game/passport/PassportPageTemplate.h"
#include "game/passport/PassportStatisticsPage.h"
#include "game/services/FacebookMethods.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

constexpr const char* kHintTerm = "Passport/PASSPORT_STATISTICS_HINT";
constexpr const char* kCloseTerm = "Passport/PASSPORT_CLOSE";
// The parameter keys an opener leaves; this passport reads none of them.
constexpr const char* kOpenerKeys[] = {"force_current_location", "set_show_after_passport",
                                       "friend_id"};
// Where the book waits below the screen until its pages are built.
constexpr float kContainerStartY = -10;
constexpr float kFlipSoundSeconds = 0.4f;

// Kept per engine world, so the wanted city can be set before a passport exists.
struct PassportTimelineState {
  int64_t forceCityId = 0;
  engine::Ref<PassportTimeline> instance;
};

PassportTimelineState& State() { return engine::World::Current().State<PassportTimelineState>(); }

// Members have to call this as game::Show, because PassportTimeline::Show hides the plain name
// inside the class.
void Show(const engine::Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Measures the vector's length against a small tolerance instead of comparing floats exactly.
bool Zero(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z) < 0.00001f; }

bool Same(const Vector3& a, const Vector3& b) { return Zero(a - b); }

void OnTap(GameObject* go, std::function<void()> fn) {
  go->AddComponent<OnClickEvent>()->Receiver.push_back(std::move(fn));
}

}  // namespace

PassportTimeline* PassportTimeline::Instance() { return State().instance.get(); }

int64_t& PassportTimeline::ForceCityId() { return State().forceCityId; }

// Awake writes this preference, so it holds from the first opening on.
bool PassportTimeline::Seen() { return engine::PlayerPrefs::GetInt(kOpenedPref) == 1; }

void PassportTimeline::Show() { PopupsManager::Instance()->ShowPopup(kPopupName); }

void PassportTimeline::Awake() {
  State().instance = this;
  engine::PlayerPrefs::SetInt(kOpenedPref, 1);
  game::Show(PreviousPageButton, false);
  game::Show(NextPageButton, false);
  FacebookMethods::ActivateApp();
  for (const char* key : kOpenerKeys) ParameterPassing::ClearParameter(key);
  // The hint shows until the statistics have been opened once; ShowStatistics raises the count.
  game::Show(StatisticsMessage, engine::PlayerPrefs::GetInt(kStatViewsPref) == 0);
  // Zero stands for no city chosen: a city set by the opener wins, otherwise the player's current
  // one is used.
  if (ForceCityId() == 0) ForceCityId() = Player::Data().currentCityId;
  engine::Debug::Log(kCityLog + std::to_string(ForceCityId()));
  // A page wakes when it is shown or turned to.
  for (PassportPage* page : gameObject()->GetComponentsInChildren<PassportPage>(true))
    page->gameObject()->SetActive(false);
}

void PassportTimeline::Start() {
  Pages = std::make_unique<std::vector<engine::Ref<PassportPage>>>();
  game::Show(HourGlass, true);
  // The reply can arrive after the passport was closed, so the callback holds a Ref and tests it
  // before use.
  engine::Ref<PassportTimeline> self(this);
  WwwManager::DoPost(WwwManager::API_URL() + kScript, FormFields{},
                     [self](const std::optional<std::string>& reply) {
                       // No reply: the hourglass keeps turning.
                       if (!self || !reply) return;
                       self->StartCoroutine(self->Render(*reply));
                     });
}

// A coroutine that takes the reply by value, since it lives on across frames after the callback
// has returned. The existing pages are linked before the reply is parsed; whatever the reply
// holds, the end of the method brings the book in, hides the hourglass and sets rendered.
engine::Routine PassportTimeline::Render(std::string reply) {
  engine::Ref<PassportTimeline> self(this);
  for (const auto& page : ExistingPages) {
    if (!page) continue;
    // The links are set before the push, while back() is still the page in front; afterwards the
    // page would be linked to itself.
    if (!Pages->empty() && Pages->back()) {
      page->PreviousPage = Pages->back();
      Pages->back()->NextPage = page;
    }
    Pages->push_back(page);
  }
  const auto parsed = JsonReader::ParseObject(reply);
  const Json* data = parsed ? JsonReader::Object(*parsed, "data") : nullptr;
  if (!data || !data->is_object()) {
    WwwManager::ReportUnusableReply(kScript, "no \"data\" object");
  } else {
    std::vector<PassportLocation> locations;
    if (const Json* list = JsonReader::Array(*data, "locations"); list && list->is_array())
      for (const Json& entry : *list) {
        // An entry that cannot be parsed costs its own page alone; the others close up around it.
        if (auto l = PassportLocation::Parse(entry))
          locations.push_back(std::move(*l));
        else
          engine::Debug::LogWarning(std::string(kUnreadableLog) + entry.dump());
      }
    const Json* user = JsonReader::Object(*data, "user");
    const Json userCopy = user && user->is_object() ? *user : Json();
    // The template in the scene lends its parent, scale and position; the pages themselves are
    // made from the loaded resource.
    Transform* parent = PageTemplate ? PageTemplate->transform()->parent() : transform();
    const Vector3 scale = PageTemplate ? PageTemplate->transform()->localScale() : Vector3{1, 1, 1};
    const Vector3 at = PageTemplate ? PageTemplate->transform()->localPosition()
                                    : Vector3{0, 0, PassportPage::kRestingZ};
    for (const PassportLocation& l : locations) {
      GameObject* go =
          engine::Instantiate(engine::Resources::Load(kPassportLocationPageTemplate), parent);
      auto* page = go ? go->GetComponent<PassportLocationPage>() : nullptr;
      // Without a usable page object the building stops here, and the book goes on with the pages
      // made so far.
      if (!page) break;
      go->set_name(kPageNamePrefix + l.Name);
      go->transform()->set_localScale(scale);
      go->transform()->set_localPosition(at);
      go->SetActive(false);
      page->Passport = this;
      if (!Pages->empty() && Pages->back()) {
        page->PreviousPage = Pages->back();
        Pages->back()->NextPage = page;
      }
      page->SetLocation(*l.json);
      Pages->emplace_back(page);
      // One page per frame keeps a long list of cities from stalling the screen. The passport may
      // be destroyed during the wait, hence the test after it.
      co_await engine::NextFrame{};
      if (!self) co_return;
    }
    // Has to follow the loop, as it searches the finished list for the city to open at.
    parseUserObject(userCopy.is_object() ? &userCopy : nullptr);
    if (FlipToPage < static_cast<int>(Pages->size()) - 1) game::Show(NextPageButton, true);
  }
  // The book was placed below the screen by BuildScene; only now, with its pages built, does it
  // slide up.
  if (Container) {
    Transform* c = Container->transform();
    const Vector3 p = c->localPosition();
    engine::Tweens::MoveLocal(c, {p.x, kContainerY, p.z}, kSlideSeconds)
        .SetDelay(kSlideDelay)
        .SetEase(engine::Ease::OutSine);
  }
  game::Show(HourGlass, false);
  rendered = true;
}

// Opens the book at the wanted city. currentPage is set and its page shown directly, then
// ShowCurrentLocation sets FlipToPage to the same index, so StartRun finds no difference and
// nothing has to flip.
void PassportTimeline::parseUserObject(const Json* userObject, bool /*autoFlip*/) {
  if (userObject)
    if (const Json* id = JsonReader::Find(*userObject, "facebook_id"); id && !id->is_null()) {
      FacebookUserId = JsonReader::ToString(*id).value_or("");
      engine::PlayerPrefs::SetInt(kRegistrationPartPref, 2);
      engine::PlayerPrefs::SetInt(kSwipedPref, 1);
    }
  currentPage = getCurrentLocationWithOffset();
  if (currentPage >= 0 && currentPage < static_cast<int>(Pages->size()) && (*Pages)[currentPage])
    (*Pages)[currentPage]->gameObject()->SetActive(true);
  if (userObject && StatisticsPage)
    if (const Json* stats = JsonReader::Find(*userObject, "stats"); stats && !stats->is_null())
      StatisticsPage->SetData(*stats);
  ShowCurrentLocation();
}

// Gives the index in Pages, not the city's id; with the statistics at 0, the first city is 1. An
// unknown city falls back to minPage.
int PassportTimeline::getCurrentLocationWithOffset() const {
  if (Pages)
    for (size_t i = 0; i < Pages->size(); ++i)
      if (auto* city = dynamic_cast<PassportLocationPage*>((*Pages)[i].get());
          city && city->LocationId == ForceCityId())
        return static_cast<int>(i);
  return minPage;
}

// Uses the same match as getCurrentLocationWithOffset, but without a match it leaves FlipToPage
// alone. The page's Load() is called before the turning to it starts.
void PassportTimeline::ShowCurrentLocation() {
  if (!Pages) return;
  for (size_t i = 0; i < Pages->size(); ++i)
    if (auto* city = dynamic_cast<PassportLocationPage*>((*Pages)[i].get());
        city && city->LocationId == ForceCityId()) {
      city->Load();
      FlipToPage = static_cast<int>(i);
      return;
    }
}

// May run past the last page; StartRun brings the value back into range.
void PassportTimeline::GoToNextPage() { ++FlipToPage; }

void PassportTimeline::GoToPrevPage() {
  // The step from the first city leads to the statistics, which takes the extra work of
  // ShowStatistics.
  if (FlipToPage == 1)
    ShowStatistics();
  else
    --FlipToPage;
}

void PassportTimeline::ShowStatistics() {
  game::Show(StatisticsMessage, false);
  // Counts one view per opening of the passport, however often the player turns back to this page.
  if (!viewedStatsThisTime) {
    viewedStatsThisTime = true;
    engine::PlayerPrefs::SetInt(kStatViewsPref, engine::PlayerPrefs::GetInt(kStatViewsPref) + 1);
  }
  FlipToPage = 0;
}

void PassportTimeline::ShowAchievementsPage() {
  if (!Pages) return;
  for (size_t i = 0; i < Pages->size(); ++i)
    if ((*Pages)[i] && (*Pages)[i]->gameObject()->GetComponentInChildren<AchievementsPopup>(true)) {
      FlipToPage = static_cast<int>(i);
      return;
    }
}

void PassportTimeline::AutoFlip() {
  engine::PlayerPrefs::SetInt(kSwipedPref, 1);
  ShowCurrentLocation();
}

// Sprites are matched by name, the stamp prefix followed by the city's id; a city without one gets
// null.
std::shared_ptr<engine::Sprite> PassportTimeline::GetArrivedStampSprite(int64_t locationId) const {
  const std::string name = kStampPrefix + std::to_string(locationId);
  for (const auto& s : StampSprites)
    if (s && s->name == name) return s;
  return nullptr;
}

// The more pages remain, the shorter each flip: with 4 left it is an eighth of totalFlipTime, with
// 1 left a half, and never more than the given cap. Callers pass at least 1, as zero would divide
// by zero.
float PassportTimeline::RunFlipTime(int remaining, float most) const {
  const float t = totalFlipTime / (static_cast<float>(remaining) * 2);
  return std::clamp(t, 0.0f, most);
}

void PassportTimeline::Update() {
  if (!canFlip || !Pages) return;
  UpdateButtons();
  StartRun();
  Swipe();
}

// Goes by FlipToPage, so the buttons already match the target while the pages are still turning.
void PassportTimeline::UpdateButtons() {
  const int last = static_cast<int>(Pages->size()) - 1;
  if (FlipToPage < last) {
    game::Show(PreviousPageButton, minPage < FlipToPage);
    game::Show(NextPageButton, true);
  } else {
    game::Show(NextPageButton, false);
    game::Show(PreviousPageButton, true);
  }
}

void PassportTimeline::StartRun() {
  // A run under way is not restarted; its own callback reads FlipToPage after each page and so
  // follows later changes.
  if (animating || FlipToPage == currentPage || Pages->empty()) return;
  const int count = static_cast<int>(Pages->size());
  // Taps and swipes change FlipToPage without checking the upper end. With 6 pages, a target of 8
  // becomes 5, and if page 5 already lies open the next test ends it there.
  if (FlipToPage >= count) FlipToPage = count - 1;
  if (FlipToPage < minPage) FlipToPage = minPage;
  if (FlipToPage == currentPage) return;
  pagesToFlip = static_cast<float>(std::abs(FlipToPage - currentPage));
  // The flip time is shared by the pages and must be set before the flip that uses it.
  PassportPage::FlipTime() = RunFlipTime(std::abs(FlipToPage - currentPage), kFirstFlipMax);
  animating = true;
  if (flipSound) flipSound->Play();
  FlipTo(currentPage < FlipToPage ? currentPage + 1 : currentPage - 1);
}

// Turns a single page and chains the next from the callback. From page 2 to 5 it is called with 3,
// 4 and 5, and animating stays set throughout.
void PassportTimeline::FlipTo(int page) {
  const int count = static_cast<int>(Pages->size());
  const bool back = page < currentPage;
  engine::Ref<PassportTimeline> self(this);
  // Runs when the flip has ended, which may be after the passport is gone, hence the tests first.
  auto done = [self, page, back] {
    if (!self || !self->Pages) return;
    const int pages = static_cast<int>(self->Pages->size());
    self->currentPage = page;
    // The run goes on only in its own direction. If the target has moved behind the page just
    // reached, it ends here and a later StartRun sets off the other way.
    const bool more =
        back ? page > 0 && self->FlipToPage < page : page < self->FlipToPage && page + 1 < pages;
    if (more) {
      self->pagesToFlip = static_cast<float>(std::abs(self->FlipToPage - page));
      PassportPage::FlipTime() = self->RunFlipTime(std::abs(self->FlipToPage - page), kNextFlipMax);
      self->FlipTo(back ? page - 1 : page + 1);
      return;
    }
    // Only the page where the run ends switches its achievements list on; pages passed on the way
    // do not.
    self->animating = false;
    if (page >= 0 && page < pages && (*self->Pages)[page])
      if (auto* list =
              (*self->Pages)[page]->gameObject()->GetComponentInChildren<AchievementsPopup>(true);
          list && list->Content)
        list->Content->SetActive(true);
  };
  // It is the open page that turns, in either direction, not the page being turned to.
  const engine::Ref<PassportPage> shown =
      currentPage >= 0 && currentPage < count ? (*Pages)[currentPage] : nullptr;
  if (back && currentPage > 0 && shown) {
    shown->Back(done);
  } else if (!back && shown) {
    shown->Forward(done);
  } else {
    animating = false;
  }
}

// A swipe is measured in world units between press and release. It must cover kSwipeDistance and
// be wider than it is high, so that vertical drags turn nothing.
void PassportTimeline::Swipe() {
  if ((Loading && Loading->activeInHierarchy()) || TutorialCharacterFlags::Shown()) return;
  const bool down = engine::Input::GetMouseButtonDown(0);
  const bool up = engine::Input::GetMouseButtonUp(0);
  if (!down && !up) return;
  // Stays at zero when there is no camera, and the test for zero points below then drops the
  // swipe.
  Vector3 world{0, 0, 0};
  if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
    if (engine::Camera* camera = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera))
      world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
  if (down) {
    mouseDown = true;
    startPosition = world;
  }
  // A release counts only after a press that was seen here, not one made while loading or the
  // tutorial held the swipe back.
  if (!up || !mouseDown) return;
  mouseDown = false;
  endPosition = world;
  const Vector3 from = startPosition;
  const Vector3 to = endPosition;
  startPosition = endPosition = Vector3{0, 0, 0};
  if (Same(from, to) || Zero(from) || Zero(to)) return;
  const float dx = std::abs(to.x - from.x);
  const float dy = std::abs(to.y - from.y);
  if (dx < kSwipeDistance || dx <= dy) return;
  // Moving left turns forward, moving right turns back. The backward turn repeats the rule of
  // GoToPrevPage, with minPage as its limit.
  if (to.x <= from.x) {
    ++FlipToPage;
  } else if (minPage < FlipToPage) {
    if (FlipToPage == 1)
      ShowStatistics();
    else
      --FlipToPage;
  }
}

void PassportTimeline::OnDestroy() {
  // Clears the entry only if it is still this passport, so one opened since keeps its place.
  if (State().instance.get() == this) State().instance = nullptr;
}

// Creates the popup and sets the fields the other methods rely on. The buttons hang on the root,
// not on the container, so they stay put while the book slides in.
void PassportTimeline::BuildScene() {
  using scene::Button;
  using scene::Child;
  using scene::Label;
  engine::BuildScope scope;
  GameObject* root = GameObject::Create(kPopupName);
  root->AddComponent<Popup>();
  Transform* r = root->transform();
  // Takes the taps that would reach the scene behind.
  Child("Backdrop", r, {0, 0, 0.5f})->AddComponent<engine::BoxCollider2D>()->size = {20, 12};
  GameObject* container = Child("Container", r, {0, kContainerStartY, 0});
  Transform* c = container->transform();
  GameObject* pages = Child("Pages", c);
  PassportStatisticsPage* stats = PassportStatisticsPage::Build(pages->transform());
  PassportLocationPage* pattern = BuildPassportLocationPage(pages->transform());
  pattern->gameObject()->set_name("PageTemplate");
  GameObject* hourGlass = Child("HourGlass", r, {0, 0, -0.5f}, false);
  scene::Sprite(hourGlass, "HourGlass", 10);
  GameObject* loading = Child("Loading", r, {0, 0, -0.6f}, false);
  GameObject* hint = Child("StatisticsMessage", c, {-3, 4.5f, -0.3f}, false);
  Label("Text", hint->transform(), {0, 0, 0}, TrekvaleManager::GetTranslatedTerm(kHintTerm));

  auto* timeline = root->AddComponent<PassportTimeline>();
  // The tap handlers hold Refs and test them, since they are stored in the buttons and may outlive
  // the timeline.
  engine::Ref<PassportTimeline> self(timeline);
  auto button = [&](const char* name, Vector3 at, const std::string& text,
                    std::function<void()> fn) {
    GameObject* b = Button(name, r, at, {1.2f, 1.2f});
    scene::Sprite(b, name);
    Label("Text", b->transform(), {0, 0, -0.01f}, text);
    OnTap(b, std::move(fn));
    return b;
  };
  timeline->PreviousPageButton = button("PreviousPageButton", {-8, 0, -0.4f}, "<", [self] {
    if (self) self->GoToPrevPage();
  });
  timeline->NextPageButton = button("NextPageButton", {8, 0, -0.4f}, ">", [self] {
    if (self) self->GoToNextPage();
  });
  engine::Ref<GameObject> popup(root);
  button("CloseButton", {8, 4.5f, -0.4f}, TrekvaleManager::GetTranslatedTerm(kCloseTerm), [popup] {
    if (popup) PopupsManager::Instance()->ClosePopup(popup.get());
  });
  timeline->Container = container;
  timeline->HourGlass = hourGlass;
  timeline->Loading = loading;
  timeline->PageTemplate = pattern->gameObject();
  timeline->StatisticsPage = stats;
  stats->Passport = timeline;
  timeline->StatisticsMessage = hint;
  // Puts the statistics page at index 0, which GoToPrevPage, Swipe and ShowStatistics count on.
  timeline->ExistingPages = {engine::Ref<PassportPage>(stats)};
  timeline->flipSound = scene::Sound("FlipSound", r, "PassportFlip", kFlipSoundSeconds);
}

}  // namespace game
