/*
 * Routes the picture's animation event to the shared audio handler; with no handler present the
 * event stays silent.
 */
#include "game/passport/PassportGlowImage.h"

#include "game/ui/AudioHandler.h"

namespace game {

void PassportGlowImage::Awake() { Handle(kSoundEvent, &PassportGlowImage::PlayNotifSound); }

void PassportGlowImage::PlayNotifSound() {
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayPassportNotificationSound(1, 0);
}

}  // namespace game
