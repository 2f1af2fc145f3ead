#pragma once
// Seeded mutations of a valid reply, as a spoiled network or a broken
// server would send them: bytes flipped, inserted, deleted or cut off, and
// values of the tree swapped for another type, nulled, dropped, nested
// deep, made huge, negative, very long or unusual unicode. The same seed
// gives the same mutations, so a failing case reproduces from its number.
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

class ReplyMutator {
 public:
  explicit ReplyMutator(uint32_t seed) : rng_(seed) {}

  // One to three mutations of the valid text.
  std::string Mutate(const std::string& valid) {
    std::string text = valid;
    const int rounds = Between(1, 3);
    for (int r = 0; r < rounds; ++r) text = Once(text);
    return text;
  }

 private:
  using Json = nlohmann::json;

  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  size_t Below(size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng_);
  }

  std::string Once(const std::string& text) {
    // Half the time the tree, when the text still is JSON.
    if (Between(0, 1) == 0) {
      Json tree = Json::parse(text, nullptr, /*allow_exceptions=*/false);
      if (!tree.is_discarded()) {
        MutateTree(tree);
        return tree.dump();
      }
    }
    return MutateBytes(text);
  }

  std::string MutateBytes(std::string text) {
    static const char* const kOdd[] = {
        "\xff",
        "\xc3",
        "\xed\xa0\x80",
        "\xf0\x9f\x98\x80",
        "\\u0000",
        "\\ud800",
        "{",
        "[",
        "}",
        "]",
        "\"",
        ",",
        ":",
        "null",
        "1e999",
        "-99999999999",
        "\\",
        "\n",
        "NaN",
        "\xe2\x80\xae",
    };
    const size_t at = Below(text.size() + 1);
    switch (Between(0, 5)) {
      case 0:  // flip a bit
        if (!text.empty()) text[Below(text.size())] ^= static_cast<char>(1 << Between(0, 7));
        break;
      case 1:  // a random byte
        text.insert(at, 1, static_cast<char>(Between(0, 255)));
        break;
      case 2:  // an odd token
        text.insert(at, kOdd[Below(std::size(kOdd))]);
        break;
      case 3:  // a range gone
        text.erase(at, Below(16) + 1);
        break;
      case 4:  // cut short
        text.resize(at);
        break;
      default:  // a slice repeated
        if (!text.empty()) {
          const size_t from = Below(text.size());
          text.insert(at, text.substr(from, Below(64) + 1));
        }
        break;
    }
    return text;
  }

  static void Collect(Json& node, std::vector<Json*>& all) {
    all.push_back(&node);
    if (node.is_structured())
      for (auto& child : node) Collect(child, all);
  }

  Json OddValue() {
    switch (Between(0, 17)) {
      case 0:
        return nullptr;
      case 1:
        return Json::array();
      case 2:
        return Json::object();
      case 3:
        return Between(0, 1) == 0;
      case 4:
        return std::numeric_limits<int64_t>::max();
      case 5:
        return std::numeric_limits<int64_t>::min();
      case 6:
        return std::numeric_limits<uint64_t>::max();
      case 7:
        return 1e308;
      case 8:
        return -1;
      case 9:
        return std::numeric_limits<int32_t>::min();
      case 10:
        return 0.5;
      case 11:
        return "99999999999999999999999";
      case 12:
        return "-1";
      case 13:
        return std::string(Below(100000) + 1, 'x');
      case 14:
        return "\xe6\x9d\xb1\xe4\xba\xac \xf0\x9f\x8c\x8d \xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a";
      case 15:
        return std::string("a\0b", 3);
      case 16:
        return "1e400";
      default:
        return Json::array({1, "2", nullptr});
    }
  }

  void MutateTree(Json& tree) {
    std::vector<Json*> all;
    Collect(tree, all);
    Json& node = *all[Below(all.size())];
    switch (Between(0, 4)) {
      case 0:  // another type or an odd value
        node = OddValue();
        break;
      case 1:  // a member nulled or gone
        if (node.is_object() && !node.empty()) {
          auto it = std::next(node.begin(), static_cast<std::ptrdiff_t>(Below(node.size())));
          if (Between(0, 1) == 0)
            *it = nullptr;
          else
            node.erase(it);
        } else {
          node = nullptr;
        }
        break;
      case 2: {  // nested deep, now and then beyond what the reader takes
        const int depth = Between(0, 3) == 0 ? Between(250, 400) : Between(1, 40);
        for (int i = 0; i < depth; ++i) node = Json::array({std::move(node)});
        break;
      }
      case 3:  // a list made long, or a string very long
        if (node.is_array() && !node.empty()) {
          const Json first = node.front();
          const size_t copies = Below(500) + 1;
          for (size_t i = 0; i < copies; ++i) node.push_back(first);
        } else if (node.is_string()) {
          std::string s = node.get<std::string>();
          while (s.size() < 100000) s += s.empty() ? std::string("y") : s;
          node = s;
        } else {
          node = OddValue();
        }
        break;
      default:  // a number changed in sign or size
        if (node.is_number()) {
          static const double kScale[] = {-1, 1e9, -1e9, 1e18, 1e30, 0};
          node = node.get<double>() * kScale[Below(std::size(kScale))];
        } else {
          node = OddValue();
        }
        break;
    }
  }

  std::mt19937 rng_;
};

}  // namespace fuzz
