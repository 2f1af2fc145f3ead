/*
 * Carries a stream through a chain of pieces with two chases of tweens. The head goes Pour,
 * Poured, then Pour on the next piece, handing on sprite, speed and length; the tail goes Empty,
 * empty, Emptied, then Empty on the next piece. Once the last piece has drained, it resets the
 * chain and asks the controller for a new stream. While pourToGlass is on, Update turns the End
 * piece's flow into glass filling or puddles. The poured and emptied flags keep the tail behind
 * the head and start it once per stream.
 */
#include "game/minigames/action/milkshake/MilkshakePiece.h"

#include <cmath>
#include <limits>
#include <set>

#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/minigames/action/milkshake/MilkshakeContainer.h"
#include "game/minigames/action/milkshake/MilkshakeController.h"
#include "game/minigames/action/milkshake/MilkshakeGlass.h"

namespace game {
namespace {

using engine::Vector3;

// The object of `from` nearest to `to`; the earlier one on a tie.
engine::GameObject* Nearest(const std::vector<engine::Ref<engine::GameObject>>& from, Vector3 to) {
  engine::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const auto& o : from) {
    if (!o) continue;
    const float d = glm::distance(o->transform()->position(), to);
    if (d < bestDistance) {
      bestDistance = d;
      best = o.get();
    }
  }
  return best;
}

}  // namespace

void MilkshakePiece::Awake() {
  if (engine::Transform* liquid = transform()->Find(kLiquidName))
    liquidObject = liquid->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
  if (liquidObject) liquidObject->transform()->set_localScale(kNoLiquid);
  if (!glass) glass = engine::FindObjectOfType<MilkshakeGlass>();
  if (!controller) controller = engine::FindObjectOfType<MilkshakeController>();
  if (engine::Transform* chain = transform()->parent(); chain && chain->childCount() > 0)
    startPiece = chain->GetChild(0)->gameObject()->GetComponent<MilkshakePiece>();
  distanceToPass = 3;
  // A link set in the scene wins; otherwise the next sibling is taken. End and Glass pieces get no
  // automatic link, so an End without one pours to the floor.
  if (type != Type::End && type != Type::Glass && !nextPiece) {
    engine::Transform* chain = transform()->parent();
    const int next = transform()->GetSiblingIndex() + 1;
    if (chain && next < chain->childCount())
      nextPiece = chain->GetChild(next)->gameObject()->GetComponent<MilkshakePiece>();
  }
  if (automaticGlass && nextPiece) BridgeTubeToNext();
  if (type == Type::Start) TakeContainerLiquid();
}

void MilkshakePiece::BridgeTubeToNext() {
  engine::GameObject* a = Nearest(glassObjects, nextPiece->transform()->position());
  engine::GameObject* b = Nearest(nextPiece->glassObjects, transform()->position());
  if (!a || !b) return;
  const float gap = glm::distance(a->transform()->position(), b->transform()->position());
  // Stretches this piece's tube to span the gap: 4.2 units over a tube length of 2.1 gives a scale
  // of 2.
  a->transform()->set_localScale({gap / kTubeLength, 1, 1});
}

void MilkshakePiece::TakeContainerLiquid() {
  const float x = transform()->position().x;
  MilkshakeContainer* chosen = nullptr;
  for (MilkshakeContainer* c : engine::FindObjectsOfType<MilkshakeContainer>()) {
    const float cx = c->transform()->position().x;
    // A start piece at x = -2.2 takes a container left of 0. One at exactly -2 or 2 matches none
    // and keeps its own sprite and speed.
    const bool matches = (x < -kThirdBound && cx < 0) ||
                         (x > -kThirdBound && x < kThirdBound && cx == 0) ||
                         (x > kThirdBound && cx > 0);
    if (matches) chosen = c;
  }
  if (chosen) {
    if (liquidObject && chosen->chosenSprite) liquidObject->sprite = chosen->chosenSprite;
    speed = chosen->speed;
  }
  SampleColor();
}

void MilkshakePiece::SampleColor() {
  if (!liquidObject || !liquidObject->sprite || !liquidObject->sprite->texture) return;
  // The sprite covers its whole texture, so its rectangle starts at 0.
  const engine::Texture2D& texture = *liquidObject->sprite->texture;
  // For a texture 64 pixels high this reads row 32. The early return above leaves the former
  // colour in place.
  color = texture.GetPixel(kColourColumn, static_cast<int>(static_cast<float>(texture.height) / 2));
}

float MilkshakePiece::TweenSeconds(float length) const {
  // A piece that cannot pour moves its liquid at once rather than never.
  return speed > 0 ? std::abs(length) / speed : 0;
}

void MilkshakePiece::StartPouring(float dist, float delay) {
  distance = dist;
  Pour(delay);
}

void MilkshakePiece::Pour(float /*delay*/) {
  if (type == Type::Glass || !liquidObject) return;
  engine::Transform* liquid = liquidObject->transform();
  const Vector3 at = liquid->position();
  if (nextPiece) {
    const Vector3 to = nextPiece->transform()->position();
    scaleTo = glm::distance(transform()->position(), to);
    // Turns the liquid's y axis toward the next piece, as the liquid grows along y. A next piece
    // straight below gives 90 + 90 = 180 degrees, one straight to the right 180 + 90 = 270.
    if (engine::Transform* pivot = liquid->parent())
      pivot->set_eulerAngles({0, 0, std::atan2(at.y - to.y, at.x - to.x) * kDegreesPerRadian + 90});
  } else {
    scaleTo = std::abs(at.y - kFloorY);
  }
  // The piece before has already stored its running length here, so the sum is the stream's length
  // up to this piece's far end.
  distance += std::abs(scaleTo);
  const Vector3 scale = liquid->localScale();
  engine::Ref<MilkshakePiece> self(this);
  // The time follows from the length still to grow: 3 units at speed 2 take 1.5 seconds.
  engine::Tweens::Scale(liquid, {scale.x, scaleTo, scale.z}, TweenSeconds(scaleTo - scale.y))
      .OnComplete([self] {
        if (self) self->Poured();
      });
}

void MilkshakePiece::Poured() {
  poured = true;
  if (nextPiece) {
    // Sprite, speed and distance must be handed over before Pour, which times its tween by the
    // speed and adds to the distance. The sprite also lets the End piece sample the right colour.
    if (nextPiece->liquidObject && liquidObject)
      nextPiece->liquidObject->sprite = liquidObject->sprite;
    nextPiece->speed = speed;
    SampleColor();
    nextPiece->distance = distance;
    nextPiece->Pour();
  }
  if (type == Type::End) {
    SampleColor();
    pourToGlass = true;
  }
  // With pieces 2 units long the lengths run 2, 4, 6, so the tail sets off when the second piece
  // is full. Later pieces call this again, and the emptied flag turns those calls away.
  if (distance > distanceToPass && startPiece) startPiece->Empty();
}

void MilkshakePiece::Empty() {
  if (emptied) return;
  emptied = true;
  StartCoroutine(empty());
}

engine::Routine MilkshakePiece::empty() {
  // The tail never passes the head.
  while (!poured) co_await engine::NextFrame{};
  if (!liquidObject) co_return;
  engine::Transform* liquid = liquidObject->transform();
  const Vector3 from = liquid->position();
  if (nextPiece) {
    const Vector3 to = nextPiece->transform()->position();
    // The liquid's origin moves to the far end while the negated scale makes it reach back to the
    // start, so it covers the same stretch. From y 3 down to 1, it now sits at 1 and shrinks
    // toward 1.
    liquid->set_position({to.x, to.y, from.z});
  } else {
    liquid->set_position({from.x, from.y - scaleTo, from.z});
  }
  // Flipped at the far end, the liquid shrinks toward it.
  Vector3 scale = liquid->localScale();
  scale.y = -scale.y;
  liquid->set_localScale(scale);
  engine::Ref<MilkshakePiece> self(this);
  engine::Tweens::Scale(liquid, {scale.x, 0, scale.z}, TweenSeconds(scale.y))
      .OnComplete([self, from] {
        if (self) self->Emptied(from);
      });
}

// Puts the liquid back at the near end with no length, ready to grow again, and passes the tail
// on. The emptied flag stays set until the last piece resets the whole chain.
void MilkshakePiece::Emptied(Vector3 from) {
  if (liquidObject) {
    engine::Transform* liquid = liquidObject->transform();
    liquid->set_position(from);
    Vector3 scale = liquid->localScale();
    scale.y = 0;
    liquid->set_localScale(scale);
  }
  poured = false;
  if (nextPiece) {
    nextPiece->Empty();
    return;
  }
  pourToGlass = false;
  // The reset comes before the request for a new stream, which may pick this same chain and needs
  // its emptied flags cleared.
  Reset();
  if (controller) controller->StartPouring();
}

void MilkshakePiece::Reset() {
  // A chain linked back on itself in the scene is walked once.
  std::set<const MilkshakePiece*> seen;
  for (MilkshakePiece* p = startPiece ? startPiece.get() : this; p && seen.insert(p).second;
       p = p->nextPiece.get()) {
    p->distance = 0;
    p->emptied = false;
  }
}

void MilkshakePiece::Clear() {
  // Ends a tail that is still waiting for its head. The flags are cleared ahead of the liquid
  // test, so a piece without liquid becomes idle too.
  StopAllCoroutines();
  poured = false;
  pourToGlass = false;
  emptied = false;
  distance = 0;
  if (!liquidObject) return;
  // The tween has to go first, or it would keep writing the scale that is zeroed below. The
  // position is reset because a draining piece has its liquid at the far end.
  engine::Tweens::Kill(liquidObject->gameObject());
  engine::Transform* liquid = liquidObject->transform();
  liquid->set_localPosition({0, 0, 0});
  Vector3 scale = liquid->localScale();
  scale.y = 0;
  liquid->set_localScale(scale);
}

void MilkshakePiece::Update() {
  if (!pourToGlass || !glass) return;
  const Vector3 at = glass->transform()->position();
  // Taking height and depth from the glass leaves just the sideways gap to compare. For an outlet
  // at x 0.3, a glass at 0.6 catches the stream and one at 0.8 lets it spill.
  const Vector3 landing{transform()->position().x, at.y, at.z};
  if (glm::distance(landing, at) < kCatchRadius)
    glass->Fill(landing, color,
                distance / kFillLength * static_cast<float>(engine::Time::deltaTime()));
  else if (controller)
    controller->AddPile(landing, color);
}

}  // namespace game
