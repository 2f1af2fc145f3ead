#pragma once
// A fresh world on a virtual clock with the loopback backend in-process on a
// free port, and no game: for engine code that talks to a server. A test can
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

class BackendWorldTest : public WorldTest {
 protected:
  BackendWorldTest();
  ~BackendWorldTest() override;
  // Starts the backend, then makes the world.
  void SetUp() override;
  // The options the backend starts with; the fixture's calls are recorded
  // whatever they say.
  virtual backend::ServerOptions ServerOptions() const;

  backend::Server& server() { return *server_; }
  // The key the backend checks identity tokens with.
  const std::string& IdentityTokenKey() const { return identityTokenKey_; }
  std::string ApiUrl() const;
  std::string BaseUrl() const;
  // The scripts posted so far, in arrival order.
  std::vector<std::string> ScriptsPosted() const;
  // The recorded calls of one script ("get_city_data.php"), in arrival order.
  std::vector<backend::ScriptCall> Calls(const std::string& script) const;
  // Whether the script has been posted; how many times.
  bool Posted(const std::string& script) const;
  int TimesPosted(const std::string& script) const;
  // From now on the script answers with this body as JSON.
  void Answer(const std::string& script, const std::string& body);
  // The backend's clock reads the world's, so a test's game moment is the
  // server's too (waits, day and night).
  void KeepBackendOnWorldClock();
  // Puts New York behind 20 stars in this test's backend, for a test of a
  // locked city (the seed opens it to everyone).
  void LockNewYork();

 private:
  std::unique_ptr<backend::Server> server_;
  std::string identityTokenKey_;
};

}  // namespace testing_support
