/*
 * Builds the pad and its rows, fetches the destinations and runs the tabs. BuildTemplate wires the
 * objects, Start sends the request, and Loaded either removes the pad or starts Draw, which fills
 * both tabs over several frames. Until Draw has finished, the loading flag makes the tab buttons
 * do nothing. Each row keeps its own copy of its destination and passes a purchase to the pad's
 * shared ticket panel, or an unlock to a popup through ParameterPassing. Callbacks and the
 * coroutine hold a Ref and test it, since the pad can go away while they wait.
 */
#include "game/travel/TravelPadScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "game/city/EarlyAccessPopup.h"
#include "game/common/CurrencyReply.h"
#include "game/common/Messages.h"
#include "game/common/OrvexTween.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/WwwManager.h"
#include "game/travel/TravelPadBuyTicketScript.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

constexpr engine::Color kActiveTab{255 / 255.f, 242 / 255.f, 218 / 255.f, 1};
constexpr engine::Color kInactiveTab{179 / 255.f, 170 / 255.f, 156 / 255.f, 1};
constexpr float kRowZ = -0.1f;
// The pad fits a portrait screen: the orthographic view is 10 high and, at
// 9:16, 5.6 wide, so its buttons stay within 2.6 of the middle. The board
// covers the whole screen, so no tap goes through to the city.
constexpr engine::Vector2 kBoardSize{6, 10.4f};
constexpr engine::Vector3 kCloseAt{2.25f, 4.4f, -0.2f};
constexpr engine::Vector2 kCloseSize{0.7f, 0.7f};
constexpr engine::Vector2 kTabSize{2.5f, 0.7f};
constexpr float kTabX = 1.3f;
constexpr float kTabY = 3.7f;
constexpr float kHeaderY = 3.1f;
constexpr float kFirstRowY = 2.5f;
constexpr engine::Vector2 kListSize{5.2f, 7};
// A row's buy and unlock buttons at its right end.
constexpr engine::Vector3 kRowButtonAt{1.85f, 0, -0.02f};
constexpr engine::Vector2 kRowButtonSize{1.3f, 0.6f};

void OnTap(engine::GameObject* go, std::function<void()> fn) {
  go->AddComponent<OnClickEvent>()->Receiver.push_back(std::move(fn));
}

}  // namespace

// ---- a row ------------------------------------------------------------------

std::string TravelPadLocationScript::TimeLeftText(TimeSpan left) {
  // An end that has already passed shows as "0m 0s" rather than as negative numbers.
  if (left < TimeSpan()) left = TimeSpan();
  // Total hours are used so that whole days are not lost: 25 hours and 10 minutes read "25h 10m",
  // while 59 minutes and 30 seconds read "59m 30s".
  if (left.TotalHours() >= 1)
    return std::to_string(static_cast<int64_t>(left.TotalHours())) + "h " +
           std::to_string(left.Minutes()) + "m";
  return std::to_string(left.Minutes()) + "m " + std::to_string(left.Seconds()) + "s";
}

std::string TravelPadLocationScript::LabelText() const {
  // One reading of the clock serves the tests and the subtraction, so the time left cannot turn
  // negative between them. The order of the cases is their priority: a running countdown hides the
  // open note, and either hides the quest note.
  const DateTime now = DateTime::Now();
  if (Location.IsEarlyAccess && Location.EarlyAccessEnds > now)
    return Location.Name + kNoteStart +
           TrekvaleManager::GetTranslatedTerm(kEarlyAccessOpensInTerm) + " " +
           TimeLeftText(Location.EarlyAccessEnds - now) + kNoteEnd;
  if (Location.IsEarlyAccess && Location.EarlyAccessNoWaitEnds > now)
    return Location.Name + kNoteStart + TrekvaleManager::GetTranslatedTerm(kEarlyAccessOpenTerm) +
           kNoteEnd;
  if (Location.QuestLocation)
    return Location.Name + kNoteStart + TrekvaleManager::GetTranslatedTerm(kYourQuestTerm) +
           kNoteEnd;
  return Location.Name;
}

// Must run before the row is first shown, because OnEnable takes the slide and its delay from the
// order. The order counts within one tab, so both tabs have a row 0.
void TravelPadLocationScript::SetLocation(const TravelPadLocationModel& location, int rowOrder) {
  Location = location;
  order = rowOrder;
  if (CityName) CityName->text = LabelText();
  // Rows 0, 2, 4 and so on get the second background, which stripes the list.
  if (AltBackground) AltBackground->SetActive(order % 2 == 0);
  const int64_t stars = [&] {
    const auto pad = Location.PadModel.lock();
    return pad ? pad->UserStars : 0;
  }();
  // The same rule as CanTravelTo in the model, worked out again from the pad's stars; it picks the
  // star display, while the buttons below follow the stored CanTravelTo. Keep the two rules in
  // step.
  const bool reached = stars >= Location.StarsRequired || Location.Visited;
  if (reached) {
    if (StarsProgress) StarsProgress->text = Location.ProgressText();
  } else if (StarsRequired) {
    StarsRequired->text = std::to_string(Location.StarsRequired);
  }
  if (StarsProgressContainer) StarsProgressContainer->SetActive(reached);
  if (StarsRequiredContainer) StarsRequiredContainer->SetActive(!reached);
  if (BuyButton) BuyButton->SetActive(Location.CanTravelTo);
  if (UnlockButton) UnlockButton->SetActive(!Location.CanTravelTo);
}

void TravelPadLocationScript::LoadFlag() {
  if (imageLoaded) return;
  // Set before the request, so a row asks for its picture once, whatever comes of it.
  imageLoaded = true;
  // An empty address has nothing to show, and counts as loaded.
  if (!Location.FlagImageUrl.empty() && FlagImage) FlagImage->LoadImage(Location.FlagImageUrl);
}

void TravelPadLocationScript::OnEnable() {
  // Switching tabs enables the row again; without this test it would slide in each time.
  if (Shown) return;
  Shown = true;
  engine::Vector3 at = transform()->localPosition();
  // Rows further down are put straight into their column and leave their flag to Update, which
  // loads it when they scroll into view.
  if (order >= kSlidingRows) {
    transform()->set_localPosition({0, at.y, at.z});
    return;
  }
  LoadFlag();
  // Each row starts 0.07 seconds after the one above: row 3 waits 0.21 seconds, and the last
  // sliding row, 6, starts at 0.42 and arrives at 0.77.
  engine::Tweens::MoveLocal(transform(), {0, at.y, at.z}, kSlideSeconds)
      .SetEase(engine::Ease::OutSine)
      .SetDelay(static_cast<float>(order) * kSlideDelayPerRow);
}

void TravelPadLocationScript::Update() {
  // Rebuilding the label every 30 frames keeps the countdown moving, and lets the note change when
  // early access opens or ends, without doing the text work each frame.
  if (engine::Time::frameCount() % kLabelFrames == 0 && CityName) CityName->text = LabelText();
  // The world position is used, so scrolling counts: a row at -6.5 waits until the list has moved
  // it up to -5.
  if (!imageLoaded && std::abs(transform()->position().y) <= kFlagInViewY) LoadFlag();
}

void TravelPadLocationScript::Buy() {
  // Checked at the tap, not when the row was drawn, so a city whose wait has run out meanwhile
  // goes on to the ticket panel. The tutorial's tap comes through here as well.
  if (Location.EarlyAccessPending()) {
    EarlyAccessPopup::Show(std::to_string(Location.Id), "0", /*inGlobe=*/false);
    return;
  }
  if (TravelPad && TravelPad->BuyTicketPopup) TravelPad->BuyTicketPopup->SetLocation(Location);
}

void TravelPadLocationScript::Unlock() {
  // What the unlock popup reads: the city, its price in tickets, and that
  // it unlocks for tickets rather than travelling at once for coins.
  ParameterPassing::ClearParameter(kWithTicketsParameter);
  // Cleared and not put back, so a value left from an earlier use cannot stand beside the tickets
  // parameter.
  ParameterPassing::ClearParameter(kWithCoinsParameter);
  ParameterPassing::PutParameter(kCityIdParameter, std::to_string(Location.Id));
  ParameterPassing::PutParameter(kCityNameParameter, Location.Name);
  ParameterPassing::PutParameter(kUnlockPriceParameter, std::to_string(Location.UnlockPrice));
  ParameterPassing::PutParameter(kWithTicketsParameter, "1");
  // Shown last, once its parameters are all in place.
  if (PopupsManager* popups = PopupsManager::Instance()) popups->ShowPopup(kUnlockPopup);
}

TravelPadLocationScript* TravelPadLocationScript::Build(engine::Transform* parent,
                                                        TravelPadScript* pad) {
  using engine::GameObject;
  // Created inactive, so that Draw can set order and position before the row appears.
  GameObject* root = scene::Child("Location", parent, {0, 0, kRowZ}, false);
  auto* row = root->AddComponent<TravelPadLocationScript>();
  row->TravelPad = pad;
  scene::Sprite(root, "TravelPadRow");
  row->AltBackground =
      scene::Picture("AltBackground", root->transform(), {0, 0, 0.01f})->gameObject();
  GameObject* flag = scene::Child("FlagImage", root->transform(), {-2.15f, 0, -0.01f});
  auto* image = flag->AddComponent<AsyncImageScript>();
  image->Image = flag->AddComponent<engine::SpriteRenderer>();
  row->FlagImage = image;
  row->CityName = scene::Label("CityName", root->transform(), {-0.9f, 0.1f, -0.01f});
  GameObject* required =
      scene::Child("StarsRequiredContainer", root->transform(), {0.6f, 0, -0.01f});
  row->StarsRequiredContainer = required;
  row->StarsRequired = scene::Label("StarsRequired", required->transform());
  // In the same place as the required stars; SetLocation shows one of the two.
  GameObject* progress =
      scene::Child("StarsProgressContainer", root->transform(), {0.6f, 0, -0.01f});
  row->StarsProgressContainer = progress;
  row->StarsProgress = scene::Label("StarsProgress", progress->transform());
  // The tap handlers hold this instead of the plain pointer, so a tap after the row is gone does
  // nothing.
  engine::Ref<TravelPadLocationScript> self(row);
  GameObject* buy = scene::Button(kBuyObject, root->transform(), kRowButtonAt, kRowButtonSize);
  scene::Label("Text", buy->transform(), {0, 0, 0}, "Buy");
  OnTap(buy, [self] {
    if (self) self->Buy();
  });
  row->BuyButton = buy;
  // Shares its place with the buy button, as SetLocation leaves just one of them active.
  GameObject* unlock =
      scene::Button(kUnlockObject, root->transform(), kRowButtonAt, kRowButtonSize);
  scene::Label("Text", unlock->transform(), {0, 0, 0}, "Unlock");
  OnTap(unlock, [self] {
    if (self) self->Unlock();
  });
  row->UnlockButton = unlock;
  row->CityBottomContainer = scene::Child("CityBottomContainer", root->transform());
  row->Locked = scene::Child("Locked", root->transform(), {0, 0, 0}, false);
  row->Particles = scene::Child("Particles", root->transform(), {0, 0, 0}, false);
  return row;
}

// ---- the pad ----------------------------------------------------------------

void TravelPadScript::Awake() {
  // Nothing but the frame and its close button is meant to show until Draw has the data and turns
  // the content on.
  if (Content) Content->SetActive(false);
  if (LocationTemplate) LocationTemplate->SetActive(false);
  loading = true;
}

void TravelPadScript::Start() {
  engine::Ref<TravelPadScript> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kPadScript, FormFields{},
                         [self](const std::optional<Json>& reply) {
                           if (self) self->Loaded(reply);
                         });
}

void TravelPadScript::Remove() { engine::Destroy(gameObject()); }

// Three failures end in Remove: no reply, a refusal by the backend, and data that
// TravelPadModel::Parse cannot use. Past them Model is set, and Draw relies on that without
// testing it.
void TravelPadScript::Loaded(const std::optional<Json>& reply) {
  // No reply: the request client has told the player already.
  if (!reply) return Remove();
  if (!CurrencyReply::SuccessTrue(*reply)) {
    engine::Debug::LogWarning(kRefusedLog + WwwManager::LoggedBody(reply->dump()));
    return Remove();
  }
  const Json* data = JsonReader::Find(*reply, "data");
  Model = data ? TravelPadModel::Parse(*data) : nullptr;
  if (!Model) {
    WwwManager::ReportUnusableReply(kPadScript,
                                    "its data has no current location object and locations list");
    return Remove();
  }
  StartCoroutine(Draw());
}

engine::Routine TravelPadScript::Draw() {
  engine::Ref<TravelPadScript> self(this);
  co_await Yielders::Get(kDrawDelay);
  if (UserStars) {
    // The count-up holds the label on its own, because it runs beside this coroutine and may
    // outlast the pad.
    engine::Ref<engine::TextLabel> label = UserStars;
    // Counts evenly from 0, cutting fractions off: with 12 stars the label reads 6 after half a
    // second.
    OrvexTween::Value(0, static_cast<float>(Model->UserStars), kStarsCountSeconds,
                      OrvexTweenEase::Linear, [label](float v) {
                        if (label) label->text = std::to_string(static_cast<int64_t>(v));
                      });
  }
  // The template lends its height and scale; the rows themselves come from Build.
  const float startY = LocationTemplate ? LocationTemplate->transform()->localPosition().y : 0;
  const engine::Vector3 scale =
      LocationTemplate ? LocationTemplate->transform()->localScale() : engine::Vector3{1, 1, 1};
  // Each tab has its own next height and row count, as the destinations arrive in one mixed list.
  float openY = startY;
  float closedY = startY;
  int openCount = 0;
  int closedCount = 0;
  engine::Ref<TravelPadLocationScript> lastOpen;
  engine::Ref<TravelPadLocationScript> lastClosed;
  OpenLocationObjects.clear();
  if (Content) Content->SetActive(true);
  // Both tabs stay hidden while they fill: a row slides in when it is
  // first shown.
  if (OpenLocations) OpenLocations->SetActive(false);
  if (ClosedLocations) ClosedLocations->SetActive(false);

  // A copy that belongs to the coroutine, so the reference taken in the loop stays valid across
  // the waits even if the pad and its model go away.
  const std::vector<TravelPadLocationModel> locations = Model->Locations;
  for (size_t i = 0; i < locations.size(); ++i) {
    // The wait at the end of the previous pass may have outlived the pad, so this comes before any
    // member is touched.
    if (!self) co_return;
    const TravelPadLocationModel& location = locations[i];
    const bool open = location.CanTravelTo;
    engine::GameObject* parent = open ? OpenLocations.get() : ClosedLocations.get();
    if (parent) {
      TravelPadLocationScript* row = TravelPadLocationScript::Build(parent->transform(), this);
      row->gameObject()->set_name(location.Name);
      row->transform()->set_localScale(scale);
      int& count = open ? openCount : closedCount;
      float& y = open ? openY : closedY;
      row->SetLocation(location, count);
      // The first seven rows of a tab start at x 12 and slide to 0 from OnEnable; the rest start
      // at 0.
      row->transform()->set_localPosition(
          {count < TravelPadLocationScript::kSlidingRows ? TravelPadLocationScript::kSlideFromX : 0,
           y, kRowZ});
      row->gameObject()->SetActive(true);
      (open ? lastOpen : lastClosed) = row;
      ++count;
      // Rows stand one unit apart: from the template's 2.5 they go to 1.5, 0.5 and on down.
      y -= 1;
      if (open) OpenLocationObjects.emplace_back(row);
    }
    // The first pause comes after a single row, then after every fifth: 12 destinations pause
    // after indexes 0, 5 and 10.
    if (i % kRowsPerFrame == 0) co_await engine::NextFrame{};
  }
  if (!self) co_return;

  // The list's height in world units, to match the world positions below. Without a scroller or
  // its box it stays 0.
  float dragHeight = 0;
  if (Scroller)
    if (auto* box = Scroller->GetComponent<engine::BoxCollider2D>())
      dragHeight = box->size.y * Scroller->transform()->lossyScale().y;
  const float templateY = LocationTemplate ? LocationTemplate->transform()->position().y : 0;
  auto maxScroll = [&](const engine::Ref<TravelPadLocationScript>& last) {
    // How far the list must move for its last row to stay in view. At scale 1 and a drag height of
    // 7, twelve rows span 11 units, and 11 less 6.58 leaves 4.42. Three rows give -4.58, which the
    // callers turn into 0, meaning no scrolling.
    return templateY - last->transform()->position().y - kVisibleShare * dragHeight;
  };
  // A tab without rows has no last row to measure and keeps its limit of 0.
  if (lastOpen) OpenMaxScroll = maxScroll(lastOpen);
  if (lastClosed) ClosedMaxScroll = maxScroll(lastClosed);
  // The list stays still during the introductory ticket.
  if (!OpenLocationObjects.empty() && !OpenLocationObjects.front()->Location.IntroTicket &&
      Scroller) {
    Scroller->set_enabled(true);
    // The limit counts from the scroller's own starting position, not from zero.
    Scroller->MaxScroll = Scroller->OrigScroll + std::max(0.0f, OpenMaxScroll);
  }
  // Called directly, since ToggleOpen still refuses while loading. This first showing is what sets
  // the open rows sliding.
  ShowTab(true);
  co_await Yielders::Get(kReadyDelay);
  if (!self) co_return;
  // At most one tutorial focus appears, by the city the player is in now.
  const int64_t city = Player::Data().currentCityId;
  if (city == kRome && TutorialRome) TutorialRome->SetActive(true);
  if (city == kWashington && TutorialWashington) TutorialWashington->SetActive(true);
  // Cleared last, so the tabs cannot be switched while rows are being added or during the half
  // second after the first showing.
  loading = false;
}

void TravelPadScript::ShowTab(bool open) {
  if (OpenLocations) OpenLocations->SetActive(open);
  if (OpenHeaderTexts) OpenHeaderTexts->SetActive(open);
  if (ClosedLocations) ClosedLocations->SetActive(!open);
  if (ClosedHeaderTexts) ClosedHeaderTexts->SetActive(!open);
  if (OpenButton) OpenButton->set_color(open ? kActiveTab : kInactiveTab);
  if (ClosedButton) ClosedButton->set_color(open ? kInactiveTab : kActiveTab);
}

void TravelPadScript::ToggleOpen(bool open) {
  if (loading) return;
  ShowTab(open);
  if (!Scroller) return;
  // The tabs share one scroller, so a switch takes it back to the start and gives it the new tab's
  // own limit; otherwise a short tab could open scrolled past its last row.
  Scroller->AnimateTo(Scroller->OrigScroll, 0);
  Scroller->MaxScroll =
      Scroller->OrigScroll + std::max(0.0f, open ? OpenMaxScroll : ClosedMaxScroll);
}

void TravelPadScript::TutorialItemClicked() {
  // The first entry is the top row of the open tab, as Draw adds them in order. Going through Buy
  // keeps the early access check in force.
  if (!OpenLocationObjects.empty() && OpenLocationObjects.front())
    OpenLocationObjects.front()->Buy();
}

void TravelPadTutorialFocus::Awake() {
  Handle(messages::kTutorialClicked, &TravelPadTutorialFocus::TutorialClicked);
}

void TravelPadTutorialFocus::TutorialClicked() {
  if (TravelPad) TravelPad->TutorialItemClicked();
}

engine::GameObject* TravelPadScript::BuildTemplate() {
  using engine::GameObject;
  GameObject* root = GameObject::Create(kPopupName);
  // Kept inactive until the last step below, when the fields that Awake and Draw read have been
  // set.
  root->SetActive(false);
  root->AddComponent<Popup>();
  auto* pad = root->AddComponent<TravelPadScript>();
  engine::Ref<TravelPadScript> self(pad);
  // Takes the taps that would reach the city behind the pad.
  GameObject* board = scene::Button("Board", root->transform(), {0, 0, 0.5f}, kBoardSize);
  scene::Sprite(board, "TravelPadBoard");
  GameObject* close = scene::Button("CloseButton", root->transform(), kCloseAt, kCloseSize);
  scene::Sprite(close, "CloseButton");
  engine::Ref<GameObject> rootRef(root);
  // Closes through the popup manager, whereas Remove destroys the object directly.
  OnTap(close, [rootRef] {
    if (!rootRef) return;
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(rootRef.get());
  });

  GameObject* content = scene::Child("Content", root, {0, 0, 0});
  pad->Content = content;
  pad->UserStars =
      scene::Label("UserStars", content->transform(), {-kCloseAt.x, kCloseAt.y, -0.1f}, "0");
  GameObject* openTab =
      scene::Button("OpenButton", content->transform(), {-kTabX, kTabY, -0.1f}, kTabSize);
  pad->OpenButton = scene::Sprite(openTab, "TravelPadTab");
  scene::Label("Text", openTab->transform(), {0, 0, -0.01f}, kOpenText);
  OnTap(openTab, [self] {
    if (self) self->ToggleOpen(true);
  });
  GameObject* closedTab =
      scene::Button("ClosedButton", content->transform(), {kTabX, kTabY, -0.1f}, kTabSize);
  pad->ClosedButton = scene::Sprite(closedTab, "TravelPadTab");
  scene::Label("Text", closedTab->transform(), {0, 0, -0.01f}, kClosedText);
  OnTap(closedTab, [self] {
    if (self) self->ToggleOpen(false);
  });
  GameObject* openHeader =
      scene::Child("OpenHeaderTexts", content->transform(), {0, kHeaderY, -0.1f});
  scene::Label("Text", openHeader->transform(), {0, 0, 0}, kOpenHeader);
  pad->OpenHeaderTexts = openHeader;
  GameObject* closedHeader =
      scene::Child("ClosedHeaderTexts", content->transform(), {0, kHeaderY, -0.1f}, false);
  scene::Label("Text", closedHeader->transform(), {0, 0, 0}, kClosedHeader);
  pad->ClosedHeaderTexts = closedHeader;

  GameObject* list = scene::Child("Scroller", content->transform(), {0, 0, -0.1f});
  list->AddComponent<engine::BoxCollider2D>()->size = kListSize;
  auto* scroll = list->AddComponent<ListScrollScript>();
  scroll->scrollY = true;
  // Off until Draw has worked out how far the list may move and finds that the first open row is
  // no introductory ticket.
  scroll->set_enabled(false);
  pad->Scroller = scroll;
  // An empty marker for the first row's place, without any visible parts of its own.
  GameObject* pattern =
      scene::Child("LocationTemplate", list->transform(), {0, kFirstRowY, kRowZ}, false);
  pad->LocationTemplate = pattern;
  pad->OpenLocations = scene::Child("OpenLocations", list->transform());
  pad->ClosedLocations = scene::Child("ClosedLocations", list->transform(), {0, 0, 0}, false);

  // Over the first open row's buy button, for the tutorial of the first
  // cities.
  for (const char* name : {"TutorialRome", "TutorialWashington"}) {
    // Built inactive at the place where the first row's button comes to rest; Draw turns on the
    // one for the current city. Moving the row button or the first row moves this too, through the
    // shared constants.
    GameObject* focus = scene::Button(name, list->transform(), {kRowButtonAt.x, kFirstRowY, -0.3f},
                                      kRowButtonSize, false);
    focus->AddComponent<TravelPadTutorialFocus>()->TravelPad = pad;
    (std::string(name) == "TutorialRome" ? pad->TutorialRome : pad->TutorialWashington) = focus;
  }

  TravelPadBuyTicketScript* panel = TravelPadBuyTicketScript::Build(root->transform(), pad);
  // The ticket panel gets the pad's scroller as well, so both work on the same list.
  panel->PadScroller = scroll;
  pad->BuyTicketPopup = panel;
  root->SetActive(true);
  return root;
}

}  // namespace game
