// The early-access row: a spoiled reply closes the popup and is told; the
// next one counts down to the server's opening time.
#include <gtest/gtest.h>

#include <optional>

#include "BadReplies.h"
#include "engine/GameObject.h"
#include "game/city/EarlyAccessPopup.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr double kLimit = 30;

EarlyAccessPopup* Shown() {
  GameObject* go = GameObject::Find(EarlyAccessPopup::kPopupName);
  return go ? go->GetComponent<EarlyAccessPopup>() : nullptr;
}

}  // namespace

BAD_REPLY_DRIVER(EarlyAccessPopup::kInfoScript) {
  const char* script = EarlyAccessPopup::kInfoScript;
  ASSERT_TRUE(test.RegisterInStartCity());
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 5, 20));

  test.Spoil(script, kind, std::nullopt);
  EarlyAccessPopup::Show("7", "0");
  ASSERT_TRUE(test.RunUntil([&] { return test.TimesPosted(script) > 0; }, kLimit));
  test.Settle();
  test.RunFor(1);
  test.Heal();
  EXPECT_EQ(Shown(), nullptr) << "the popup closes";
  test.ExpectToldAndClosed(script);
  test.RunFor(1);

  // The way on: Athens counts down to its opening.
  EarlyAccessPopup::Show("7", "0");
  ASSERT_TRUE(test.RunUntil([] { return Shown() && Shown()->setUp; }, kLimit));
  EXPECT_TRUE(Shown()->TimerObject->activeSelf());
  test.ExpectTotalsAsTheServers();
}
