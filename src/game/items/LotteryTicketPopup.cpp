/*
 * Runs a lottery ticket from the backend's draw to its prize. Start has loadItems post the draw;
 * ReadTicket checks the whole reply, then puts the prize three times and each loss twice into
 * TrissObjects, which SetUpSquares deals out to the squares. After that ScratchEnabled is set, and
 * Update scratches tiles whose holders report their square ready. The last ready square, or
 * AutoScratch from the close button, sets done and starts the win animation, which ends by
 * pressing the close button itself. A failed load sets loadFailed, so the ticket can still be
 * left.
 */
#include "game/items/LotteryTicketPopup.h"

#include <cmath>
#include <random>
#include <utility>

#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/OverlapCircle.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/common/Messages.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyReasons.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/net/FormFields.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// The reply's spelling of the prize types, compared exactly; WinType holds its own lower-case
// names.
constexpr const char* kItem = "ITEM";
constexpr const char* kTickets = "TICKETS";
constexpr const char* kCoins = "COINS";
constexpr float kWinFadeSeconds = 0.4f;
constexpr float kFlySeconds = 0.4f;
constexpr float kFlyScale = 3;
constexpr float kFlyLift = 0.4f;
constexpr float kItemScale = 1.2f;

// Needs a true success and a code that reads as 0. A missing code leaves the number empty, which
// does not equal 0. The retried request and ReadTicket share this test.
bool Usable(const Json& reply) {
  if (!reply.is_object()) return false;
  const Json* success = JsonReader::Find(reply, "success");
  const Json* code = JsonReader::Find(reply, "code");
  const std::optional<int64_t> number = code ? JsonReader::ToLong(*code) : std::nullopt;
  return success && JsonReader::ToBool(*success).value_or(false) && number == 0;
}

// Counts only a readable false. A missing or unreadable success is no refusal, so ReadTicket shows
// the error popup for it but not for a plain refusal.
bool Refused(const Json& reply) {
  const Json* success = JsonReader::Find(reply, "success");
  return success && !JsonReader::ToBool(*success).value_or(true);
}

std::string Excerpt(const std::optional<Json>& reply) {
  return reply ? reply->dump().substr(0, 200) : std::string("no reply");
}

// A whole number, sent as a number or as its text; none for anything else.
std::optional<int64_t> Whole(const Json* value) {
  if (!value) return std::nullopt;
  const std::optional<double> number = JsonReader::ToDouble(*value);
  // The bound lies below the int limit of 2147483647, so the later casts to int cannot overflow.
  // For example 300 passes, 2.5 fails the floor test and 3e9 fails the bound.
  if (!number || !std::isfinite(*number) || std::floor(*number) != *number ||
      std::abs(*number) > 2e9)
    return std::nullopt;
  return static_cast<int64_t>(*number);
}

// What one entry of the reply needs for its square: a whole amount, or a
// whole item id.
bool Readable(const Json& entry) {
  if (!entry.is_object()) return false;
  const std::string type = JsonReader::String(entry, "type");
  // Once this has passed, ReadTicket can take the value out of Whole without testing it again.
  if (type == kItem) return Whole(JsonReader::Find(entry, "id")).has_value();
  if (type == kCoins || type == kTickets)
    return Whole(JsonReader::Find(entry, "amount")).has_value();
  return true;  // shown as nothing won
}

}  // namespace

// ---- tiles ----

void TrissScratchItemsHolder::Start() {
  // The children are counted once here, so the tiles must hang under the holder before it starts.
  totalScratchItems = transform()->childCount();
  currentScratchItems = totalScratchItems;
}

// A square is ready once fewer than a third of its tiles are left, in whole numbers. With 12 tiles
// the limit is 4, so the ninth tile scratched, leaving 3, makes it ready. Later tiles call Ready
// again, which changes nothing more.
void TrissScratchItemsHolder::RemoveScratchItem() {
  --currentScratchItems;
  if (currentScratchItems < totalScratchItems / 3 && ParentTrissSquare) ParentTrissSquare->Ready();
}

void TrissScratchItem::RemoveScratchItem() {
  // A fading tile is still active and can be hit again; without this flag one tile would be
  // counted several times.
  if (hidden) return;
  if (ParentHolder) ParentHolder->RemoveScratchItem();
  hidden = true;
  StartCoroutine(Fade());
}

engine::Routine TrissScratchItem::Fade() {
  if (auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>())
    engine::Tweens::Alpha(sprite, 0, kFadeSeconds);
  // Waits as long as the tween runs, so the tile is switched off only once it is transparent.
  co_await Yielders::Get(kFadeSeconds);
  gameObject()->SetActive(false);
}

// ---- squares ----

void TrissSquare::SetUpTrissObject(const TrissObject& currentTrissObject) {
  Type = currentTrissObject.Type;
  IsWinningSqure = currentTrissObject.IsWinningSqure;
  // An item shows its picture alone, centred and enlarged, because it has no amount to make room
  // for.
  if (Type == TrissObjectTypes::ITEM) {
    if (Image) {
      Image->LoadImage(currentTrissObject.ImageUrl);
      engine::Transform* t = Image->transform();
      t->set_localPosition({0, 0, t->localPosition().z});
      // Multiplies the scale the picture has now, so a second call would enlarge it again: 1
      // becomes 1.2, then 1.44.
      const float scale = t->localScale().x * kItemScale;
      t->set_localScale({scale, scale, 1});
    }
    if (Amount) Amount->gameObject()->SetActive(false);
    return;
  }
  if (Image) Image->SetSprite(currentTrissObject.ImageSprite);
  // An amount of 50 reads "50x". The text is only prepared here; ShowAmount makes it visible.
  if (Amount) Amount->text = std::to_string(currentTrissObject.Amount) + "x";
}

// Finnished is what CheckIfAllSquaresAreReady waits for. Uncover does not set it, which is why
// AutoScratch sets done itself.
void TrissSquare::Ready() {
  Finnished = true;
  ShowAmount();
}

void TrissSquare::ShowAmount() {
  if (Amount && Type != TrissObjectTypes::ITEM) Amount->gameObject()->SetActive(true);
}

// Pushes the whole tile holder one unit back instead of fading each tile. A winning square after
// AutoScratch comes through here twice and its tiles just move back further.
void TrissSquare::Uncover() {
  if (!ScratchItemsContainer) return;
  engine::Transform* t = ScratchItemsContainer->transform();
  t->set_position(t->position() + Vector3(0, 0, 1));
  ShowAmount();
}

void TrissSquare::ShowWinSquare(bool hideAfterFirstAnimation) {
  if (WinObject) {
    WinObject->gameObject()->SetActive(true);
    WinObject->Animate(0, 1, kWinFadeSeconds);
  }
  Uncover();
  StartCoroutine(WinRoutine(hideAfterFirstAnimation));
}

// Starts the tweens and returns at once, so callers must wait out the flight themselves. The
// picture goes to the world's middle and 0.4 nearer than it was; a scale of 0 shrinks it away,
// depth included.
engine::Routine TrissSquare::FlyToMiddle(float scale) {
  if (!Image) co_return;
  engine::Transform* t = Image->transform();
  engine::Tweens::Move(t, {0, 0, t->position().z - kFlyLift}, kFlySeconds)
      .SetEase(engine::Ease::InSine);
  engine::Tweens::Scale(t, {scale, scale, scale == 0 ? 0.0f : 1.0f}, kFlySeconds)
      .SetEase(engine::Ease::InSine);
  co_return;
}

engine::Routine TrissSquare::WinRoutine(bool hideAfterFirstAnimation) {
  // The frame shows for two seconds before the picture flies. A picture to be hidden goes one
  // second after take-off; the one that stays gets particles for two seconds and then shrinks to
  // nothing.
  co_await Yielders::Get(2);
  StartCoroutine(FlyToMiddle(kFlyScale));
  // Raises the flying picture above the pictures of the other squares, which share one sorting
  // order.
  if (Image)
    if (auto* sprite = Image->gameObject()->GetComponent<engine::SpriteRenderer>())
      sprite->sortingOrder += 1;
  if (hideAfterFirstAnimation) {
    co_await Yielders::Get(1);
    if (Image) Image->gameObject()->SetActive(false);
    co_return;
  }
  // As long as the flight, so the particles start when the picture has arrived.
  co_await Yielders::Get(0.4f);
  if (WinParticleObject) WinParticleObject->SetActive(true);
  co_await Yielders::Get(2);
  if (WinParticleObject) WinParticleObject->SetActive(false);
  StartCoroutine(FlyToMiddle(0));
}

// ---- close button ----

void TrissCloseButton::Awake() { Handle(messages::kClicked, &TrissCloseButton::Clicked); }

// The same press has two meanings: on a filled board that is not done it reveals everything, and
// on a finished or failed ticket it closes. While the draw is still loading it does nothing.
void TrissCloseButton::Clicked() {
  if (!TrissController || closing_) return;
  // A ticket that could not load has nothing to reveal: the tap leaves it.
  if (!TrissController->done && !TrissController->loadFailed) {
    if (TrissController->ScratchEnabled) TrissController->AutoScratch();
    return;
  }
  // Set before the delayed close, so further presses cannot start a second one.
  closing_ = true;
  if (TrissController->Content)
    if (auto* animator = TrissController->Content->GetComponent<engine::Animator>())
      animator->SetBool(TrissGameController::kDoneParameter, true);
  StartCoroutine(destroySoon());
}

void TrissCloseButton::Disable() {
  // A delayed Enabling still under way would otherwise switch the button back on after it was
  // turned off.
  if (enabling_.running()) StopCoroutine(enabling_);
  if (Collider) Collider->set_enabled(false);
  if (ButtonAnimator) ButtonAnimator->set_enabled(false);
  if (Fade) Fade->Animate(1, kOffAlpha, kFadeSeconds);
}

void TrissCloseButton::Enable() {
  if (Fade) Fade->Animate(kOffAlpha, 1, kFadeSeconds);
  // Restarts the delay, so at most one Enabling runs and enabling_ refers to it.
  if (enabling_.running()) StopCoroutine(enabling_);
  enabling_ = StartCoroutine(Enabling());
}

engine::Routine TrissCloseButton::Enabling() {
  co_await Yielders::Get(kOnDelay);
  if (Collider) Collider->set_enabled(true);
  if (ButtonAnimator) ButtonAnimator->set_enabled(true);
}

engine::Routine TrissCloseButton::destroySoon() {
  // Leaves time for the fold that Clicked has just set off on the content.
  co_await Yielders::Get(kCloseDelay);
  destroy();
}

void TrissCloseButton::destroy() {
  // The server paid the draw, also one whose reply was lost: the totals
  // are fetched again as the ticket goes.
  CurrencyManager::Refresh();
  // The whole ticket goes, not just the button. The stack closes it when it is a popup; without a
  // stack or a Popup component it is destroyed directly.
  GameObject* ticket = TrissController ? TrissController->gameObject() : gameObject();
  PopupsManager* stack = PopupsManager::Existing();
  if (stack && ticket->GetComponent<Popup>())
    stack->ClosePopup(ticket);
  else
    engine::Destroy(ticket);
}

// ---- the ticket ----

void TrissGameController::Start() {
  KeepTilesFromTaps();
  flashing_ = StartCoroutine(flashAllQuestionMarks());
  if (ScratchParticleSystem) {
    ScratchParticleSystem->Stop();
    // Emission is kept off until Update meets the first scratched tile and turns it on through
    // SetDust.
    ScratchParticleSystem->emission.enabled = false;
  }
  StartCoroutine(loadItems());
}

engine::Routine TrissGameController::loadItems() {
  if (CloseButton) CloseButton->Disable();
  co_await Yielders::Get(kLoadWait);
  // The reply can come after the ticket was closed, so the callback checks this reference before
  // touching it.
  engine::Ref<TrissGameController> self(this);
  // The draw pays: a lost reply is asked again under the same request id,
  // which the backend answers without drawing twice.
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kTicketScript, FormFields{},
      [](const Json& reply) { return Usable(reply); },
      [self](const std::optional<Json>& reply, bool) {
        if (!self) return;
        if (self->ReadTicket(reply)) self->StartCoroutine(self->SetUpSquares());
      });
}

void TrissGameController::LoadFailed(const std::string& why, bool tell) {
  engine::Debug::LogWarning(std::string(kFailedLog) + why);
  if (tell)
    SimplePopupHandler::ShowSimplePopup(
        TrekvaleManager::GetTranslatedTerm("Error"),
        TrekvaleManager::GetTranslatedTerm(WwwManager::kScriptErrorTerm), "");
  // Lets Clicked close the ticket although done was never set.
  loadFailed = true;
  // The ticket must still be left: the marks stop flashing, the close
  // button comes on.
  if (flashing_.running()) StopCoroutine(flashing_);
  if (QuestionMarks) QuestionMarks->Animate(QuestionMarks->alpha, 1, 0.2f);
  if (CloseButton) CloseButton->Enable();
}

bool TrissGameController::ReadTicket(const std::optional<Json>& reply) {
  if (!reply || !reply->is_object()) {
    // The request client tells of a missing reply itself.
    LoadFailed(Excerpt(reply), reply.has_value());
    return false;
  }
  if (!Usable(*reply)) {
    LoadFailed(Excerpt(reply), !Refused(*reply));
    return false;
  }
  const Json* data = JsonReader::Object(*reply, "data");
  const Json* win = data ? JsonReader::Find(*data, "win") : nullptr;
  const Json* losses = data ? JsonReader::Array(*data, "losses") : nullptr;
  // Every entry is checked before anything is stored or logged, so one bad loss cannot leave a
  // half-read ticket behind.
  bool readable = win && losses && Readable(*win);
  if (readable)
    for (const Json& loss : *losses) readable = readable && Readable(loss);
  if (!readable) {
    LoadFailed(Excerpt(reply), true);
    return false;
  }
  // One entry a square: the prize three times, each loss twice.
  const size_t entries = 3 + 2 * losses->size();
  // Three losses give 3 + 2 * 3 = 9 entries, which fits a board of nine squares. Any other count
  // would leave squares empty or entries unused, so the ticket is refused.
  if (entries != TrissSquares.size()) {
    LoadFailed(std::to_string(entries) + " entries for " + std::to_string(TrissSquares.size()) +
                   " squares",
               true);
    return false;
  }

  const std::string type = JsonReader::String(*win, "type");
  if (type == kItem) {
    WinType = "item";
    WinParameter = static_cast<int>(*Whole(JsonReader::Find(*win, "id")));
  } else if (type == kTickets) {
    WinType = "tickets";
    WinParameter = static_cast<int>(*Whole(JsonReader::Find(*win, "amount")));
    CurrencyManager::LogTicketsReceived(WinParameter, CurrencyReasons::LotteryTicket);
  } else if (type == kCoins) {
    WinType = "coins";
    WinParameter = static_cast<int>(*Whole(JsonReader::Find(*win, "amount")));
    CurrencyManager::LogCoinsReceived(WinParameter, CurrencyReasons::LotteryTicket);
  }
  TrissObjects.clear();
  // The winning mark goes to these three entries and travels with them through the shuffle.
  for (int i = 0; i < 3; ++i) putIntoObjectList(*win, true);
  for (const Json& loss : *losses) {
    putIntoObjectList(loss);
    putIntoObjectList(loss);
  }
  shuffleItems(TrissObjects);
  return true;
}

// Adds exactly one entry on every path, which the count checked in ReadTicket relies on. An
// unknown type keeps the defaults of TrissObject.
void TrissGameController::putIntoObjectList(const Json& trissObject, bool isWinningSquare) {
  TrissObject o;
  o.IsWinningSqure = isWinningSquare;
  const std::string type = JsonReader::String(trissObject, "type");
  if (type == kCoins || type == kTickets) {
    o.Type = type == kCoins ? TrissObjectTypes::COINS : TrissObjectTypes::TICKETS;
    o.ImageSprite = type == kCoins ? CoinsSprite : TicketsSprite;
    o.Amount = static_cast<int>(Whole(JsonReader::Find(trissObject, "amount")).value_or(0));
  } else if (type == kItem) {
    o.Type = TrissObjectTypes::ITEM;
    o.ImageUrl = JsonReader::String(trissObject, "image_url");
    o.Amount = 1;
  }
  TrissObjects.push_back(std::move(o));
}

void TrissGameController::shuffleItems(std::vector<TrissObject>& items) {
  std::mt19937& random = engine::World::Current().random();
  // Each place swaps with itself or a later one, so every order is equally likely to come up. An
  // empty list skips the loop, so size() - 1 is never taken of zero.
  for (size_t i = 0; i < items.size(); ++i) {
    std::uniform_int_distribution<size_t> pick(i, items.size() - 1);
    std::swap(items[i], items[pick(random)]);
  }
}

void TrissGameController::KeepTilesFromTaps() {
  for (const auto& square : TrissSquares) {
    if (!square || !square->ScratchItemsContainer) continue;
    engine::Transform* tiles = square->ScratchItemsContainer->transform();
    for (int i = 0; i < tiles->childCount(); ++i)
      tiles->GetChild(i)->gameObject()->set_layer(engine::kIgnoreRaycastLayer);
  }
}

engine::Routine TrissGameController::SetUpSquares() {
  // The popup stack puts its popups on its own layer when it shows them.
  KeepTilesFromTaps();
  // The squares are filled one after another with a pause between, and a missing square is passed
  // over without shifting the others.
  for (size_t k = 0; k < TrissSquares.size() && k < TrissObjects.size(); ++k) {
    if (TrissSquares[k]) TrissSquares[k]->SetUpTrissObject(TrissObjects[k]);
    co_await Yielders::Get(kSquareStep);
  }
  // Held back until the last square has its content, so no scratch or AutoScratch can reveal an
  // unfilled one. It also ends the question marks' loop.
  ScratchEnabled = true;
}

engine::Routine TrissGameController::flashAllQuestionMarks() {
  co_await Yielders::Get(1);
  if (!QuestionMarks) co_return;
  float from = 1;
  // The alpha target swaps each round: 1 to 0, 0 to 1, 1 to 0, 0 to 1. It ends at 1, where the
  // fade after the loop begins.
  for (int i = 0; i < 4; ++i) {
    QuestionMarks->Animate(from, 1 - from, 0.2f);
    from = 1 - from;
    co_await Yielders::Get(0.4f);
  }
  QuestionMarks->Animate(1, 0, 0.2f);
  // Goes on for as long as the draw takes. Each round ends at 0, so the marks are invisible when
  // scratching starts; after a failed load LoadFailed stops this routine instead.
  while (!ScratchEnabled) {
    co_await Yielders::Get(0.4f);
    QuestionMarks->Animate(0, 1, 0.2f);
    co_await Yielders::Get(0.4f);
    QuestionMarks->Animate(1, 0, 0.2f);
  }
  // A board scratched before this check is already being revealed, and the
  // close button stays off through the win animation.
  if (CloseButton && !done) CloseButton->Enable();
}

void TrissGameController::SetDust(bool on) {
  if (ScratchParticleSystem) ScratchParticleSystem->emission.enabled = on;
}

bool TrissGameController::ScratchAt(engine::Vector2 worldPoint) {
  bool hit = false;
  // Tiles lie on the layer taps ignore: the finger's test asks every layer.
  for (engine::Collider2D* c : engine::OverlapCircleAll(worldPoint, kScratchRadius, ~0)) {
    if (!c->gameObject()->CompareTag(TrissScratchItem::kTag)) continue;
    auto* tile = c->gameObject()->GetComponent<TrissScratchItem>();
    if (!tile) continue;
    // A tile that is still fading counts as a hit too, so the dust follows the finger over it.
    hit = true;
    tile->RemoveScratchItem();
    CheckIfAllSquaresAreReady();
  }
  return hit;
}

void TrissGameController::Update() {
  // The press is tracked even before scratching is enabled, so a finger already down starts to
  // scratch as soon as the board is ready.
  if (engine::Input::GetMouseButtonDown(0)) {
    mouseIsDown = true;
  } else if (engine::Input::GetMouseButtonUp(0)) {
    mouseIsDown = false;
    SetDust(false);
  }
  if (!mouseIsDown || !ScratchEnabled) return;
  CameraHandler* rig = CameraHandler::Instance(gameObject());
  // Without a camera rig the main camera turns the finger's place into a world point.
  engine::Camera* camera =
      rig ? rig->GetCamera(CameraHandlerCameraType::OrthographicCamera) : engine::Camera::main();
  if (!camera) return;
  const Vector3 point = camera->ScreenToWorldPoint(engine::Input::mousePosition());
  // The dust moves only when a tile was hit; over bare squares it stays where it was.
  if (!ScratchAt({point.x, point.y}) || !ScratchParticleSystem) return;
  engine::Transform* dust = ScratchParticleSystem->transform();
  dust->set_position({point.x, point.y, dust->position().z});
  if (!ScratchParticleSystem->emission.enabled) {
    if (!ScratchParticleSystem->isPlaying()) ScratchParticleSystem->Play();
    SetDust(true);
  }
}

void TrissGameController::CheckIfAllSquaresAreReady() {
  if (done) return;
  for (const auto& square : TrissSquares)
    if (square && !square->Finnished) return;
  // Set before the animation starts, as ScratchAt may come here again for the next tile of the
  // same touch and would start it twice.
  done = true;
  StartCoroutine(startWinAnimation());
}

void TrissGameController::AutoScratch() {
  if (done) return;
  // Only the tiles are pushed away here. The prize squares get their frames from the win
  // animation.
  for (const auto& square : TrissSquares)
    if (square) square->Uncover();
  done = true;
  StartCoroutine(startWinAnimation());
}

engine::Routine TrissGameController::startWinAnimation() {
  if (CloseButton) CloseButton->Disable();
  int shown = 0;
  for (const auto& square : TrissSquares) {
    if (!square || !square->IsWinningSqure) continue;
    ++shown;
    // True for the first and second winning square, whose pictures disappear after the flight; the
    // third keeps its picture for the particles.
    square->ShowWinSquare(shown < 3);
    co_await Yielders::Get(kWinSquareStep);
  }
  co_await Yielders::Get(kBeforePrize);
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayAllCorrectSound(1);
  // A prize of 0 is not presented, and the ticket goes on to close.
  if (WinParameter != 0) {
    if (WinType == "item")
      ReceivedItemScript::ReceivedItem(WinParameter, ReceivedItemType::ITEM, true);
    else if (WinType == "tickets")
      ReceivedItemScript::ReceivedItem(WinParameter, ReceivedItemType::TICKETS);
    else
      ReceivedItemScript::ReceivedItem(WinParameter, ReceivedItemType::COINS);
    prizePresented = true;
  }
  co_await Yielders::Get(kBeforeClose);
  // Called directly, so the collider that Disable turned off does not matter. As done is set, this
  // closes the ticket.
  if (CloseButton) CloseButton->Clicked();
}

// ---- the scene ----

void LotteryTicketPopup::RegisterScene() {
  engine::SceneManager::Register(kSceneName, [](engine::Scene&) { BuildScene(); });
}

void LotteryTicketPopup::BuildScene() {
  GameObject* root = GameObject::Create(kSceneName);
  root->AddComponent<Popup>();
  auto* ticket = root->AddComponent<TrissGameController>();
  engine::Transform* t = root->transform();
  GameObject* content = scene::Child("Content", t);
  // The ticket folds away when "TrissDone" is set.
  auto folds = std::make_shared<engine::AnimatorController>();
  folds->name = "TrissTicket";
  folds->AddState("Shown");
  folds->AddState("Done", 1);
  // Clicked sets this parameter by the same constant, and it is what moves the content from
  // "Shown" to "Done".
  folds->AddParameter(TrissGameController::kDoneParameter, engine::AnimatorParameterType::Bool);
  folds->AddTransition("Shown", "Done")
      .When(engine::AnimatorCondition::Mode::If, TrissGameController::kDoneParameter);
  content->AddComponent<engine::Animator>()->set_controller(folds);
  ticket->Content = content;
  engine::Transform* c = content->transform();
  scene::Button("Backdrop", c, {0, 0, 1}, {5, 5})->AddComponent<engine::SpriteRenderer>();
  scene::Label("Title", c, {0, 2.1f, 0}, TrekvaleManager::GetTranslatedTerm(kTitleTerm));
  ticket->CoinsSprite = scene::Art("Coins");
  ticket->TicketsSprite = scene::Art("Tickets");

  const float tileW = kSquareSize / kTileColumns;
  const float tileH = kSquareSize / kTileRows;
  for (int k = 0; k < kSquares; ++k) {
    // Squares run left to right and top to bottom in threes. For k = 5 the column factor is 5 % 3
    // - 1 = 1 and the row is 1, so it sits at the right of the second row.
    const float x = static_cast<float>(k % 3 - 1) * (kSquareSize + 0.1f);
    const int row = k / 3;
    const float y = 0.9f - static_cast<float>(row) * (kSquareSize + 0.1f);
    // The square itself takes the press a drag across it starts with.
    GameObject* go =
        scene::Button("Square" + std::to_string(k + 1), c, {x, y, 0}, {kSquareSize, kSquareSize});
    auto* square = go->AddComponent<TrissSquare>();
    engine::Transform* st = go->transform();
    // Within a square the depths run from the picture through the win frame, amount and particles
    // to the tiles, which lie nearest at -0.05.
    GameObject* picture = scene::Child("Image", st, {0, 0.1f, -0.01f});
    auto* sprite = picture->AddComponent<engine::SpriteRenderer>();
    sprite->sortingOrder = 1;
    square->Image = picture->AddComponent<AsyncImageScript>();
    square->Image->Image = sprite;
    square->Amount = scene::Label("Amount", st, {0, -0.35f, -0.02f});
    square->Amount->gameObject()->SetActive(false);
    GameObject* frame = scene::Child("WinObject", st, {0, 0, -0.015f}, false);
    scene::Sprite(frame, "WinFrame", 1);
    square->WinObject = frame->AddComponent<AlphaScript>();
    square->WinParticleObject = scene::Child("WinParticleObject", st, {0, 0, -0.03f}, false);
    square->WinParticleObject->AddComponent<engine::ParticleSystem>();
    GameObject* tiles = scene::Child("Tiles", st, {0, 0, -0.05f});
    square->ScratchItemsContainer = tiles;
    auto* holder = tiles->AddComponent<TrissScratchItemsHolder>();
    // The link by which the scratched tiles reach the square's Ready.
    holder->ParentTrissSquare = square;
    for (int r = 0; r < kTileRows; ++r)
      for (int col = 0; col < kTileColumns; ++col) {
        // The offsets give tile centres: column 0 lies half a tile in from the left edge, row 0
        // half a tile below the top.
        GameObject* tile =
            scene::Child("Tile", tiles->transform(),
                         {(static_cast<float>(col) + 0.5f) * tileW - kSquareSize / 2,
                          kSquareSize / 2 - (static_cast<float>(r) + 0.5f) * tileH, 0});
        // ScratchAt skips colliders without this tag, so a tile lacking it could not be scratched.
        tile->set_tag(TrissScratchItem::kTag);
        tile->set_layer(engine::kIgnoreRaycastLayer);
        scene::Sprite(tile, "ScratchTile", 5);
        tile->AddComponent<engine::BoxCollider2D>()->size = {tileW, tileH};
        tile->AddComponent<TrissScratchItem>()->ParentHolder = holder;
      }
    ticket->TrissSquares.push_back(square);
  }

  GameObject* marks = scene::Child("QuestionMarks", c, {0, -0.3f, -0.2f});
  for (int i = 0; i < 3; ++i)
    scene::Picture("QuestionMark", marks->transform(), {static_cast<float>(i - 1) * 1.2f, 0, 0}, 6);
  ticket->QuestionMarks = marks->AddComponent<AlphaScript>();
  ticket->ScratchParticleSystem =
      scene::Child("ScratchDust", c, {0, 0, -0.3f})->AddComponent<engine::ParticleSystem>();

  GameObject* close = scene::Child("CloseButton", c, {2.1f, 2.1f, -0.1f});
  scene::Sprite(close, "CloseButton", 7);
  auto* button = close->AddComponent<TrissCloseButton>();
  button->TrissController = ticket;
  button->Collider = close->AddComponent<engine::CircleCollider2D>();
  button->Collider->radius = 0.4f;
  button->ButtonAnimator = close->AddComponent<engine::Animator>();
  button->Fade = close->AddComponent<AlphaScript>();
  ticket->CloseButton = button;
}

}  // namespace game
