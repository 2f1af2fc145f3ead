#pragma once
// The game's test ground: a fresh world on a virtual clock, temporary
// folders, and the loopback backend in-process on a free port. A test can
// replace any script's reply or inject a fault for itself.
#include <memory>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "backend/Server.h"

namespace testing_support {

class GameTest : public WorldTest {
 protected:
  explicit GameTest(backend::ServerOptions options = {});
  ~GameTest() override;
  void SetUpWorld() override;

  backend::Server& server() { return *server_; }
  std::string ApiUrl() const { return server_->ApiUrl(); }
  std::string BaseUrl() const { return server_->BaseUrl(); }
  // Makes this world a real device of the backend: asks it for the user id
  // of the device key and stores the id and its session secret as the
  // client does, then empties the record of calls. Returns the user id;
  // empty when the backend did not answer.
  std::string GiveDevice(const std::string& deviceKey = "test-device");
  // The scripts posted so far, in arrival order.
  std::vector<std::string> ScriptsPosted() const;
  // Presses and releases the pointer over the named object's position as the
  // main camera sees it; false when the object or the camera is missing.
  bool Tap(const std::string& objectName);

 private:
  std::unique_ptr<backend::Server> server_;
};

}  // namespace testing_support
