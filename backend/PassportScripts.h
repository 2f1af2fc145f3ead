#pragma once
// "get_passport.php": a player's passport, read from his own records.
//
// Without "f" it is the caller's; with "f" (a social-network id) it is the
// passport of that friend, only when the caller is linked to the network,
// his network lists that id as his friend and a player is linked to it:
// kCodeNotAllowed otherwise, kCodeBadFields for an id that is none. A
// friend's passport carries no e-mail.
//
// "data" {"locations", "user"}: every travel city, coming soon ones too,
// in the travel order (stars required, then id), each with "id", "name",
// "visited", "coming_soon", "stars_required", "unlock_price", its
// "souvenirs" (the city's sights: "order_number", "name", "image_url") and
// its five "stars" goals as the Pad lists them. A city he has been in also
// carries his progress there as the Pad's star claim counts it: one key a
// goal kind (PadScripts::StarCount: "souvenirs_completed", "jobs", ...,
// "custom_star_"k), "souvenir_"n and "souvenir"n"_claimed" for each sight,
// and "star"k"_claimed" for each goal.
//
// "user": "facebook_id" (only when linked), "name", "username", "email"
// (his own passport only), "stars", "total_stars" (the goals of every
// city), "location_id" (his city) and "stats": "favorite_transport_type"
// (FLIGHT, TRAIN, BOAT or BUS, his most used ticket's), the notable cities
// "most_visited", "best_knowledge", "least_knowledge" (his best and worst
// diploma streak), "most_days", "most_earned", each with its
// "_image_url", and the ratings "correct_stat", "job_stat",
// "1_star_stat", "3_star_stat", "5_star_stat", "street_stat",
// "flight_stat", "boat_stat", "bus_stat": his count against the mean of
// the players who have any (1 while nobody has). Robberies are not
// counted, so "robbed_stat" is left out and reads as the neutral 1.
//
// An unknown caller is refused with AccountScripts::kCodeUnknownUser
// (kCodeNotRegistered before he has registered). It writes nothing.
//
// "nationalities_cached.php": the nationalities the passport offers, "data"
// a list of {"id", "local_name"} in display order, named in the caller's
// language (English when it has none of its own). Any known device may
// ask; it writes nothing.
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class PassportScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kPassportScript = "get_passport.php";
  static constexpr const char* kFriendField = "f";
  static constexpr const char* kNationalitiesScript = "nationalities_cached.php";

  PassportScripts(Database& db, AccountScripts& accounts);

  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  Reply Passport(const ScriptCall& call);
  Reply Nationalities(const ScriptCall& call);

 private:
  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
