// The diploma's two list popups: the progress over all cities in two
// columns with its counters, and the city's toplist with each player's
// diploma; when they scroll, and the replies that close them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/common/Player.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/WwwManager.h"
#include "game/quiz/diploma/CityDiplomaProgress.h"
#include "game/quiz/diploma/CityDiplomaToplist.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr const char* kProgress = CityDiplomaProgress::kScript;
constexpr const char* kToplist = CityDiplomaToplist::kScript;

// Makes n ranked rows with falling streaks: for n = 2 they are "1." P0 with 20 and "2." P1 with
// 19. For n = 0 the result is "[]", which is still a list and so differs from a reply without one.
std::string ToplistRows(int n) {
  std::ostringstream rows;
  rows << "[";
  for (int i = 0; i < n; ++i)
    rows << (i ? "," : "") << R"({"position":")" << i + 1 << R"(.","username":"P)" << i
         << R"(","facebook_id":"","max_streak":)" << 20 - i << R"(,"diploma":1,"is_me":0})";
  return rows.str() + "]";
}

// Opens either popup by its template name on a prepared reply. Open and Find are templates because
// both popups follow the same path: request, reply, then built or closed.
class CityDiplomaListsTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    // The toplist sends this id as the field "l" and keeps it as its LocationId.
    Player::Data().currentCityId = 42;
  }
  template <class T>
  static T* Find(const char* name) {
    // Null means that no object has the name or that it lacks the component, so callers can't tell
    // the two apart.
    GameObject* go = GameObject::Find(name);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // Opens a list popup on a reply; the popup once built, or null when it
  // closed itself.
  template <class T>
  T* Open(const char* name, const char* script, const std::string& reply) {
    RunFor(0.5);
    // The reply is in place before the popup is shown, since opening it is what sends the request.
    Answer(script, reply);
    PopupsManager::Instance()->ShowPopup(name, true, false, false, false, true);
    // The wait ends on a built popup and also on a missing one, so a popup that closes itself does
    // not use up the full limit of 10.
    RunUntil([name] { return !Find<T>(name) || Find<T>(name)->Built(); }, 10);
    Frames(2);
    return Find<T>(name);
  }
  // The frames after Destroy give the removal time to happen before another popup of the same name
  // is looked up.
  void Close(GameObject* go) {
    engine::Destroy(go);
    Frames(2);
  }
};

// Bronze counts Lisbon, Porto, Braga and Sintra, silver Lisbon and Braga, gold Lisbon and Coimbra,
// which gives 4/7, 2/7 and 2/7.
TEST_F(CityDiplomaListsTest, SevenCitiesFillFourRowsInTwoColumnsAndCountTheDiplomas) {
  // A flag counts as the number 1 or the text "1". Evora's true, Porto's 0 and the flags that are
  // left out do not count.
  const std::string cities =
      R"({"success":true,"data":[)"
      R"({"name":"Lisbon","completed_1":1,"completed_2":"1","completed_3":1},)"
      R"({"name":"Porto","completed_1":"1","completed_2":0},)"
      R"({"name":"Faro"},)"
      R"({"name":"Braga","completed_1":1,"completed_2":1},)"
      R"({"name":"Evora","completed_1":true},)"
      R"({"name":"Coimbra","completed_3":"1"},)"
      R"({"name":"Sintra","completed_1":1}]})";
  auto* progress = Open<CityDiplomaProgress>(CityDiplomaProgress::kTemplateName, kProgress, cities);
  ASSERT_NE(progress, nullptr);
  ASSERT_EQ(progress->Rows().size(), 7u);
  const engine::Vector3 origin = progress->CityTemplate->transform()->localPosition();
  for (size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const engine::Vector3 at = progress->Rows()[i]->transform()->localPosition();
    // Even places stand in the template's column and odd ones mirrored across x = 0, so the
    // template has to sit off the centre for two columns to appear.
    EXPECT_FLOAT_EQ(at.x, i % 2 == 0 ? origin.x : -origin.x);
    const size_t pair = i / 2;
    EXPECT_FLOAT_EQ(at.y, origin.y - CityDiplomaProgress::kRowStep * static_cast<float>(pair));
    EXPECT_TRUE(progress->Rows()[i]->gameObject()->activeSelf());
  }
  EXPECT_EQ(progress->BronzeAmountText->text, "4/7");
  EXPECT_EQ(progress->SilverAmountText->text, "2/7");
  EXPECT_EQ(progress->GoldenAmountText->text, "2/7");

  struct Marks {
    bool bronze, silver, gold, tick;
  };
  // Marks are independent of each other, so Coimbra shows gold without bronze or silver. The tick
  // needs all three, which Lisbon alone has.
  const Marks expected[] = {{true, true, true, true},     {true, false, false, false},
                            {false, false, false, false}, {true, true, false, false},
                            {false, false, false, false}, {false, false, true, false},
                            {true, false, false, false}};
  for (size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const CityDiplomaProgressItem& row = *progress->Rows()[i];
    EXPECT_EQ(row.Diplomas[0]->activeSelf(), expected[i].bronze);
    EXPECT_EQ(row.Diplomas[1]->activeSelf(), expected[i].silver);
    EXPECT_EQ(row.Diplomas[2]->activeSelf(), expected[i].gold);
    EXPECT_EQ(row.CompletedTick->activeSelf(), expected[i].tick);
  }
  // The rows keep the order of the reply, so the sixth city is found at place 5.
  EXPECT_EQ(progress->Rows()[5]->Name->text, "Coimbra");

  // The list scrolls down to below the last row.
  ListScrollScript* scroll = progress->ScrollScript.get();
  EXPECT_TRUE(scroll->enabled());
  engine::Transform* list = progress->CityTemplate->transform()->parent();
  const float lastY = origin.y - CityDiplomaProgress::kRowStep * 3;
  const float half = list->gameObject()->GetComponent<engine::BoxCollider2D>()->size.y / 2;
  // The rows run downwards, so the world height is negated to give a distance; half the list's
  // height is then taken off. With the last line at -10 and a half height of 4 the limit would be
  // 6.
  EXPECT_NEAR(scroll->MaxScroll, -list->TransformPoint({0, lastY, 0}).y - half, 1e-3f);
}

// The reply mixes text and numbers for position and streak, and leaves out facebook_id and is_me
// in places, so each row must cope with either form and with a gap.
TEST_F(CityDiplomaListsTest, ToplistRowsShowPositionNameStreakAndDiploma) {
  const std::string rows =
      R"({"success":true,"data":[)"
      R"({"position":"1.","username":"Ana","facebook_id":"1234","max_streak":"31","diploma":3,"is_me":0},)"
      R"({"position":2,"username":"<b>Rui</b>","facebook_id":"","max_streak":12,"diploma":0,"is_me":1},)"
      R"({"position":"3.","username":"Eva","max_streak":9,"diploma":7,"is_me":"0"},)"
      R"({"position":"4.","username":"Teo","max_streak":2,"diploma":-1},)"
      R"({"position":"5.","username":"Ivo","max_streak":1,"diploma":2}]})";
  auto* toplist = Open<CityDiplomaToplist>(CityDiplomaToplist::kTemplateName, kToplist, rows);
  ASSERT_NE(toplist, nullptr);
  ASSERT_EQ(TimesPosted(kToplist), 1);
  EXPECT_EQ(Calls(kToplist)[0].Field("l"), "42");
  EXPECT_EQ(toplist->LocationId, 42);
  ASSERT_EQ(toplist->Rows().size(), 5u);

  const struct {
    const char* position;
    const char* name;
    const char* streak;
    // Levels 0 and -1 have no sprite of their own: they show the bronze diploma faded to
    // kNoDiplomaAlpha. The level 7 is held to gold.
    const char* sprite;
    float alpha;
    bool me;
  } expected[] = {
      {"1.", "Ana", "31", "DiplomaGold", 1, false},
      {"2", "<b>Rui</b>", "12", "DiplomaBronze", CityDiplomaToplistItem::kNoDiplomaAlpha, true},
      // A level above the three shows the highest diploma.
      {"3.", "Eva", "9", "DiplomaGold", 1, false},
      {"4.", "Teo", "2", "DiplomaBronze", CityDiplomaToplistItem::kNoDiplomaAlpha, false},
      {"5.", "Ivo", "1", "DiplomaSilver", 1, false},
  };
  const engine::Vector3 origin = toplist->ToplistTemplate->transform()->localPosition();
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const CityDiplomaToplistItem& row = *toplist->Rows()[i];
    EXPECT_EQ(row.Position->text, expected[i].position);
    EXPECT_EQ(row.Name->text, expected[i].name);
    // The parsed text has to equal the raw name, so tags typed into a player's name are displayed
    // as they are and do not style the row.
    EXPECT_EQ(row.Name->ParsedText(), expected[i].name);
    EXPECT_EQ(row.Streak->text, expected[i].streak);
    ASSERT_TRUE(row.Diploma->sprite);
    EXPECT_EQ(row.Diploma->sprite->name, expected[i].sprite);
    EXPECT_FLOAT_EQ(row.Diploma->color().a, expected[i].alpha);
    // The tint marks the player's own row. Rui alone has is_me set to 1; the text "0" and a
    // missing field leave the row's colour alone.
    const bool tinted = row.GetComponent<engine::SpriteRenderer>()->color() == row.MeColor;
    EXPECT_EQ(tinted, expected[i].me);
    EXPECT_NEAR(row.transform()->localPosition().y,
                origin.y - CityDiplomaToplist::kRowStep * static_cast<float>(i), 1e-4f);
  }
  // Only a player with a social id has a picture to load.
  EXPECT_NE(toplist->Rows()[0]->Image->ImageUrl.find("1234"), std::string::npos);
  EXPECT_TRUE(toplist->Rows()[1]->Image->ImageUrl.empty());
}

// Five rows fit without scrolling and the sixth turns it on. The case with 0 rows also checks that
// an empty list keeps the popup open.
TEST_F(CityDiplomaListsTest, AToplistScrollsOnlyWithMoreThanFiveRows) {
  const struct {
    int rows;
    bool scrolls;
  } cases[] = {{5, false}, {6, true}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    auto* toplist =
        Open<CityDiplomaToplist>(CityDiplomaToplist::kTemplateName, kToplist,
                                 R"({"success":true,"data":)" + ToplistRows(c.rows) + "}");
    ASSERT_NE(toplist, nullptr);
    EXPECT_EQ(toplist->Rows().size(), static_cast<size_t>(c.rows));
    EXPECT_EQ(toplist->ScrollScript->enabled(), c.scrolls);
    Close(toplist->gameObject());
  }
}

// The replies fail in different ways: a refusal that still holds a list, data that is an object,
// no data at all, and text that does not parse. In each case both popups must be gone when Open
// returns.
TEST_F(CityDiplomaListsTest, AReplyWithoutAListClosesEitherPopup) {
  const char* replies[] = {R"({"success":false,"data":[]})", R"({"success":true,"data":{}})",
                           R"({"success":true})", "not json"};
  for (const char* reply : replies) {
    SCOPED_TRACE(reply);
    EXPECT_EQ(Open<CityDiplomaProgress>(CityDiplomaProgress::kTemplateName, kProgress, reply),
              nullptr);
    EXPECT_EQ(Open<CityDiplomaToplist>(CityDiplomaToplist::kTemplateName, kToplist, reply),
              nullptr);
  }
  // Read after the loop, so these lines show that each popup has logged its warning at least once
  // over the four replies.
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, CityDiplomaProgress::kNoListLog));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, CityDiplomaToplist::kNoListLog));
}

}  // namespace
