/*
 * Keeps its object alive across scene loads, fixes the capture frame rate and makes the output
 * folder.
 */
#include "game/ui/RecordGame.h"

#include <filesystem>
#include <system_error>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace game {

void RecordGame::Start() {
  engine::DontDestroyOnLoad(gameObject());
  engine::Time::set_captureFramerate(frameRate);
  std::filesystem::path out = engine::World::Current().temporaryCachePath() / folder;
  // The error_code overload does not throw, so a failure costs only a warning.
  std::error_code error;
  std::filesystem::create_directories(out, error);
  if (error)
    engine::Debug::LogWarning("RecordGame: could not make the folder " + folder + ": " +
                              error.message());
}

}  // namespace game
