// The system-services stand-in: URL opener, share sheet and device
// identity.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "StandInTest.h"
#include "platform/Answer.h"
#include "platform/SystemServicesStandIn.h"

using namespace platform;
using platform_test::StandInTest;
using ::testing::ElementsAre;

namespace {

TEST_F(StandInTest, UrlOpenerTakesAddressesWithASchemeUnlessRefused) {
  auto& sys = SystemServicesStandIn::Current();
  struct Case {
    std::string url;
    bool taken;
  };
  for (const Case& c : std::vector<Case>{{"https://trekvale.example/store", true},
                                         {"mailto:help@trekvale.example?subject=Hi", true},
                                         {"market://details?id=com.trekvale.game", true},
                                         {"", false},
                                         {"no scheme here", false},
                                         {"https:", false},
                                         {"1http://x", false}})
    EXPECT_EQ(SystemServices::Current().OpenUrl(c.url), c.taken) << c.url;
  // Refuses even a well-formed address, as a device with nothing to open it would.
  sys.refuseUrls = true;
  EXPECT_FALSE(SystemServices::Current().OpenUrl("https://trekvale.example/"));
  EXPECT_THAT(sys.OpenedUrls(), ElementsAre("https://trekvale.example/store",
                                            "mailto:help@trekvale.example?subject=Hi",
                                            "market://details?id=com.trekvale.game"));
  // Seven rows and the refused one make eight calls, though only three addresses were opened.
  EXPECT_EQ(sys.calls().Count("OpenUrl"), 8u);
}

TEST_F(StandInTest, ShareSheetOpensUnlessTheFileIsMissingOrTheAnswerFails) {
  auto& sys = SystemServicesStandIn::Current();
  const std::string file = (dir_.path() / "shot.png").string();
  // The file has to exist on disk for its row. The temporary stream closes at the end of this
  // statement, so the content is written before any share.
  std::ofstream(file) << "png";
  struct Case {
    std::string filePath;
    Answer answer;
    bool opened;
  };
  // An empty path means a share without a file, which is not the same as a file that is missing.
  for (const Case& c : std::vector<Case>{{"", Answer::Ok(), true},
                                         {file, Answer::Ok(), true},
                                         {file + ".missing", Answer::Ok(), false},
                                         {"", Answer::Fail(), false}}) {
    sys.answers.share = c.answer;
    std::optional<bool> got;
    SystemServices::Current().Share({"Share", "Subject", "Body", c.filePath},
                                    [&](bool o) { got = o; });
    Frames(1);
    // An empty optional equals neither true nor false, so a share that never answers fails in
    // every row.
    EXPECT_EQ(got, c.opened) << c.filePath;
  }
  // Only sheets that opened are kept as shares, two out of four calls.
  EXPECT_EQ(sys.Shares().size(), 2u);
  EXPECT_EQ(sys.calls().Count("Share"), 4u);
}

TEST_F(StandInTest, DeviceIdentityReportsWhatIsSetIncludingFailures) {
  auto& sys = SystemServicesStandIn::Current();
  auto& s = SystemServices::Current();
  EXPECT_EQ(s.SecureDeviceId(), sys.deviceId);
  AdvertisingIdInfo ad = s.AdvertisingId();
  EXPECT_TRUE(ad.ok);
  EXPECT_EQ(ad.id, sys.advertisingId);
  EXPECT_FALSE(ad.limitAdTracking);
  EXPECT_EQ(s.DefaultLocale()->language, "en");

  // Changed after the first round of queries: the second round must show the new values, so
  // nothing may be remembered from the first.
  sys.deviceId.reset();
  sys.advertisingIdError = "Play services missing";
  sys.locale.reset();
  sys.limitAdTracking = true;
  EXPECT_FALSE(s.SecureDeviceId());
  ad = s.AdvertisingId();
  // Setting an error text is what makes the query fail, and the text is passed on.
  EXPECT_FALSE(ad.ok);
  EXPECT_EQ(ad.error, "Play services missing");
  EXPECT_FALSE(s.DefaultLocale());
  EXPECT_THAT(sys.calls().Names(), ElementsAre("SecureDeviceId", "AdvertisingId", "DefaultLocale",
                                               "SecureDeviceId", "AdvertisingId", "DefaultLocale"));
}

}  // namespace
