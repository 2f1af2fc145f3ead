// Lists of social-network ids in form fields: each id once, and a bound on
// what is sent, repeats counted, so that a long field is refused before it
// is read whole.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/AccountScripts.h"

namespace {

using backend::kMaxSocialIdBytes;
using backend::kMaxSocialIds;
using Ids = std::optional<std::vector<std::string>>;

// `id` `times` times, joined by ",".
std::string Repeated(const std::string& id, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += (i ? "," : "") + id;
  return text;
}

TEST(BackendSplitSocialIds, KeepsEachIdOnceAndBoundsWhatIsSent) {
  const std::string longest(kMaxSocialIdBytes, '7');
  struct Case {
    const char* what;
    std::string text;
    Ids ids;
  };
  const Case cases[] = {
      {"none", "", std::vector<std::string>{}},
      {"in the order sent", "b,a_1,C-2", std::vector<std::string>{"b", "a_1", "C-2"}},
      {"a repeat once", "a,b,a", std::vector<std::string>{"a", "b"}},
      {"as many as may be, all one", Repeated("a", kMaxSocialIds), std::vector<std::string>{"a"}},
      {"one repeat too many", Repeated("a", kMaxSocialIds + 1), std::nullopt},
      {"the longest ids, as many as may be", Repeated(longest, kMaxSocialIds),
       std::vector<std::string>{longest}},
      {"a longer text than they make", Repeated(longest, kMaxSocialIds) + ",", std::nullopt},
      {"a huge field of repeats", Repeated("1", 200000), std::nullopt},
      {"an id too long", longest + "7", std::nullopt},
      {"an empty id", "a,,b", std::nullopt},
      {"an empty last id", "a,", std::nullopt},
      {"markup", "a' OR 1=1 --", std::nullopt},
      {"a space", "a b", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(backend::SplitSocialIds(c.text), c.ids) << c.what;
}

}  // namespace
