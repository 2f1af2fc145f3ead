#pragma once
// The button beside a question or word game that sells another try for
// tickets. Within one turn the price climbs from the first quiz ticket
// price to the second and then stays at the third; the price shows as a
// fanned stack of ticket cards that falls off the screen after each use.
// The host hears "UseTicket" once the backend has taken the tickets.
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

// On the paid-price label: the end of its animation puts it away.
class GameTicketsLostAnimation : public engine::Behaviour {
 public:
  void Awake() override;
  void AnimationDone();
};

class GameTicket : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "GameTicket";
  static constexpr const char* kUseTicketMessage = "UseTicket";
  static constexpr const char* kUsedPref = "USED_GAME_TICKET";
  static constexpr const char* kRefreshAchievementsResult = "refresh_achievements";
  static constexpr const char* kNoReceiverLog = "EventReceiver on GameTicket is null.";
  static constexpr const char* kRefusedLog = "The ticket spend was refused; the try is not given";
  static constexpr float kFadedAlpha = 0.5f;
  static constexpr float kFadeSeconds = 0.2f;
  static constexpr float kCardOutSeconds = 0.5f;
  static constexpr float kCardDestroySeconds = 0.6f;
  static constexpr float kCardInSeconds = 0.25f;
  static constexpr float kCardTurnDelay = 0.25f;
  static constexpr float kCardTurnStep = 0.25f;
  static constexpr float kCardTurnSeconds = 0.5f;
  static constexpr float kCardFirstAngle = 5;
  static constexpr float kCardAngleStep = 17.5f;
  static constexpr float kCardZStep = 0.01f;
  static constexpr float kDropWait = 0.75f;
  static constexpr float kDrawWaitPerCard = 0.25f;
  static constexpr float kCardGravity = 2;
  static constexpr float kTicketsCountSeconds = 0.5f;
  static constexpr int kAttentionMinWait = 4;
  static constexpr int kAttentionMaxWait = 11;
  static constexpr float kAttentionScale = 1.1f;
  static constexpr float kAttentionAngle = 10;
  static constexpr float kAttentionSeconds = 0.25f;

  engine::Ref<engine::GameObject> EventReceiver;
  engine::Ref<engine::GameObject> Finger;
  engine::Ref<engine::GameObject> Ticket;
  std::vector<engine::Ref<engine::GameObject>> CurrentTickets;
  engine::Ref<engine::GameObject> TicketsContainer;
  engine::Ref<engine::TextLabel> TicketsText;
  engine::Ref<engine::GameObject> TicketsLost;
  engine::Ref<engine::TextLabel> TicketsLostText;
  bool isClickable = true;
  bool shown = false;
  bool animating = false;
  int clicks = 0;
  int currentPrice = 0;
  bool clickedThisTime = false;
  int64_t lastSeenTickets = 0;

  // The price of the use after `uses` uses in a turn.
  static int PriceAfter(int uses);
  // The button with its cards, label and hint hand, under `parent`,
  // telling `receiver` of each paid use.
  static GameTicket* Build(engine::Transform* parent, engine::GameObject* receiver);

  // Starts a turn: the first price again, its cards fanned.
  void Show();
  // Ends the turn: half alpha, taps refused.
  void Fade();
  // A use waits for the backend to take its tickets.
  bool Spending() const { return spending_; }
  void Clicked();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool CanAfford(int price) const;
  void DrawTickets();
  void Spent(bool ok);
  // One use taken: the next price, and its stack or the fade.
  void Advance();
  engine::Routine Attention();
  engine::Routine Drop();

  bool spending_ = false;
};

}  // namespace game
