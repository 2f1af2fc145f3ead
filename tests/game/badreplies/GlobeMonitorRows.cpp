// The globe monitor's row: a spoiled first reply is told in the log with
// no popup (nobody is there to close one) and asked for again until the
// display fills; a spoiled refresh leaves the display as it was.
#include <gtest/gtest.h>

#include "BadReplies.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/net/SimplePopupHandler.h"
#include "game/travel/GlobeLocationScript.h"
#include "game/travel/GlobeMonitor.h"
#include "game/travel/GlobeScript.h"

using namespace game;

namespace {

constexpr int64_t kRome = 6;

GlobeScript* Globe() { return engine::FindObjectOfType<GlobeScript>(); }
GlobeMonitor* Monitor() { return engine::FindObjectOfType<GlobeMonitor>(); }

BAD_REPLY_DRIVER(GlobeMonitor::kScript) {
  ASSERT_TRUE(test.RegisterInStartCity());
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  GlobeScript::MONITOR.Set(true);
  test.Spoil(GlobeMonitor::kScript, kind, kind.transport ? 2 : 1);
  engine::SceneManager::LoadScene(GlobeScript::kSceneName);
  test.RunFor(GlobeMonitor::kFirstAskSeconds + 1);
  test.Settle();
  EXPECT_TRUE(test.LoggedAbout(GlobeMonitor::kScript));
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr) << "no popup on the display";
  ASSERT_NE(Globe(), nullptr);
  EXPECT_FALSE(Globe()->Loaded);

  ASSERT_TRUE(test.RunUntil([] { return Globe()->Loaded; }, GlobeMonitor::kRefreshSeconds + 5))
      << "asked again";
  EXPECT_NE(Globe()->FindAnchor(kRome)->Pinpoint, nullptr);
  const std::string shown = Monitor()->PlayersNowText->text;

  // A spoiled refresh: the counts stay as they were.
  test.Spoil(GlobeMonitor::kScript, kind, kind.transport ? 2 : 1);
  const int before = test.TimesPosted(GlobeMonitor::kScript);
  ASSERT_TRUE(test.RunUntil([&] { return test.TimesPosted(GlobeMonitor::kScript) > before; },
                            GlobeMonitor::kRefreshSeconds + 5));
  test.Settle();
  test.Heal();
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  EXPECT_EQ(Monitor()->PlayersNowText->text, shown);
  EXPECT_NE(Globe()->FindAnchor(kRome)->Pinpoint, nullptr);
  test.ExpectTotalsAsTheServers();
}

}  // namespace
