/*
 * Logs and counts on the frame P goes down, on an object kept across scene loads so that the count
 * carries on.
 */
#include "game/ui/CaptureScreenShot.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"

namespace game {

void CaptureScreenShot::Awake() {
  count_ = 0;
  engine::DontDestroyOnLoad(gameObject());
}

void CaptureScreenShot::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::P)) return;
  engine::Debug::Log(kCapture);
  ++count_;
}

}  // namespace game
