/*
 * A click sets the global time scale, with a stored flag choosing the speed, and then destroys the
 * button; the scale is global, so it outlives the button.
 */
#include "game/jobs/PostJobFastForward.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/common/Messages.h"

namespace game {

void PostJobFastForward::Awake() { Handle(messages::kClicked, &PostJobFastForward::Clicked); }

void PostJobFastForward::Clicked() {
  if (engine::PlayerPrefs::GetInt(kUsedPref, 0) != 0) {
    engine::Time::set_timeScale(kSpeed);
  } else {
    engine::Time::set_timeScale(kFirstSpeed);
    engine::PlayerPrefs::SetInt(kUsedPref, 1);
  }
  engine::Destroy(gameObject());
}

}  // namespace game
