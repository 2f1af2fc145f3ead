#pragma once
// The ticket shower of a received-item overlay: 5 to 20 tickets, by the
// amount, flutter down, shrink and fly into the HUD's ticket counter; then
// the "+amount" label and an animated reload of the totals. Once the last
// ticket has gone the overlay goes too.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "game/economy/ReceivedShowerScript.h"

namespace game {

class ReceivedTicketsScript : public ReceivedShowerScript {
 public:
  static constexpr const char* kObjectName = "ReceivedTickets";
  static constexpr const char* kPieceName = "Ticket";
  static constexpr const char* kParentName = "TicketParent";
  static constexpr const char* kGainedPath = "GlobalResources/All/TicketsGained";
  static constexpr const char* kAnimationState = "TicketAnimation";
  static constexpr int kDefaultPieces = 10;
  static constexpr int64_t kFullAmount = 50;
  // Seconds.
  static constexpr double kLabelWait = 1;
  static constexpr double kRefreshWait = 2.5;
  static constexpr double kEndWait = 0.2;
  static constexpr double kEndDelay = 4;

  engine::Ref<engine::GameObject> Ticket;
  engine::Ref<engine::GameObject> TicketParent;
  int64_t addedTickets = 0;
  int tickets = kDefaultPieces;

  ReceivedTicketsScript();

  static bool& FirstSoundPlayed();
  // 5 + 15 x min(amount / 50, 1), halves to the even neighbour; 5 for a
  // negative amount.
  static int PieceCount(int64_t amount);
  void SetTickets(int64_t amount);

  static ReceivedTicketsScript* Build(engine::Transform* parent, engine::GameObject* root);

 protected:
  engine::Ref<engine::GameObject>& PieceTemplate() override { return Ticket; }
  engine::Ref<engine::GameObject>& PieceParent() override { return TicketParent; }
  int64_t Amount() const override { return addedTickets; }
  int Pieces() const override { return tickets; }
  void Dress(engine::GameObject* piece) override;
};

// One fluttering ticket.
class ReceivedTicketScript : public engine::Behaviour {
 public:
  static constexpr float kMaxNormalizedStart = 3;
  static constexpr float kSpreadX = 5;
  static constexpr float kDriftX = 2;
  static constexpr float kDriftY = 2;
  static constexpr float kDriftZ = -0.4f;
  static constexpr float kMinDrift = 3;
  static constexpr float kMaxDrift = 8;
  static constexpr float kMinWait = 0.1f;
  static constexpr float kMaxWait = 0.3f;
  static constexpr float kMinFly = 0.5f;
  static constexpr float kMaxFly = 1.3f;
  static constexpr float kShrunkScale = 0.2f;
  static constexpr double kParticleSpeed = 3;
  static constexpr double kDestroyMargin = 0.01;

  engine::Ref<ReceivedTicketsScript> shower;
  engine::Tweener falling;
  float fallingTime = 0;

  void Start() override;

 private:
  engine::Routine Flutter();
};

}  // namespace game
