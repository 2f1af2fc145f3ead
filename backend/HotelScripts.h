#pragma once
// Sleeping: a night in one of his city's three hotel rooms for coins, or on
// the street for nothing but the risk of being robbed.
//
// Every call names a registered device in "uid" with its session secret;
// bad fields are refused with kCodeBadFields before anything is read.
// "c" names a city and must be his current one (kCodeNotAllowed).
//
//   "get_hotel_info.php" ("c") -> "data" [{"id" 2/3/4, "energy" percent,
//        "price" coins}], and beside "data" the game day's rolls
//        "room1_rand", "room3_rand", "room5_rand" (0..99, the same all day).
//        The one-star room is free until his first hotel night. A roll
//        under its room's key chance deals the day's key chance
//        (ChestScripts).
//   "get_sleep_on_street_info.php" ("c") -> "data" {"energy",
//        "danger_level", "left_item_id", "right_item_id",
//        "left_item_amount", "right_item_amount", "left_item_consumable",
//        "right_item_consumable", "left_item_image_url",
//        "right_item_image_url"}: his amounts of the two protective items.
//   "sleep.php" ("s" a SleepTypes value 1..4, "c"; "allow_free" decides
//        nothing) -> the room's price taken and its energy added, never
//        past his maximum. Short of coins: "success" true, "code"
//        kCodeShortOfCoins and "amount" the coins missing, nothing written.
//        On the street, once a game day (kCodeSleptToday), the server rolls
//        the robbery from the city's danger: a protective item he owns
//        saves him (the consumable one is used up first), else he loses one
//        of his other items, else a share of his coins; beside "data":
//        "robbed" 1/0 and "robbed_of" {"type" "COINS" with "amount", or
//        "ITEM"/"SAVED" with "item_name" and "item_image_url"}. Energy,
//        coins and items change in one transaction.
//
// One row a player ("lodging") keeps his hotel nights and his last street
// night; the seed file lodging.json gives the rooms, the street's energy,
// the cities' danger and the two protective items.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class HotelScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kHotelInfoScript = "get_hotel_info.php";
  static constexpr const char* kStreetInfoScript = "get_sleep_on_street_info.php";
  static constexpr const char* kSleepScript = "sleep.php";
  static constexpr const char* kSeedFile = "lodging.json";

  // Script codes.
  static constexpr int kCodeShortOfCoins = 1;
  static constexpr int kCodeSleptToday = 2;

  // SleepTypes.
  static constexpr std::int64_t kStreet = 1;
  static constexpr std::int64_t kHotel1Star = 2;
  static constexpr std::int64_t kHotel5Star = 4;

  // Each danger level adds this many percent to the robbery's chance.
  static constexpr std::int64_t kRobberyPercentPerLevel = 25;
  static constexpr std::int64_t kMaxDangerLevel = 4;
  // A coin robbery takes this share of his coins, at least one, at most
  // kMaxRobbedCoins.
  static constexpr std::int64_t kRobbedCoinsPercent = 10;
  static constexpr std::int64_t kMaxRobbedCoins = 100;

  HotelScripts(Database& db, AccountScripts& accounts, const std::filesystem::path& seedDir = {});

  static std::vector<std::pair<std::string, Handler>> Handlers(
      Database& db, AccountScripts& accounts, const std::filesystem::path& seedDir = {});

  // A roll in 0..99 that depends only on its inputs.
  static std::int64_t Roll(std::int64_t account, std::int64_t day, std::int64_t salt);

  Reply HotelInfo(const ScriptCall& call);
  Reply StreetInfo(const ScriptCall& call);
  Reply Sleep(const ScriptCall& call);

 private:
  struct Room {
    std::int64_t id = 0;
    std::int64_t energy = 0;
    std::int64_t price = 0;
  };
  struct Caller {
    std::int64_t account = 0;
    std::int64_t city = 0;
    std::int64_t day = 0;
  };
  // The registered caller in his own city, or the refusal.
  std::variant<Caller, int> CallerInCity(const ScriptCall& call);
  std::int64_t DangerOf(std::int64_t city) const;
  std::int64_t HotelNights(std::int64_t account);

  Database& db_;
  AccountScripts& accounts_;
  std::vector<Room> rooms_;
  std::int64_t streetEnergy_ = 0;
  std::int64_t defaultDanger_ = 0;
  std::vector<std::pair<std::int64_t, std::int64_t>> dangers_;  // city, level
  std::int64_t leftItem_ = 0;                                   // consumable
  std::int64_t rightItem_ = 0;                                  // owned once
};

}  // namespace backend
