/*
 * Drives the billboards of the travel center: sliding between them, filling them with ticket rows
 * and animating their tab buttons. A tap on a tab shrinks the other tabs, has the container slide
 * its billboard into view through ShowBillboard, and grows the tapped one. SetTravelWays hands a
 * billboard its records, and Render builds one row for each over time. The routines span many
 * frames, so objects may vanish between their steps and are tested again after waits. All tab
 * buttons share one flag that blocks taps while an animation runs.
 */
#include "game/travel/TravelCenterBillboards.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Camera.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/WorldState.h"
#include "game/common/CameraHandler.h"
#include "game/common/Messages.h"
#include "game/common/Yielders.h"
#include "game/travel/TravelCenter.h"
#include "game/travel/TravelCenterItem.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/TutorialScript.h"

namespace game {

// Each frame moves by the elapsed share of the distance still left, not of the whole, so the
// motion runs ahead of a linear one. From 0 to 100 in one second, with frames a quarter second
// apart, it passes 0, 25, 62.5 and 90.6. Without setAtEnd it stays at the last of these; with it,
// it ends on the target.
engine::Routine TravelCenterMoveLocal(engine::Ref<engine::Transform> what, engine::Vector3 target,
                                      float seconds, bool setAtEnd) {
  const double start = engine::Time::time();
  while (what && engine::Time::time() - start < seconds) {
    const float share =
        std::clamp(static_cast<float>((engine::Time::time() - start) / seconds), 0.0f, 1.0f);
    const engine::Vector3 now = what->localPosition();
    what->set_localPosition(now + (target - now) * share);
    co_await engine::NextFrame{};
  }
  if (what && setAtEnd) what->set_localPosition(target);
}

// Eases like TravelCenterMoveLocal but finishes on the exact target, which lets Clicked compare a
// scale with 1 directly.
engine::Routine TravelCenterScaleLocal(engine::Ref<engine::Transform> what, engine::Vector3 target,
                                       float seconds) {
  const double start = engine::Time::time();
  while (what && engine::Time::time() - start < seconds) {
    const float share =
        std::clamp(static_cast<float>((engine::Time::time() - start) / seconds), 0.0f, 1.0f);
    const engine::Vector3 now = what->localScale();
    what->set_localScale(now + (target - now) * share);
    co_await engine::NextFrame{};
  }
  if (what) what->set_localScale(target);
}

// ---- the container ----------------------------------------------------------

void TravelCenterBillboardsScript::ShowBillboard(engine::GameObject* billboard) {
  if (!billboard) return;
  // Set on every showing, so the first-trip tutorial's next step may go.
  if (billboard == BoatBillboard.get()) {
    // The preference is written before Refresh, so the tutorial can already find it set.
    engine::PlayerPrefs::SetInt(kFerryViewPref, 1);
    if (RomeTutorial) RomeTutorial->Refresh();
  }
  if (billboard == TrainBillboard.get()) {
    engine::PlayerPrefs::SetInt(kTrainViewPref, 1);
    if (WashingtonTutorial) WashingtonTutorial->Refresh();
  }
  StartCoroutine(Slide(engine::Ref<engine::GameObject>(billboard)));
}

engine::Routine TravelCenterBillboardsScript::Slide(engine::Ref<engine::GameObject> billboard) {
  engine::Ref<engine::Transform> self(transform());
  CameraHandler* rig = CameraHandler::Instance(gameObject());
  engine::Camera* camera =
      rig ? rig->GetCamera(CameraHandlerCameraType::OrthographicCamera) : engine::Camera::main();
  const engine::Vector3 local = billboard->transform()->localPosition();
  const float cameraX = camera ? camera->transform()->InverseTransformPoint(local).x : local.x;
  const engine::Vector3 at = transform()->localPosition();
  // The wind-up's sign depends on which side of the world's x = 0 the billboard is on.
  const float windUp = billboard->transform()->position().x > 0 ? kWindUp : -kWindUp;
  co_await TravelCenterMoveLocal(self, {at.x + windUp, at.y, at.z}, kWindUpSeconds, false);
  // The container may have been destroyed during the wind-up; transform() must not be used before
  // this test.
  if (!self) co_return;
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlaySvooshSound(1, 0);
  const engine::Vector3 now = transform()->localPosition();
  // The container moves opposite to the billboard's offset, scaled by its own size: an offset of 5
  // at scale 2 gives a target x of -10. Its y and z stay as they are.
  co_await TravelCenterMoveLocal(self, {-(cameraX * transform()->localScale().x), now.y, now.z},
                                 kSlideSeconds, false);
}

// ---- a billboard ------------------------------------------------------------

void TravelCenterBillboardScript::SetTravelWays(std::vector<std::shared_ptr<TravelWay>> ways,
                                                std::function<void()> callback, bool render) {
  // With render false the records are only stored: no row is built and the callback is dropped.
  travelWays = std::move(ways);
  if (render) StartCoroutine(Render(std::move(callback)));
}

engine::Routine TravelCenterBillboardScript::Render(std::function<void()> callback) {
  engine::Ref<TravelCenterBillboardScript> self(this);
  items.clear();
  auto* collider = BillboardButton
                       ? BillboardButton->GetComponentInChildren<engine::CircleCollider2D>(true)
                       : nullptr;
  auto* sprite = BillboardButton
                     ? BillboardButton->GetComponentInChildren<engine::SpriteRenderer>(true)
                     : nullptr;
  if (travelWays.empty()) {
    // No destinations: the tab takes no taps and the billboard steps back.
    if (collider) collider->set_enabled(false);
    if (sprite) sprite->sprite = ButtonInactiveSprite;
    const engine::Vector3 at = transform()->localPosition();
    transform()->set_localPosition({at.x, at.y, kEmptyZ});
    StartCoroutine(RevealButton());
    // An empty billboard reports completion too, so a caller waiting on the callback is not left
    // hanging.
    if (callback) callback();
    co_return;
  }
  // Undoes what an earlier empty showing did to the tab, so it takes taps again.
  if (collider) collider->set_enabled(true);
  if (sprite) sprite->sprite = ButtonActiveSprite;
  StartCoroutine(RevealButton());
  // The list may grow on a refresh meanwhile: the rows are those of the
  // records there were at the start.
  const std::vector<std::shared_ptr<TravelWay>> ways = travelWays;
  for (size_t i = 0; i < ways.size(); ++i) {
    co_await Yielders::Get(kRowDelay);
    // self is tested first, because TicketPrefab is a member and can be read only while this
    // object lives. Stopping here skips the callback.
    if (!self || !TicketPrefab) co_return;
    engine::Transform* parent = TicketPrefab->transform()->parent();
    TravelCenterItemScript* row = TravelCenterItemScript::Build(parent);
    row->gameObject()->SetActive(true);
    row->TravelCenter = TravelCenter;
    row->SetTravelWay(ways[i], true);
    row->gameObject()->set_name(kRowPrefix + std::to_string(i + 1));
    row->transform()->set_localScale(TicketPrefab->transform()->localScale());
    // Rows are stacked from the template's own position: with a ticketDiffY of -0.5, the third row
    // (i = 2) sits 1.0 below it.
    row->transform()->set_localPosition(TicketPrefab->transform()->localPosition() +
                                        engine::Vector3(0, ticketDiffY * static_cast<float>(i), 0));
    items.emplace_back(row);
  }
  if (callback) callback();
}

engine::Routine TravelCenterBillboardScript::RevealButton() {
  co_await Yielders::Get(kRevealDelay);
  if (!BillboardButton) co_return;
  // Read after the delay, so x and z are the button's current ones; only y is moved, to 0.
  const engine::Vector3 at = BillboardButton->transform()->localPosition();
  co_await TravelCenterMoveLocal(engine::Ref<engine::Transform>(BillboardButton->transform()),
                                 {at.x, 0, at.z}, kRevealSeconds, true);
}

void TravelCenterBillboardScript::RefreshTravelWays() {
  // Each row is given the record it already holds. A refresh changes records in place, so this is
  // enough to show the new values.
  for (auto& row : items)
    if (row) row->SetTravelWay(row->TravelWay, false);
}

// Null for a billboard without destinations, and also until Render has waited out the delay before
// its first row.
TravelCenterItemScript* TravelCenterBillboardScript::GetFirstTicket() const {
  return items.empty() ? nullptr : items.front().get();
}

// ---- a tab button -----------------------------------------------------------

namespace {
struct TabState {
  bool animating = false;
};
}  // namespace

// Returns a reference into the shared state, so callers both read and set the flag through it.
bool& TravelCenterBillboardButtonScript::IsAnimating() {
  return engine::State<TabState>().animating;
}

void TravelCenterBillboardButtonScript::Awake() {
  Handle(messages::kClicked, &TravelCenterBillboardButtonScript::Clicked);
  Handle(messages::kTutorialClicked, &TravelCenterBillboardButtonScript::TutorialClicked);
}

// A fresh screen takes taps whatever the last one left.
void TravelCenterBillboardButtonScript::Start() { IsAnimating() = false; }

void TravelCenterBillboardButtonScript::Clicked() {
  if (IsAnimating()) return;
  IsAnimating() = true;
  // Tabs already at scale 1 are skipped, so usually only the one grown before starts an animation.
  for (const auto& other : OtherButtons)
    if (other && other->transform()->localScale().x != 1)
      StartCoroutine(TravelCenterScaleLocal(engine::Ref<engine::Transform>(other->transform()),
                                            {1, 1, 1}, kScaleSeconds));
  if (Billboards && Billboard) Billboards->ShowBillboard(Billboard->gameObject());
  // Started even when there is no billboard to show, because Grow is what lowers the flag again.
  StartCoroutine(Grow());
}

engine::Routine TravelCenterBillboardButtonScript::Grow() {
  if (engine::Transform* parent = transform()->parent())
    co_await TravelCenterScaleLocal(engine::Ref<engine::Transform>(parent),
                                    {kGrownScale, kGrownScale, 1}, kScaleSeconds);
  // Taps stay blocked through the growth and this extra pause, on every tab and not just this one.
  co_await Yielders::Get(kSettleSeconds);
  IsAnimating() = false;
}

// ---- the info button --------------------------------------------------------

void TravelCenterShowInfoButton::Awake() {
  Handle(messages::kClicked, &TravelCenterShowInfoButton::Clicked);
}

void TravelCenterShowInfoButton::Clicked() {
  // Without a linked travel center the tap has no effect.
  if (TravelCenter) TravelCenter->ShowInfoPopup();
}

}  // namespace game
