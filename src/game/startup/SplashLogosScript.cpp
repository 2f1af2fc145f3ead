/*
 * PlayLogo waits 0.2 s, starts the logo's 0.5 s fade and sets Done at about 0.7 s; Hiding polls
 * Done every frame, so Hide may be called before or after that.
 */
#include "game/startup/SplashLogosScript.h"

#include "engine/GameObject.h"
#include "game/common/AlphaScript.h"
#include "game/common/Yielders.h"

namespace game {

void SplashLogosScript::Start() { StartCoroutine(PlayLogo()); }

engine::Routine SplashLogosScript::PlayLogo() {
  co_await Yielders::Get(kLogoDelay);
  if (Orvex) Orvex->Animate(1, 0, kLogoFade);
  co_await Yielders::Get(kAfterLogo);
  Done = true;
}

void SplashLogosScript::Hide() {
  if (hiding) return;
  hiding = true;
  // A splash that is not showing has nothing to fade.
  if (!gameObject()->activeInHierarchy()) return;
  StartCoroutine(Hiding());
}

engine::Routine SplashLogosScript::Hiding() {
  while (!Done) co_await engine::NextFrame{};
  if (Background) Background->Animate(Background->alpha, 0, kBackgroundFade);
  // Outlasts the 1 s fade by 0.1 s, so the background is clear before the splash is switched off.
  co_await Yielders::Get(kAfterBackground);
  gameObject()->SetActive(false);
}

}  // namespace game
