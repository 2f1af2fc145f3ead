#pragma once
// One pipe piece of a milkshake layout. A chain is an object whose children
// are pieces in flow order, a Start piece first. A stream's head pours piece
// by piece, stretching each piece's liquid toward the next one; once the
// stream is longer than `distanceToPass` its tail follows, shrinking the
// liquid from the start piece on. An End piece pours down: into the glass
// when the glass is under it, else onto the floor.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"

namespace game {

class MilkshakeController;
class MilkshakeGlass;

class MilkshakePiece : public engine::Behaviour {
 public:
  enum class Type { Corner = 0, Cross = 1, End = 2, Glass = 3, Start = 4, T = 5, Straight = 6 };

  static constexpr const char* kLiquidName = "Liquid";
  // An idle piece's liquid: its width, no length.
  static constexpr engine::Vector3 kNoLiquid{0.22f, 0, 1};
  // The floor line an End piece pours down to.
  static constexpr float kFloorY = -3.45f;
  // A tube object at scale 1 is this long.
  static constexpr float kTubeLength = 2.1f;
  static constexpr float kDegreesPerRadian = 57.29578f;
  // The glass takes a stream landing nearer than this to it.
  static constexpr float kCatchRadius = 0.4f;
  // A stream of length d fills d / kFillLength of a glass a second.
  static constexpr float kFillLength = 15;
  // A Start piece left of -kThirdBound takes the container left of 0, one
  // right of kThirdBound the one right of 0, one between the one at 0.
  static constexpr float kThirdBound = 2;
  // The liquid's colour is read this many pixels in from the left of its
  // sprite, halfway up.
  static constexpr int kColourColumn = 30;

  Type type = Type::Straight;
  // Liquid length per second, growing and shrinking.
  float speed = 2;
  float scaleTo = 1;
  engine::Ref<MilkshakeController> controller;
  engine::Ref<MilkshakeGlass> glass;
  engine::Ref<engine::SpriteRenderer> liquidObject;
  engine::Ref<MilkshakePiece> startPiece;
  engine::Ref<MilkshakePiece> nextPiece;
  std::vector<engine::Ref<engine::GameObject>> glassObjects;
  engine::Color color = engine::Color::white();
  bool automaticGlass = true;
  bool poured = false;
  bool pourToGlass = false;
  bool emptied = false;
  // The stream's length up to and including this piece.
  float distance = 0;
  float distanceToPass = 3;

  void Awake() override;
  void Update() override;

  void StartPouring(float dist, float delay = 0);
  // The head reaches this piece. The delay is not used.
  void Pour(float delay = 0);
  // The tail reaches this piece: once per stream.
  void Empty();
  // The stream is over: every piece of the chain is ready for the next.
  void Reset();
  // All liquid gone at once, the piece idle.
  void Clear();
  // `color` from the pixel of the liquid's sprite that stands for it.
  void SampleColor();

 private:
  void Poured();
  engine::Routine empty();
  void Emptied(engine::Vector3 from);
  void BridgeTubeToNext();
  void TakeContainerLiquid();
  float TweenSeconds(float length) const;
};

}  // namespace game
