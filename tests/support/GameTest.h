#pragma once
// The game's test ground: the backend world (a fresh world on a virtual
// clock, temporary folders, the loopback backend in-process on a free port)
// with the game's content registered and pointed at that backend.
#include <cstdint>
#include <string>

#include "BackendWorldTest.h"

namespace testing_support {

class GameTest : public BackendWorldTest {
 protected:
  void SetUpWorld() override;
  // Makes this world a real device of the backend: asks it for the user id
  // of the device key and stores the id and its session secret as the
  // client does, then empties the record of calls. Returns the user id;
  // empty when the backend did not answer.
  std::string GiveDevice(const std::string& deviceKey = "test-device");
  // Takes the quick start for the device, as a new player does, into the
  // start city; stores the session the reply brings. Whether it answered.
  bool RegisterInStartCity();
  // A device of a registered player who has just logged in to the start
  // city, registered at `registeredAt`, with `energy`: every place is open
  // and he holds the city's starter jobs. Returns the user id.
  std::string GiveLoggedInPlayer(int64_t registeredAt, int64_t energy);
  // Presses and releases the pointer over the named object's position as the
  // main camera sees it; false when the object or the camera is missing.
  bool Tap(const std::string& objectName);
  // Adds the seeded common bundle's texts to the catalogue, as the game has
  // them once its start-up loaded that bundle; false when they cannot be read.
  static bool LoadSeededTexts();
};

}  // namespace testing_support
