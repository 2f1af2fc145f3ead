#pragma once
// The price of one continue of a mini game, in tickets, as the backend
// names it. Both continue offers ask for it when they open.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace game {

class ContinuePrice {
 public:
  static constexpr const char* kScript = "get_continue_price.php";
  static constexpr const char* kTicketsKey = "tickets";
  static constexpr const char* kFailedLog = "The continue price did not come; the offer closes";
  static constexpr const char* kBadPriceLog = "The continue price is no whole number of tickets";

  using Callback = std::function<void(std::optional<int32_t>)>;

  // The price in a reply: an object with "success" true whose "data"
  // member "tickets" is a whole number of 0 or more within 32 bits, as a
  // number or as text. None for anything else, with a log line.
  static std::optional<int32_t> Read(const std::optional<std::string>& reply);
  // Asks the backend; the callback gets the price or none.
  static void Fetch(Callback callback);
};

}  // namespace game
