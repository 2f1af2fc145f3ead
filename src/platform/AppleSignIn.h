#pragma once
// Sign-in with Apple. Where the device has no such service, every login
// answers "not connected".
#include <functional>
#include <string>

namespace platform {

struct AppleLoginResult {
  bool connected = false;
  std::string userId;
  std::string email;
  std::string name;
  std::string identityToken;
  std::string error;
};

class AppleSignIn {
 public:
  virtual ~AppleSignIn() = default;

  static AppleSignIn& Current();

  virtual bool IsSupported() const = 0;
  virtual void LogIn(std::function<void(const AppleLoginResult&)> callback) = 0;
};

}  // namespace platform
