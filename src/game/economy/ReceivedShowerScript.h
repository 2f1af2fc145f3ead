#pragma once
// What the coin and the ticket showers of a received-item overlay share:
// the pieces made one by one from the hidden template, then the "+amount"
// label and an animated reload of the totals, and the overlay's end once
// the last piece has gone. Each shower says how its pieces fall.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class ReceivedShowerScript : public engine::Behaviour {
 public:
  // What the pieces fly to; the world origin when none.
  engine::Ref<engine::GameObject> Target;
  // The overlay's root, which goes at the end.
  engine::Ref<engine::GameObject> ReceivedItem;
  bool started = false;
  bool stopped = false;

  // What tells one shower from the other; times in seconds.
  struct Timing {
    const char* pieceName;
    const char* parentName;
    const char* gainedPath;
    // Between two pieces; 0 is one frame.
    double pieceGap;
    double labelWait;
    double refreshWait;
    // From the last piece's going until the end is set; 0 is at once.
    double endWait;
    // Then until the overlay goes.
    double endDelay;
    // The first piece of a shower plays the falling sound.
    bool& (*firstSoundPlayed)();
  };

  void OnEnable() override;
  void Update() override;

 protected:
  explicit ReceivedShowerScript(const Timing& timing) : timing_(timing) {}

  // The shower's inactive template, the parent of the clones, the amount
  // and the number of pieces.
  virtual engine::Ref<engine::GameObject>& PieceTemplate() = 0;
  virtual engine::Ref<engine::GameObject>& PieceParent() = 0;
  virtual int64_t Amount() const = 0;
  virtual int Pieces() const = 0;
  // Gives a new piece what makes it fall.
  virtual void Dress(engine::GameObject* piece) = 0;

  // The inactive shower with its pieces' parent and their template, under
  // parent; root is the overlay it ends.
  template <class Shower>
  static Shower* BuildShower(engine::Transform* parent, engine::GameObject* root) {
    auto* shower = MakeHidden(Shower::kObjectName, parent)->template AddComponent<Shower>();
    shower->AddPieces(root);
    return shower;
  }

 private:
  static engine::GameObject* MakeHidden(const char* name, engine::Transform* parent);
  // The template has the piece's picture.
  void AddPieces(engine::GameObject* root);
  engine::Routine Fall();
  engine::Routine End();
  void Finish();

  Timing timing_;
};

}  // namespace game
