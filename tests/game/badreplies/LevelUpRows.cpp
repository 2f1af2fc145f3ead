// The level popup's row: its level's texts cannot be read. Told, the body
// stays hidden, nothing is paid, and its close button closes it.
#include <gtest/gtest.h>

#include "BadReplies.h"
#include "engine/GameObject.h"
#include "game/common/ParameterPassing.h"
#include "game/passport/LevelUpPopup.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;

namespace {

BAD_REPLY_DRIVER(LevelUpPopup::kLevelUpScript) {
  const char* script = LevelUpPopup::kLevelUpScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 40));
  test.RunFor(0.5);
  test.Spoil(script, kind, std::nullopt);
  ParameterPassing::PutParameter(LevelUpPopup::kLevelParameter, "2");
  PopupsManager::Instance()->ShowPopup(LevelUpPopup::kPopupName);
  engine::Ref<GameObject> root;
  ASSERT_TRUE(test.RunUntil(
      [&] {
        root = GameObject::Find(LevelUpPopup::kPopupName);
        return static_cast<bool>(root);
      },
      10));
  // It asks a tenth of a second after it opens.
  ASSERT_TRUE(test.RunUntil([&] { return test.TimesPosted(script) > 0; }, 5));
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  ASSERT_TRUE(root);
  EXPECT_FALSE(root->GetComponent<LevelUpPopup>()->Content->activeSelf());
  test.ExpectTotalsAsTheServers();
  test.RunUntil([] { return !PopupsManager::Instance()->blockClicks; }, 5);
  root->transform()->Find("CloseButton")->gameObject()->GetComponent<OnClickEvent>()->Clicked();
  EXPECT_TRUE(test.RunUntil([&] { return !root; }, 5)) << "the level popup cannot be closed";
}

}  // namespace
