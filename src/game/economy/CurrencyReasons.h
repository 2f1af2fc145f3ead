/*
 * String constants for the reason argument of CurrencyManager's LogCoinsReceived, LogCoinsSpent,
 * LogTicketsReceived and LogTicketsSpent; that argument is a plain std::string, so the compiler
 * does not stop a caller from passing some other text.
 */
#pragma once
// The reasons that coin and ticket analytics events name.

namespace game {

struct CurrencyReasons {
  static constexpr const char* Guitar = "guitar";
  static constexpr const char* Question = "question";
  static constexpr const char* Job = "job";
  static constexpr const char* Sight = "sight";
  static constexpr const char* CPE = "cpe";
  static constexpr const char* CityDiploma = "city_diploma";
  static constexpr const char* Quest = "quest";
  static constexpr const char* Encounter = "encounter";
  static constexpr const char* CityStar = "city_star";
  static constexpr const char* CityExtraStar = "city_extra_star";
  static constexpr const char* Achievement = "achievement";
  static constexpr const char* Invite = "invite";
  static constexpr const char* Arena = "arena";
  static constexpr const char* DailyReward = "daily_reward";
  // The text is shorter than the member's name, unlike DailyReward with "daily_reward", so a text
  // cannot be worked out from its name. Changing a text changes what callers pass on to the
  // events, even though the code still compiles.
  static constexpr const char* VideoReward = "video";
  static constexpr const char* GiftShop = "gift_shop";
  static constexpr const char* ItemShop = "item_shop";
  static constexpr const char* TravelCenter = "travel_center";
  static constexpr const char* PurchasePrio = "purchase_prio";
  static constexpr const char* Chest = "chest";
  static constexpr const char* Boosters = "boosters";
  static constexpr const char* Sleep = "sleep";
  static constexpr const char* LotteryTicket = "lottery_ticket";
};

}  // namespace game
