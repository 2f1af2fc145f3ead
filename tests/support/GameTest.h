#pragma once
// The game's test ground: a fresh world on a virtual clock, temporary
// folders, and the loopback backend in-process on a free port. A test can
// replace any script's reply or inject a fault for itself; tests that use
// more of the server than the helpers here include backend/Server.h.
#include <memory>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "backend/ScriptCall.h"

namespace backend {
class Server;
struct ServerOptions;
}  // namespace backend

namespace testing_support {

class GameTest : public WorldTest {
 protected:
  GameTest();
  ~GameTest() override;
  // Starts the backend, then makes the world.
  void SetUp() override;
  void SetUpWorld() override;
  // The options the backend starts with; the fixture's calls are recorded
  // whatever they say.
  virtual backend::ServerOptions ServerOptions() const;

  backend::Server& server() { return *server_; }
  std::string ApiUrl() const;
  std::string BaseUrl() const;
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
  // The scripts posted so far, in arrival order.
  std::vector<std::string> ScriptsPosted() const;
  // The recorded calls of one script ("get_city_data.php"), in arrival order.
  std::vector<backend::ScriptCall> Calls(const std::string& script) const;
  // Whether the script has been posted; how many times.
  bool Posted(const std::string& script) const;
  int TimesPosted(const std::string& script) const;
  // From now on the script answers with this body as JSON.
  void Answer(const std::string& script, const std::string& body);
  // Presses and releases the pointer over the named object's position as the
  // main camera sees it; false when the object or the camera is missing.
  bool Tap(const std::string& objectName);

 private:
  std::unique_ptr<backend::Server> server_;
};

}  // namespace testing_support
