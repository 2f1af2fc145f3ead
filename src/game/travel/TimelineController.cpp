/*
 * Shows a popup with a scrolling strip of cities and a star bar that follows it. BuildTemplate
 * wires the objects and activates them, Awake picks normal or play mode, and Start loads the city
 * art and, if none is kept, the model. Render waits for the art, builds the entries and the bar's
 * labels over several frames, then slides the strip in. From then on Update finds the city nearest
 * the middle, enlarges it and gives the bar's spring its two anchors. The released hook runs once
 * per popup, guarded by closed_.
 */
#include "game/travel/TimelineController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/common/AlphaScript.h"
#include "game/common/CurrencyReply.h"
#include "game/common/Messages.h"
#include "game/common/OrvexTween.h"
#include "game/common/SceneKit.h"
#include "game/common/SharedBundle.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/WwwManager.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SetSortingOrder.h"
#include "game/ui/TextInfoScript.h"
#include "game/ui/TextPopupScript.h"

namespace game {
namespace {

// Kept by the World, not the popup: a later opening finds the model here and sends no request.
// sortOrder is a one-time order for the next popup, which Awake reads and resets.
struct TimelineState {
  int sortOrder = 0;
  std::shared_ptr<const TimelineModel> model;
};

void Release() {
  if (const auto& released = TimelineController::hooks().released) released();
}

constexpr const char* kCityBottomAsset = "CityBottomPrefab";
constexpr engine::Color kUnvisitedArt{0, 0, 0, 0.5f};
constexpr engine::Color kQuestNotDone{0, 0, 0, 120 / 255.f};
constexpr float kLocationsHomeZ = -0.1f;
constexpr float kSlideFromY = -3;

void OnTap(engine::GameObject* go, std::function<void()> fn) {
  go->AddComponent<OnClickEvent>()->Receiver.push_back(std::move(fn));
}

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

// The search resumes after the inserted text, so a replacement that contains `what` is not
// expanded again. `what` must not be empty, since an empty string matches everywhere and the loop
// would not end.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

AsyncImageScript* RemoteImage(const std::string& name, engine::Transform* parent,
                              engine::Vector3 at) {
  engine::GameObject* go = scene::Child(name, parent, at);
  auto* image = go->AddComponent<AsyncImageScript>();
  image->Image = scene::Child("Picture", go)->AddComponent<engine::SpriteRenderer>();
  // Without a box to fit into the loader never places the picture.
  auto* frame = scene::Child("Frame", go, {0, 0, 0.01f})->AddComponent<engine::SpriteRenderer>();
  frame->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  frame->size = {1.2f, 1.2f};
  image->MeasureImage = frame;
  return image;
}

}  // namespace

// A function static, so the hooks can be set before a timeline exists and are shared by those
// built later.
TimelineController::Hooks& TimelineController::hooks() {
  static Hooks h;
  return h;
}

int& TimelineController::SortOrder() {
  return engine::World::Current().State<TimelineState>().sortOrder;
}

std::shared_ptr<const TimelineModel>& TimelineController::Model() {
  return engine::World::Current().State<TimelineState>().model;
}

// ---- a city -----------------------------------------------------------------

void TimelineLocationScript::Awake() {
  Handle(messages::kClicked, &TimelineLocationScript::Clicked);
}

// Call this after the entry has been placed, because its local x decides what loads now.
// `location` is stored first since LoadSights and LoadQuests read it.
void TimelineLocationScript::SetLocation(const TimelineModel& model,
                                         const TimelineLocationModel& city) {
  location = city;
  if (Name) Name->text = city.Name;
  // A visited city is not locked, whatever its price. An unvisited one needing 12 stars is locked
  // at 11 and open at 12.
  locked_ = !city.Visited && model.Stars < city.StarsRequired;
  Show(Locked, locked_);
  // Start from none, then show one base background: gold for a visited city with five stars or
  // more, blue for a visited one with fewer, grey otherwise. The current city's background is
  // added on top, lying slightly nearer at z 0.04 against 0.05.
  for (auto* bg : {&GreyBg, &BlueBg, &GoldBg, &CurrentBg}) Show(*bg, false);
  if (city.Visited)
    Show(city.Stars > 4 ? GoldBg : BlueBg, true);
  else
    Show(GreyBg, true);
  if (city.Current) Show(CurrentBg, true);
  for (size_t i = 0; i < Stars.size(); ++i) Show(Stars[i], static_cast<int>(i) < city.Stars);

  // Entries near the start of the strip load at once; the others wait until Update finds them in
  // reach.
  const bool near = transform()->localPosition().x < kLoadAtBuildX;
  if (city.Visited && near) LoadSights();
  // A quest step not done shows dimmed on the empty background.
  auto dim = [this](const engine::Ref<AsyncImageScript>& image,
                    const engine::Ref<engine::SpriteRenderer>& bg, bool done) {
    if (done) return;
    if (image && image->Image) image->Image->set_color(kQuestNotDone);
    if (bg && QuestNoneImage) bg->sprite = QuestNoneImage;
  };
  dim(QuestDropoff, QuestDropoffBg, city.QuestDropoffCompleted);
  dim(QuestPickup, QuestPickupBg, city.QuestPickupCompleted);
  if (near) {
    LoadQuests();
  } else {
    // The pictures come later, but a container is already hidden when its quest has no picture
    // address.
    Show(QuestPickupContainer, !city.QuestPickupImageUrl.empty());
    Show(QuestDropoffContainer, !city.QuestDropoffImageUrl.empty());
  }
}

// The flag goes up before the requests, so Update does not start a second load. requestedSights
// also records addresses that turn out to be empty.
void TimelineLocationScript::LoadSights() {
  sightImagesLoaded = true;
  requestedSights.clear();
  // A souvenir shows only once the one before it is earned.
  const std::string* urls[] = {&location.Souvenir1ImageUrl, &location.Souvenir2ImageUrl,
                               &location.Souvenir3ImageUrl};
  // Souvenirs are earned in order: a third without the first is not shown.
  const bool allowed[] = {true, location.Souvenir1, location.Souvenir1 && location.Souvenir2};
  // With the first souvenir earned and the second not, pictures 1 and 2 are requested and 3 is
  // skipped.
  for (size_t i = 0; i < 3; ++i) {
    if (!allowed[i]) continue;
    requestedSights.push_back(*urls[i]);
    if (i < Sights.size() && Sights[i] && !urls[i]->empty())
      Sights[i]->LoadImage(*urls[i], {}, 1, /*forceOwnGameobject=*/true);
  }
}

void TimelineLocationScript::LoadQuests() {
  questImagesLoaded = true;
  auto load = [](const engine::Ref<engine::GameObject>& container,
                 const engine::Ref<AsyncImageScript>& image, const std::string& url) {
    Show(container, !url.empty());
    if (url.empty() || !image) return;
    image->SetPivot({0.5f, 1});
    image->LoadImage(url);
  };
  load(QuestPickupContainer, QuestPickup, location.QuestPickupImageUrl);
  load(QuestDropoffContainer, QuestDropoff, location.QuestDropoffImageUrl);
}

std::string TimelineLocationScript::ClickedText() const {
  auto term = [](const char* t) { return TrekvaleManager::GetTranslatedTerm(t); };
  // The current city is tested first, so standing in a city wins over its being locked. In the
  // unlock text [0] becomes the city's name and [1] the stars it needs.
  if (location.Current) return Replace(term(kYouAreInTerm), "[0]", location.Name);
  if (locked_)
    return Replace(Replace(term(kUnlockCityTerm), "[0]", location.Name), "[1]",
                   std::to_string(location.StarsRequired));
  return Replace(term(kTravelToCityTerm), "[0]", location.Name);
}

void TimelineLocationScript::Clicked() {
  TextInfoScript::Show(ClickedText(), transform()->position());
}

// Running tweens are killed first: an Unpop still under way would otherwise pull the same scale
// the other way. The star label needs two kills, as its scale tween belongs to the transform and
// its colour tween to the label itself. That label stands on the star bar, not in this entry, and
// is missing until RenderProgressbar links it.
void TimelineLocationScript::Pop() {
  if (NameContainer) {
    engine::Tweens::Kill(NameContainer->transform());
    engine::Tweens::Scale(NameContainer->transform(), {kPopScale, kPopScale, 1}, kPopSeconds)
        .SetEase(engine::Ease::OutSine);
  }
  if (StarTextObject) {
    engine::Tweens::Kill(StarTextObject->transform());
    engine::Tweens::Kill(StarTextObject.get());
    engine::Tweens::Scale(StarTextObject->transform(), {kPopStarScale, kPopStarScale, 1},
                          kPopSeconds)
        .SetEase(engine::Ease::OutSine);
    engine::Tweens::Color(StarTextObject.get(), StarTextGoldColor, kPopSeconds);
  }
}

// Undoes Pop from whatever size and colour the tweens had reached, so a quick scroll past does not
// jump.
void TimelineLocationScript::Unpop() {
  if (NameContainer) {
    engine::Tweens::Kill(NameContainer->transform());
    engine::Tweens::Scale(NameContainer->transform(), {1, 1, 1}, kPopSeconds)
        .SetEase(engine::Ease::OutSine);
  }
  if (StarTextObject) {
    engine::Tweens::Kill(StarTextObject->transform());
    engine::Tweens::Kill(StarTextObject.get());
    engine::Tweens::Scale(StarTextObject->transform(), {1, 1, 1}, kPopSeconds)
        .SetEase(engine::Ease::OutSine);
    engine::Tweens::Color(StarTextObject.get(), StarTextDefaultColor, kPopSeconds);
  }
}

void TimelineLocationScript::Update() {
  // World x, so scrolling the strip brings entries in and out of reach. Just the Content child is
  // switched off; the root has to stay active for this Update to keep running.
  const bool inReach = std::abs(transform()->position().x) < kContentReach;
  Show(Content, inReach);
  // One delayed load at a time. A visited city loads its sights first, and its quests start at a
  // later check, once loadWaiting_ is clear again.
  if (!inReach || loadWaiting_ || engine::Time::frameCount() % kLoadCheckFrames != 0) return;
  if (location.Visited && !sightImagesLoaded)
    StartCoroutine(LoadLater(true));
  else if (!questImagesLoaded)
    StartCoroutine(LoadLater(false));
}

// Waits for the scroll to settle and then looks at the position again, so a city flung past the
// screen asks for nothing. loadWaiting_ is cleared before that test; otherwise an entry that left
// in time could not try again on its return.
engine::Routine TimelineLocationScript::LoadLater(bool sights) {
  loadWaiting_ = true;
  co_await Yielders::Get(kLoadSettleSeconds);
  loadWaiting_ = false;
  if (std::abs(transform()->position().x) >= kContentReach) co_return;
  if (sights && !sightImagesLoaded) LoadSights();
  if (!sights && !questImagesLoaded) LoadQuests();
}

// The entry is returned inactive, owned by `parent`. The caller fills it in and activates it last.
TimelineLocationScript* TimelineLocationScript::Build(engine::Transform* parent) {
  using engine::GameObject;
  GameObject* root = scene::Child("LocationTemplate", parent, {0, 0, 0}, false);
  auto* entry = root->AddComponent<TimelineLocationScript>();
  root->AddComponent<engine::BoxCollider2D>()->size = {6, 8};
  GameObject* content = scene::Child("Content", root);
  entry->Content = content;
  engine::Transform* c = content->transform();
  entry->GreyBg = scene::Picture("GreyBg", c, {0, 0, 0.05f})->gameObject();
  entry->BlueBg = scene::Picture("BlueBg", c, {0, 0, 0.05f})->gameObject();
  entry->GoldBg = scene::Picture("GoldBg", c, {0, 0, 0.05f})->gameObject();
  entry->CurrentBg = scene::Picture("CurrentBg", c, {0, 0, 0.04f})->gameObject();
  GameObject* name = scene::Child("NameContainer", c, {0, 3.2f, -0.01f});
  entry->NameContainer = name;
  entry->Name = scene::Label("Name", name->transform());
  entry->CityBottomContainer = scene::Child("CityBottomContainer", c, {0, -1, -0.01f});
  entry->Locked = scene::Picture("Locked", c, {0, 0, -0.05f})->gameObject();
  // Spaced 0.8 apart around the third star: i = 0 stands at x -1.6, i = 2 at 0 and i = 4 at 1.6.
  for (int i = 0; i < TimelineLocationModel::kMaxStars; ++i)
    entry->Stars.emplace_back(scene::Picture("Star" + std::to_string(i + 1), c,
                                             {static_cast<float>(i - 2) * 0.8f, 2.4f, -0.02f})
                                  ->gameObject());
  for (int i = 0; i < 3; ++i)
    entry->Sights.emplace_back(RemoteImage("Sight" + std::to_string(i + 1), c,
                                           {static_cast<float>(i - 1) * 1.5f, 1.2f, -0.02f}));
  GameObject* pickup = scene::Child("QuestPickupContainer", c, {-1, -2.8f, -0.02f});
  entry->QuestPickupContainer = pickup;
  entry->QuestPickupBg = scene::Sprite(pickup, "QuestBg");
  entry->QuestPickup = RemoteImage("QuestPickup", pickup->transform(), {0, 0, -0.01f});
  GameObject* dropoff = scene::Child("QuestDropoffContainer", c, {1, -2.8f, -0.02f});
  entry->QuestDropoffContainer = dropoff;
  entry->QuestDropoffBg = scene::Sprite(dropoff, "QuestBg");
  entry->QuestDropoff = RemoteImage("QuestDropoff", dropoff->transform(), {0, 0, -0.01f});
  entry->QuestNoneImage = scene::Art("QuestNone");
  return entry;
}

// ---- the star bar's spring --------------------------------------------------

void TimelineProgressBar::Awake() {
  using engine::RigidbodyConstraints2D;
  auto* body = GetComponent<engine::Rigidbody2D>();
  if (!body) body = gameObject()->AddComponent<engine::Rigidbody2D>();
  // With no gravity, no layer to collide with, and y and rotation frozen, the spring is left to
  // move the bar sideways.
  body->gravityScale = 0;
  body->excludeLayers = ~0;
  body->constraints =
      RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation;
  if (!joint2D) joint2D = GetComponent<engine::SpringJoint2D>();
  if (!joint2D) joint2D = gameObject()->AddComponent<engine::SpringJoint2D>();
  // No connected body ties the spring to a point in the world, so connectedAnchor is in world
  // coordinates. Automatic configuration is off because Update sets the anchors by hand.
  joint2D->connectedBody = nullptr;
  joint2D->autoConfigureDistance = false;
  joint2D->autoConfigureConnectedAnchor = false;
  joint2D->frequency = kSpringFrequency;
  joint2D->dampingRatio = kSpringDampingRatio;
  joint2D->distance = kSpringDistance;
  // Until Update has both anchors the spring holds the bar where it was built.
  const engine::Vector3 at = transform()->position();
  joint2D->anchor = {0, 0};
  joint2D->connectedAnchor = {at.x, at.y};
}

// The star's x is local to the bar and the city's x is in the world: the spring pulls that point
// of the bar under the city. With a star at local 4 and a city at world 1, an unscaled bar is
// drawn toward x = 1 - 4 = -3, give or take the spring's rest distance.
void TimelineProgressBar::Update() {
  if (starAnchor) anchorX = starAnchor->localPosition().x;
  if (locationAnchor) connectedAnchorX = locationAnchor->position().x;
  if (!joint2D || !starAnchor || !locationAnchor) return;
  // Only x is pulled: the bar keeps its height.
  joint2D->anchor = {anchorX, 0};
  joint2D->connectedAnchor = {connectedAnchorX, transform()->position().y};
}

// ---- the timeline -----------------------------------------------------------

void TimelineController::Awake() {
  Handle(messages::kClose, &TimelineController::Close);
  Show(LocationTemplate, false);
  // Normal mode: BuildTemplate leaves the background hidden, so it has to be shown here. In play
  // mode it stays hidden and what lies behind shows through.
  if (SortOrder() < 1) {
    Show(Background, true);
    Show(PlayButton, false);
    return;
  }
  playMode = true;
  auto* order = gameObject()->AddComponent<SetSortingOrder>();
  order->sortingOrder = SortOrder();
  // Used up, so the next timeline opens in normal mode unless the order is set again.
  SortOrder() = 0;
  Show(GlobeButton, false);
  Show(PassportButton, false);
  Show(PlayButton, true);
  if (Scroller) {
    engine::Vector3 at = Scroller->transform()->localPosition();
    // The strip goes to local y 1. Built at 0 it rises by 1, and the bar goes with it from -3.6 to
    // -2.6.
    const float rise = 1 - at.y;
    Scroller->transform()->set_localPosition({at.x, 1, at.z});
    // The bar stands beside the strip: it keeps its place under it.
    if (ProgressBar) {
      engine::Vector3 bar = ProgressBar->transform()->localPosition();
      ProgressBar->transform()->set_localPosition({bar.x, bar.y + rise, bar.z});
    }
  }
  // Without a close control the back key asks to quit the game.
  Show(CloseButton, false);
  // Clearing the reference also stops Render from showing the button when the slide ends.
  CloseButton = nullptr;
}

void TimelineController::Start() {
  engine::Ref<TimelineController> self(this);
  StartCoroutine(TrekvaleManager::GetAsset(
      kSharedBundle, kCityBottomAsset, [self](const engine::Prefab& prefab) {
        if (!self) return;
        // Set even when the prefab did not load: Render waits on this flag, and a failed load must
        // leave the cities without art, not hold them back.
        self->cityBottomLoaded = true;
        if (!prefab) return;
        self->CityBottom = engine::Instantiate(prefab, self->transform());
      }));
  // Either way Render may start before the art has come; it does its own waiting.
  if (Model()) {
    StartCoroutine(Render());
  } else {
    WwwManager::DoPostJson(WwwManager::API_URL() + kTimelineScript, FormFields{},
                           [self](const std::optional<Json>& reply) {
                             if (self) self->Loaded(reply);
                           });
  }
  startTime = engine::Time::time();
  animTime = 400;
}

// A model is stored only after it has parsed. After a failure the state stays empty, and the next
// opening asks the server again.
void TimelineController::Loaded(const std::optional<Json>& reply) {
  // No reply: the request client has told the player already.
  if (!reply) return Fail();
  if (!CurrencyReply::SuccessTrue(*reply)) {
    engine::Debug::LogWarning(kRefusedLog + WwwManager::LoggedBody(reply->dump()));
    return Fail();
  }
  const Json* data = JsonReader::Find(*reply, "data");
  std::string why = "it has no data";
  std::optional<TimelineModel> model = data ? TimelineModel::Parse(*data, &why) : std::nullopt;
  if (!model) {
    WwwManager::ReportUnusableReply(kTimelineScript, why);
    return Fail();
  }
  Model() = std::make_shared<const TimelineModel>(std::move(*model));
  StartCoroutine(Render());
}

// Closes without going through the popup stack. closed_ is set before the destroy so that
// OnDestroy does not run the released hook a second time.
void TimelineController::Fail() {
  stopped = true;
  Release();
  closed_ = true;
  engine::Destroy(gameObject());
}

// Moves the matching child out of the shared CityBottom instance instead of copying it, so a piece
// of art serves one entry. The child is found by the prefix plus the city's Id; with no match the
// city simply has no art.
void TimelineController::PlaceCityArt(TimelineLocationScript* entry) {
  if (!CityBottom || !entry->CityBottomContainer) return;
  const std::string name = kCityChildPrefix + std::to_string(entry->location.Id);
  for (engine::Transform* child : CityBottom->transform()->children()) {
    if (child->gameObject()->name() != name) continue;
    child->SetParent(entry->CityBottomContainer->transform(), false);
    child->set_localPosition({0, 0, 0});
    child->set_localScale({1, 1, 1});
    // Half-transparent black turns an unvisited city into a silhouette. Passing true takes in
    // inactive sprites as well.
    if (!entry->location.Visited)
      for (auto* sprite :
           child->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        sprite->set_color(kUnvisitedArt);
    child->gameObject()->SetActive(true);
    // Stop here: SetParent has just taken the child out of the list being walked.
    return;
  }
}

engine::Routine TimelineController::Render() {
  engine::Ref<TimelineController> self(this);
  // Also true once the popup is gone, so the wait ends and the check after it can leave. For the
  // same reason `self` is tested again after the later waits.
  auto artLoaded = [self] { return !self || self->cityBottomLoaded; };
  co_await engine::WaitUntil(artLoaded);
  if (!self || !LocationTemplate || !LocationsContainer) co_return;
  // This copy keeps the model alive over the waits, and with it the `city` reference in the loop.
  const std::shared_ptr<const TimelineModel> model = Model();
  if (!model) co_return;
  engine::Transform* pattern = LocationTemplate->transform();
  float x = pattern->localPosition().x;
  float scrollTarget = 0;
  int last = -1;
  for (size_t i = 0; i < model->Locations.size(); ++i)
    if (model->Locations[i].Current || model->Locations[i].Visited) last = static_cast<int>(i);
  // The strip ends kCitiesAhead cities past the last one visited or current, or at the end of the
  // list. With last = 4 that is 5 + kCitiesAhead entries; with no such city last is -1 and just
  // kCitiesAhead are built.
  const int count = std::min(static_cast<int>(model->Locations.size()), last + 1 + kCitiesAhead);
  for (int j = 0; j < count; ++j) {
    const TimelineLocationModel& city = model->Locations[static_cast<size_t>(j)];
    // Entries are made as the template is; the template itself stays hidden.
    TimelineLocationScript* made = TimelineLocationScript::Build(LocationsContainer->transform());
    engine::GameObject* go = made->gameObject();
    go->set_name(city.Name);
    go->transform()->set_localScale(pattern->localScale());
    // Must come before SetLocation, which decides by local x whether to load pictures at once.
    go->transform()->set_localPosition({x, pattern->localPosition().y, pattern->localPosition().z});
    auto* entry = go->GetComponent<TimelineLocationScript>();
    Locations.emplace_back(entry);
    entry->SetLocation(*model, city);
    PlaceCityArt(entry);
    // The strip moves left to bring a city to the middle, hence the minus. A city at local x 12
    // under scale 0.5 gives -6.
    if (city.Current)
      scrollTarget = -(go->transform()->localPosition().x * go->transform()->lossyScale().x);
    go->SetActive(true);
    x += kEntryStep;
    // Spreads the building over frames. j = 0 satisfies this too, so the first pause follows the
    // first entry.
    if (j % kEntriesPerFrame == 0) {
      co_await engine::NextFrame{};
      if (!self) co_return;
    }
  }
  // The clouds begin just past the last city built, covering the way ahead; CloudsPosition
  // supplies the gap through its x.
  if (Clouds && !Locations.empty() && Locations.back()) {
    engine::Vector3 at = Clouds->transform()->localPosition();
    const float offset = CloudsPosition ? CloudsPosition->localPosition().x : 0;
    Clouds->transform()->set_localPosition(
        {Locations.back()->transform()->localPosition().x + offset, at.y, at.z});
  }
  // Needs the finished Locations, because it ties star labels to their entries.
  co_await RenderProgressbar();
  if (!self) co_return;
  if (Scroller) {
    // World distance from the hidden template, which marks the first place, to the last entry. If
    // that is 30, MaxScroll is -30; with no entries it is 0.
    const float distance =
        Locations.empty() || !Locations.back()
            ? 0
            : Locations.back()->transform()->position().x - pattern->position().x;
    Scroller->MaxScroll = -distance;
    Scroller->set_enabled(true);
    Scroller->AnimateTo(scrollTarget, kScrollSeconds);
  }
  // From here Update may switch the scroller and run Centre. Setting these earlier would centre on
  // cities whose star labels are not linked yet.
  rendered = true;
  initiated = true;
  engine::Transform* container = LocationsContainer->transform();
  const engine::Vector3 from = container->localPosition();
  // The container starts at y -3 and comes up to 0; at t = 0.5 it is at -1.5. The buttons wait for
  // the end of the slide.
  OrvexTween::Value(
      0, 1, kSlideInSeconds, OrvexTweenEase::EaseOut,
      [self, from](float t) {
        if (!self || !self->LocationsContainer) return;
        const engine::Vector3 to{0, 0, kLocationsHomeZ};
        self->LocationsContainer->transform()->set_localPosition(from + (to - from) * t);
      },
      [self] {
        if (!self) return;
        if (self->PlayButton && self->PlayButton->activeSelf())
          if (auto* alpha = self->PlayButton->GetComponent<AlphaScript>())
            alpha->Animate(0, 1, kPlayFadeSeconds);
        Show(self->CloseButton, true);
      });
}

engine::Routine TimelineController::RenderProgressbar() {
  engine::Ref<TimelineController> self(this);
  const std::shared_ptr<const TimelineModel> model = Model();
  if (!model || !ProgressBarNum) co_return;
  const int64_t stars = model->Stars;
  const int64_t cities = static_cast<int64_t>(model->Locations.size());
  engine::Transform* numTemplate = ProgressBarNum->transform();
  const engine::Vector3 p0 = numTemplate->localPosition();
  if (stars <= 0) {
    Show(ProgressBarCurrentStars, false);
  } else {
    if (ProgressBarCurrentStars) {
      engine::Transform* marker = ProgressBarCurrentStars->transform();
      // The template label marks star 1, so star n is n - 1 steps to its right: 4 stars put the
      // marker three steps along.
      marker->set_localPosition({p0.x + static_cast<float>(stars - 1) * kStarStep,
                                 marker->localPosition().y, marker->localPosition().z});
    }
    if (ProgressBarCurrentStarsText) ProgressBarCurrentStarsText->text = std::to_string(stars);
    // Must run before the background is widened below, as it takes the background's starting width
    // as its base. From width 2, 4 stars give 2 plus two gold steps, and 1 star gives 2 minus one.
    if (ProgressBarGold && ProgressBarBg)
      ProgressBarGold->size.x = ProgressBarBg->size.x + static_cast<float>(stars - 2) * kGoldStep;
  }
  // Five stars per city: three cities add 15 - 2 = 13 steps. The width is added to, not set, so
  // this may run just once per popup.
  if (ProgressBarBg) ProgressBarBg->size.x += static_cast<float>(cities * 5 - 2) * kGoldStep;
  StarLabels.clear();
  // Number 1 is the template label itself, so three cities add labels 2 to 15. The player's own
  // count is left out because the marker already shows it.
  for (int64_t i = 2; i <= cities * 5; ++i) {
    if (i == stars) continue;
    engine::TextLabel* label =
        scene::Label(std::to_string(i), numTemplate->parent(),
                     {p0.x + static_cast<float>(i - 1) * kStarStep, p0.y, p0.z}, std::to_string(i));
    label->transform()->set_localScale(numTemplate->localScale());
    label->set_color(ProgressBarNum->color());
    StarLabels.emplace_back(label);
    // Ties the number to the first city that opens at that many stars; a later city with the same
    // price gets no label. Centre has a fallback for entries without one.
    for (auto& entry : Locations) {
      if (!entry || entry->location.StarsRequired != i) continue;
      if (!entry->StarTextObject) entry->StarTextObject = label;
      break;
    }
    if (i % kStarLabelsPerFrame == 0) {
      co_await engine::NextFrame{};
      if (!self) co_return;
    }
  }
  // With one star the marker stands exactly where the label "1" is, so that label gives way.
  if (stars == 1) ProgressBarNum->gameObject()->SetActive(false);
}

void TimelineController::Centre() {
  TimelineLocationScript* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (auto& entry : Locations) {
    if (!entry) continue;
    const float d = std::abs(entry->transform()->position().x);
    // Strictly less, so of two cities equally far from the middle the earlier one wins.
    if (d < best) {
      best = d;
      nearest = entry.get();
    }
  }
  if (progressBarJoint) {
    // The anchors are renewed on each call, even when the city has not changed. Without a star
    // label the spring ties the bar's own background to the popup's middle, which brings the bar
    // back to the centre.
    if (nearest && nearest->StarTextObject) {
      progressBarJoint->locationAnchor = nearest->transform();
      progressBarJoint->starAnchor = nearest->StarTextObject->transform();
    } else {
      progressBarJoint->locationAnchor = transform();
      progressBarJoint->starAnchor = ProgressBarBg ? ProgressBarBg->transform() : nullptr;
    }
  }
  // Pop and Unpop run just when the centred city changes; otherwise their tweens would restart on
  // each frame.
  if (nearest == CenteredLocation.get()) return;
  if (CenteredLocation) CenteredLocation->Unpop();
  CenteredLocation = nearest;
  if (nearest) nearest->Pop();
}

void TimelineController::BackKey() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  // A visible close button, or a text popup already up, keeps the quit question away, so pressing
  // the key again does not stack a second one.
  if ((CloseButton && CloseButton->activeSelf()) || TextPopupScript::Showing()) return;
  auto term = [](const char* t) { return TrekvaleManager::GetTranslatedTerm(t); };
  TextPopupScript::Show(
      term(kExitTitle), term(kExitText), term(kYesButton), [] { engine::World::Current().Quit(); },
      term(kNoButton), [] {});
}

bool TimelineController::PassportTimelineOpen() {
  const auto& open = hooks().passportTimelineOpen;
  return open && open();
}

void TimelineController::Update() {
  BackKey();
  // The passport's own timeline takes the drags while it is open.
  if (Scroller && rendered) Scroller->set_enabled(!PassportTimelineOpen());
  if (initiated) Centre();
  // The pattern shrinks slowly and then snaps back: with animTime 400, after 100 seconds a quarter
  // of kPatternHeightDrop is gone, and past 400 it starts again at full height.
  if (Background && Background->activeSelf() && !stopped && Pattern) {
    double elapsed = engine::Time::time() - startTime;
    if (elapsed > animTime) {
      startTime = engine::Time::time();
      elapsed = 0;
    }
    Pattern->size.y =
        kPatternFullHeight - kPatternHeightDrop * static_cast<float>(elapsed / animTime);
  }
}

// Reached by the close message and from Leave. closed_ goes up first, so a second call does
// nothing and OnDestroy does not release again.
void TimelineController::Close() {
  if (closed_) return;
  closed_ = true;
  stopped = true;
  Release();
  engine::Destroy(gameObject());
}

void TimelineController::Leave() {
  if (closed_) return;
  if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(gameObject());
  // The stack may refuse while it blocks taps: the cover still waits.
  Close();
}

void TimelineController::OnDestroy() {
  // Removed by anything else (a scene change), the cover must not wait on.
  if (!closed_) Release();
}

// Shown at the bar's own height, which differs between the two modes.
void TimelineController::ShowStarProgressTooltip() {
  const float height = ProgressBar ? ProgressBar->transform()->localPosition().y : 0;
  TextInfoScript::Show(TrekvaleManager::GetTranslatedTerm(kProgressBarTerm), {0, height, -9});
}

engine::GameObject* TimelineController::BuildTemplate() {
  using engine::GameObject;
  GameObject* root = GameObject::Create(kPopupName);
  // Inactive while it is wired: Awake reads the fields set below, so activation has to be the last
  // step.
  root->SetActive(false);
  auto* timeline = root->AddComponent<TimelineController>();
  // The tap handlers hold this reference and test it, as a tap may come after the timeline has
  // been destroyed.
  engine::Ref<TimelineController> self(timeline);
  // Takes the taps that would reach the scene behind.
  GameObject* background =
      scene::Button("Background", root->transform(), {0, 0, 0.5f}, {40, 40}, false);
  scene::Sprite(background, "TimelineBackground");
  timeline->Background = background;
  GameObject* pattern = scene::Child("Pattern", background->transform(), {0, 0, -0.01f});
  timeline->Pattern = scene::Sprite(pattern, "TimelinePattern");
  timeline->Pattern->drawMode = engine::SpriteRenderer::DrawMode::Tiled;
  timeline->Pattern->size = {kPatternFullHeight, kPatternFullHeight};

  auto button = [&](const char* name, engine::Vector3 at, const char* text, bool active) {
    GameObject* b = scene::Button(name, root->transform(), at, {1.6f, 0.9f}, active);
    scene::Sprite(b, name);
    scene::Label("Text", b->transform(), {0, 0, -0.01f}, text);
    return b;
  };
  GameObject* close = button("CloseButton", {7.5f, 4.2f, -0.3f}, "X", false);
  OnTap(close, [self] {
    if (self) self->Leave();
  });
  timeline->CloseButton = close;
  GameObject* play = button("PlayButton", {0, -4.2f, -0.3f}, "Play", true);
  play->AddComponent<AlphaScript>();
  OnTap(play, [self] {
    if (self) self->Leave();
  });
  timeline->PlayButton = play;
  timeline->GlobeButton = button("GlobeButton", {-7.5f, -4.2f, -0.3f}, "Globe", true);
  timeline->PassportButton = button("PassportButton", {7.5f, -4.2f, -0.3f}, "Passport", true);
  OnTap(timeline->PassportButton.get(), [] {
    if (const auto& open = hooks().openPassport) open();
  });

  GameObject* list = scene::Child("Scroller", root, {0, 0, -0.1f});
  list->AddComponent<engine::BoxCollider2D>()->size = {18, 8};
  auto* scroll = list->AddComponent<ListScrollScript>();
  scroll->scrollY = false;
  // No scrolling until Render has built the cities and knows how far the strip may go.
  scroll->set_enabled(false);
  timeline->Scroller = scroll;
  GameObject* locations =
      scene::Child("LocationsContainer", list, {0, kSlideFromY, kLocationsHomeZ});
  timeline->LocationsContainer = locations;
  // Stays hidden. Render takes its place and scale as the pattern for the first city.
  timeline->LocationTemplate = TimelineLocationScript::Build(locations->transform())->gameObject();
  GameObject* clouds = scene::Child("Clouds", locations, {0, 0, -0.05f});
  scene::Sprite(clouds, "TimelineClouds");
  timeline->Clouds = clouds;
  // An inactive marker, of which Render reads the x alone.
  timeline->CloudsPosition = scene::Child("CloudsPosition", root, {5, 0, 0}, false)->transform();

  // Beside the strip, not in it: its own spring moves it.
  GameObject* bar = scene::Button("ProgressBar", root->transform(), {0, -3.6f, -0.3f}, {18, 0.6f});
  timeline->ProgressBar = bar;
  OnTap(bar, [self] {
    if (self) self->ShowStarProgressTooltip();
  });
  timeline->progressBarJoint = bar->AddComponent<TimelineProgressBar>();
  GameObject* bg = scene::Child("ProgressBarBg", bar, {0, 0, 0});
  timeline->ProgressBarBg = scene::Sprite(bg, "TimelineBarBg");
  timeline->ProgressBarBg->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  // This width of 2 is the base from which RenderProgressbar works out the gold and full lengths.
  timeline->ProgressBarBg->size = {2, 0.5f};
  GameObject* gold = scene::Child("ProgressBarGold", bar, {0, 0, -0.01f});
  timeline->ProgressBarGold = scene::Sprite(gold, "TimelineBarGold");
  timeline->ProgressBarGold->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  timeline->ProgressBarGold->size = {0, 0.5f};
  GameObject* current = scene::Child("ProgressBarCurrentStars", bar, {0, 0.5f, -0.02f});
  timeline->ProgressBarCurrentStars = current;
  timeline->ProgressBarCurrentStarsText = scene::Label("Text", current->transform());
  // Serves as the number 1 and as the model for the other numbers' parent, place, scale and
  // colour.
  timeline->ProgressBarNum = scene::Label("ProgressBarNum", bar->transform(), {0, 0, -0.02f}, "1");
  root->SetActive(true);
  return root;
}

}  // namespace game
