/*
 * Runs a shower of reward pieces from its switching on to the overlay's removal. One coroutine
 * clones the hidden template piece by piece, then shows the gained label and reloads the totals.
 * Meanwhile the per-frame check waits for the clones to go, which it may do only once the
 * coroutine has set the started flag.
 */
#include "game/economy/ReceivedShowerScript.h"

#include <memory>
#include <string>

#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ReceivedCoinsGainedScript.h"
#include "game/economy/ShowerPieces.h"

namespace game {

using engine::GameObject;

void ReceivedShowerScript::OnEnable() {
  timing_.firstSoundPlayed() = false;
  StartCoroutine(Fall());
}

engine::Routine ReceivedShowerScript::Fall() {
  co_await engine::NextFrame{};
  for (int i = 0; i < Pieces() && PieceTemplate() && PieceParent(); ++i) {
    Dress(MakeShowerPiece(*PieceTemplate(), PieceParent()->transform(),
                          std::string(timing_.pieceName) + "(Clone)"));
    if (timing_.pieceGap > 0)
      co_await engine::WaitForSeconds(timing_.pieceGap);
    else
      co_await engine::NextFrame{};
  }
  // Not earlier: before the first clone the parent also has just one child, and Update would end
  // the shower at once.
  started = true;
  co_await engine::WaitForSeconds(timing_.labelWait);
  ReceivedCoinsGainedScript::Show(timing_.gainedPath, Amount());
  co_await engine::WaitForSeconds(timing_.refreshWait);
  if (CurrencyManager::Instance()) CurrencyManager::Refresh(true);
}

void ReceivedShowerScript::Update() {
  GameObject* pieces = PieceParent().get();
  // The template stays under the parent, so with 5 pieces the count falls from 6 to 1.
  if (!started || stopped || !pieces || pieces->transform()->childCount() != 1) return;
  stopped = true;
  if (timing_.endWait > 0)
    StartCoroutine(End());
  else
    Finish();
}

engine::Routine ReceivedShowerScript::End() {
  co_await engine::WaitForSeconds(timing_.endWait);
  Finish();
}

void ReceivedShowerScript::Finish() {
  // Without an overlay root only the shower's own object goes.
  engine::Destroy(ReceivedItem ? ReceivedItem.get() : gameObject(), timing_.endDelay);
}

GameObject* ReceivedShowerScript::MakeHidden(const char* name, engine::Transform* parent) {
  GameObject* o = GameObject::Create(name, parent);
  // Inactive before the component is added, so that OnEnable waits for the switching on.
  o->SetActive(false);
  return o;
}

void ReceivedShowerScript::AddPieces(GameObject* root) {
  ReceivedItem = root;
  GameObject* pieces = GameObject::Create(timing_.parentName, transform());
  PieceParent() = pieces;
  GameObject* piece = GameObject::Create(timing_.pieceName, pieces->transform());
  piece->SetActive(false);
  piece->transform()->set_localPosition({0, 6, -0.5f});
  auto* sprite = piece->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = std::make_shared<engine::Sprite>(engine::Sprite{timing_.pieceName, nullptr});
  PieceTemplate() = piece;
}

}  // namespace game
