// The command line's remote settings: what reads as key=value, and that the
// fetch brings them in over the in-code defaults while a key not
// given keeps its default (the newspaper for the job search).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameTest.h"
#include "RemoteValues.h"
#include "game/common/BoosterTypes.h"
#include "game/economy/CurrencyManager.h"
#include "game/services/FirebaseManager.h"
#include "platform/CloudServicesStandIn.h"

using game::FirebaseManager;

namespace {

struct Parsed {
  const char* text;
  std::optional<trekvale::RemoteValue> value;
};

const Parsed kParsed[] = {
    {"job_search_type=wheel", trekvale::RemoteValue{"job_search_type", "wheel"}},
    // Split at the first "=": a value may hold more, or be empty.
    {"adjust_events={\"a\":\"b=c\"}", trekvale::RemoteValue{"adjust_events", "{\"a\":\"b=c\"}"}},
    {"job_energy=", trekvale::RemoteValue{"job_energy", ""}},
    {"job_search_type", std::nullopt},
    {"=wheel", std::nullopt},
    {"job search=wheel", std::nullopt},
    {"", std::nullopt},
};

TEST(RemoteValueTest, ReadsKeyEqualsValueAndNamesWhatIsWrong) {
  for (const Parsed& c : kParsed) {
    std::string why;
    EXPECT_EQ(trekvale::ParseRemoteValue(c.text, &why), c.value) << c.text;
    EXPECT_EQ(why.empty(), c.value.has_value()) << c.text << ": " << why;
  }
}

class RemoteValuesTest : public testing_support::GameTest {
 protected:
  // The job search and the job energy once the manager has fetched the
  // remote settings and made them current.
  std::pair<std::string, std::string> AfterTheFetch() {
    EXPECT_FALSE(GiveDevice().empty());
    FirebaseManager::Init(false);
    EXPECT_TRUE(RunUntil(
        [] { return platform::CloudServicesStandIn::Current().calls().Count("Activate") > 0; }, 5));
    Frames(2);
    return {
        FirebaseManager::GetRemoteConfigStringValue(FirebaseManager::kJobSearchType).value_or(""),
        FirebaseManager::GetRemoteConfigStringValue(FirebaseManager::kJobEnergy).value_or("")};
  }
};

TEST_F(RemoteValuesTest, NoneGivenTheJobSearchIsTheNewspaper) {
  EXPECT_EQ(AfterTheFetch().first, FirebaseManager::kJobSearchNewspaper);
}

TEST_F(RemoteValuesTest, GivenValuesComeInOverTheDefaultsTheLaterOfAKeyWinning) {
  trekvale::SetRemoteValues({{"job_search_type", "newspaper"}, {"job_energy", "7"}});
  trekvale::SetRemoteValues({{"job_search_type", "wheel"}});
  EXPECT_EQ(AfterTheFetch(), std::make_pair(std::string("wheel"), std::string("7")));
}

// The program opens the quiz boosters and the city diploma on the first
// game day; the other boosters keep their days, and the command line still
// has the last word.
TEST_F(RemoteValuesTest, TheProgramOpensTheQuizBoostersAndTheDiplomaOnDayOne) {
  using game::BoosterTypes;
  trekvale::SetRemoteValues(trekvale::ProgramRemoteValues());
  AfterTheFetch();
  game::CurrencyManager::SetTrekvaleDay(1);
  for (const char* type :
       {BoosterTypes::Booster5050, BoosterTypes::BoosterFreeze, BoosterTypes::BoosterBullseye})
    EXPECT_TRUE(FirebaseManager::IsBoosterEnabled(type)) << type;
  EXPECT_FALSE(FirebaseManager::IsBoosterEnabled(BoosterTypes::BoosterRespin));
  EXPECT_EQ(FirebaseManager::GetBoosterEnabledDay(BoosterTypes::BoosterRespin),
            FirebaseManager::DefaultBoosterUnlocks()["respin_day"].get<int64_t>());
  EXPECT_EQ(FirebaseManager::GetRemoteConfigStringValue(FirebaseManager::kCityDiplomaDay), "1");
}

TEST_F(RemoteValuesTest, TheCommandLineComesInOverTheProgramsValues) {
  trekvale::SetRemoteValues(trekvale::ProgramRemoteValues());
  trekvale::SetRemoteValues({{FirebaseManager::kCityDiplomaDay, "12"}});
  AfterTheFetch();
  EXPECT_EQ(FirebaseManager::GetRemoteConfigStringValue(FirebaseManager::kCityDiplomaDay), "12");
}

}  // namespace
