#pragma once
// The personal-data popup of the passport: asks the maker's service for a
// copy of his data or for the removal of his account. Only a request the
// service took is told as received; a removal wipes the device and starts
// it over as a new one only then, so a refused one leaves him his way back.
// Its texts are fixed English, as the service's own.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "game/services/Kelm.h"

namespace game {

class Passport;

class PassportGDPRPopup : public engine::Behaviour {
 public:
  static constexpr const char* kSupportAddress = "support@trekvale.com";
  static constexpr double kSecondConfirmDelay = 0.5;
  static constexpr const char* kFailedTitle = "Something went wrong";
  static constexpr const char* kFailedText = "Your request could not be sent. Please try again.";
  static constexpr const char* kCopyReceivedTitle = "Request received";
  static constexpr const char* kRemovalReceivedTitle = "Thanks for playing!";
  static constexpr const char* kQueuedText =
      "Your request has been queued and will be processed within 30 days.";
  static constexpr const char* kSplashScene = "SplashScene";
  static constexpr const char* kRefusedLog = "The data request was not taken: ";

  engine::Ref<Passport> PassportPopup;

  void RequestDataCopy();
  void RequestDataRemoval();
  // What both requests send about him.
  KelmEventParameters Details() const;
  void Close();

 private:
  void SecondRemovalConfirmation();
  void RemoveAccount();
  static void Failed(const char* script);
  static void WipeAndRestart();
};

// The popup laid out under the book, hidden until the profile page opens it.
PassportGDPRPopup* BuildPassportGDPRPopup(engine::GameObject* popup, Passport* book);

}  // namespace game
