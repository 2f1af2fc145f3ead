#pragma once
// The scratch lottery ticket (scene "LotteryTicketPopup"), opened by using a
// lottery ticket from the backpack. Fetching the ticket is the draw: the
// backend names and pays the prize; the ticket shows it on three of nine
// squares, the losses on two each, under tiles the finger rubs away. Once
// every square is scratched enough (or the close button is tapped) the
// prize squares are celebrated and the prize is presented.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/AlphaScript.h"
#include "game/common/JsonReader.h"
#include "game/net/AsyncImageScript.h"

namespace game {

enum class TrissObjectTypes { COINS = 0, TICKETS = 1, ITEM = 2 };

// What one square shows.
struct TrissObject {
  TrissObjectTypes Type = TrissObjectTypes::COINS;
  int Amount = 0;
  std::string Name;
  std::shared_ptr<engine::Sprite> ImageSprite;
  std::string ImageUrl;
  bool IsWinningSqure = false;
};

class TrissSquare;
class TrissGameController;

// The tiles of one square; the square counts as scratched once fewer than a
// third of them are left.
class TrissScratchItemsHolder : public engine::Behaviour {
 public:
  engine::Ref<TrissSquare> ParentTrissSquare;
  int totalScratchItems = 0;
  int currentScratchItems = 0;

  void Start() override;
  void RemoveScratchItem();
};

// One tile, tagged "ScratchItem" for the scratch test; counted once.
class TrissScratchItem : public engine::Behaviour {
 public:
  static constexpr const char* kTag = "ScratchItem";
  static constexpr float kFadeSeconds = 0.1f;

  engine::Ref<TrissScratchItemsHolder> ParentHolder;
  bool hidden = false;

  void RemoveScratchItem();

 private:
  engine::Routine Fade();
};

class TrissSquare : public engine::Behaviour {
 public:
  bool Finnished = false;
  TrissObjectTypes Type = TrissObjectTypes::COINS;
  engine::Ref<AsyncImageScript> Image;
  engine::Ref<engine::TextLabel> Amount;
  engine::Ref<AlphaScript> WinObject;
  engine::Ref<engine::GameObject> WinParticleObject;
  bool IsWinningSqure = false;
  engine::Ref<engine::GameObject> ScratchItemsContainer;

  void SetUpTrissObject(const TrissObject& currentTrissObject);
  void ShowWinSquare(bool hideAfterFirstAnimation);
  // Marks the square scratched; its amount shows.
  void Ready();
  // Uncovers the square's content: its tile layer steps behind it.
  void Uncover();
  // The amount is written under the tiles and shown once they are off.
  bool AmountShown() const { return Amount && Amount->gameObject()->activeSelf(); }

 private:
  void ShowAmount();
  engine::Routine WinRoutine(bool hideAfterFirstAnimation);
  engine::Routine FlyToMiddle(float scale);
};

class TrissCloseButton : public engine::Behaviour {
 public:
  static constexpr float kOffAlpha = 0.4f;
  static constexpr float kFadeSeconds = 0.2f;
  static constexpr float kOnDelay = 0.3f;
  static constexpr float kCloseDelay = 1;

  engine::Ref<TrissGameController> TrissController;
  engine::Ref<engine::CircleCollider2D> Collider;
  engine::Ref<engine::Animator> ButtonAnimator;
  engine::Ref<AlphaScript> Fade;

  void Awake() override;
  void Clicked();
  void Disable();
  void Enable();
  // Whether a tap reaches it.
  bool On() const { return Collider && Collider->enabled(); }

 private:
  engine::Routine Enabling();
  engine::Routine destroySoon();
  void destroy();
  engine::Coroutine enabling_;
  bool closing_ = false;
};

class TrissGameController : public engine::Behaviour {
 public:
  static constexpr const char* kTicketScript = "get_lottery_ticket.php";
  static constexpr const char* kDoneParameter = "TrissDone";
  static constexpr const char* kFailedLog =
      "LotteryTicketPopup: no usable ticket from get_lottery_ticket.php, leaving it: ";
  static constexpr float kScratchRadius = 0.2f;
  static constexpr float kLoadWait = 1;
  static constexpr float kSquareStep = 0.1f;
  static constexpr float kWinSquareStep = 0.4f;
  static constexpr float kBeforePrize = 2;
  static constexpr float kBeforeClose = 4;

  engine::Ref<engine::GameObject> Content;
  std::vector<engine::Ref<TrissSquare>> TrissSquares;
  engine::Ref<AlphaScript> QuestionMarks;
  engine::Ref<engine::ParticleSystem> ScratchParticleSystem;
  std::shared_ptr<engine::Sprite> CoinsSprite;
  std::shared_ptr<engine::Sprite> TicketsSprite;
  engine::Ref<TrissCloseButton> CloseButton;

  std::vector<TrissObject> TrissObjects;
  bool done = false;
  bool mouseIsDown = false;
  bool ScratchEnabled = false;
  // The ticket could not be loaded; its close button only closes it.
  bool loadFailed = false;
  std::string WinType;
  int WinParameter = 0;
  // Set once the prize has been handed to the received-item presentation.
  bool prizePresented = false;

  void Start() override;
  void Update() override;

  void AutoScratch();
  void CheckIfAllSquaresAreReady();
  // Reads a reply; false (with a log line) when it is no usable ticket.
  bool ReadTicket(const std::optional<Json>& reply);
  void putIntoObjectList(const Json& trissObject, bool isWinningSquare = false);
  static void shuffleItems(std::vector<TrissObject>& items);
  // Scratches at a world point: removes every tile the finger's circle
  // touches; whether one was hit.
  bool ScratchAt(engine::Vector2 worldPoint);

 private:
  engine::Routine loadItems();
  engine::Routine SetUpSquares();
  // Tiles are scratched, not tapped: no tap or text view finds them.
  void KeepTilesFromTaps();
  engine::Routine flashAllQuestionMarks();
  engine::Routine startWinAnimation();
  // Logs why; `tell` shows the player the error popup too.
  void LoadFailed(const std::string& why, bool tell);
  void SetDust(bool on);
  engine::Coroutine flashing_;
};

// Builds and registers the ticket's scene.
class LotteryTicketPopup {
 public:
  static constexpr const char* kSceneName = "LotteryTicketPopup";
  static constexpr const char* kTitleTerm = "Lottery/LOTTERY_TICKET_TITLE";
  static constexpr int kSquares = 9;
  static constexpr int kTileColumns = 6;
  static constexpr int kTileRows = 5;
  static constexpr float kSquareSize = 1.1f;

  static void RegisterScene();
  static void BuildScene();
};

}  // namespace game
