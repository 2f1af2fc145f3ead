/*
 * Answers one query: which cities the caller can travel to from where he stands, by each
 * transport, at what price and wait. TravelInfo checks the caller and his city, then gathers
 * everything in one transaction, leaving the rules on offers, fares and access to the travel
 * functions shared with the ticket scripts. It writes nothing itself, but the constructor must
 * have created the tables those rules read.
 */
#include "backend/TravelCenterScripts.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <variant>

#include "backend/CityScripts.h"
#include "backend/TravelRules.h"
#include "backend/TravelScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// The reply's list of each transport, in the order the client reads them.
struct Transport {
  int type;
  const char* list;
  const char* discount;
};
// The JSON type keeps insertion order, so this order is the reply's order. It is not numeric: bus,
// 4, stands before boat, 3.
constexpr Transport kTransports[] = {
    {travel::kFlight, "flight", "travel_discount_flight"},
    {travel::kTrain, "train", "travel_discount_train"},
    {travel::kBus, "bus", "travel_discount_bus"},
    {travel::kBoat, "boat", "travel_discount_boat"},
};

}  // namespace

TravelCenterScripts::TravelCenterScripts(Database& db, AccountScripts& accounts)
    : db_(db), accounts_(accounts) {
  // The rules query tickets, visits and trip counts, which TravelScripts creates, so this class
  // works whichever of the two is built first.
  TravelScripts::CreateTables(db_);
}

std::vector<std::pair<std::string, TravelCenterScripts::Handler>> TravelCenterScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  // The handler's copy of this pointer keeps the object alive; the database and accounts are held
  // by reference and must outlive it.
  auto self = std::make_shared<TravelCenterScripts>(db, accounts);
  return {{kTravelInfoScript, [self](const ScriptCall& call) { return self->TravelInfo(call); }}};
}

Reply TravelCenterScripts::TravelInfo(const ScriptCall& call) {
  auto found = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&found)) return Refuse(*code);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto city = NumberField(call, "c", 1, CityScripts::kMaxCityId);
  if (!city) return Refuse(AccountScripts::kCodeBadFields);
  if (*city != caller.currentCity) return Refuse(AccountScripts::kCodeNotAllowed);
  const std::int64_t now = accounts_.Now();
  Json data;
  db_.Transaction([&] {
    const auto here = travel::City(db_, caller.currentCity);
    const std::int64_t stars = travel::Stars(db_, caller.account);
    const auto opened = travel::Opened(db_, caller.account, caller.currentCity);
    const auto intro = travel::FreeIntroTicket(db_, caller.account, caller.currentCity);
    const auto cities = travel::Cities(db_);
    data["total_travels"] = travel::TotalTravels(db_, caller.account);
    Json discounts = Json::object();
    for (const Transport& t : kTransports)
      discounts[t.discount] = travel::Discount(db_, caller.account, t.type);
    data["discounts"] = std::move(discounts);
    for (const Transport& t : kTransports) {
      Json list = Json::array();
      for (const auto& there : cities) {
        // If the current city has no travel data, every row is skipped and the four lists go out
        // empty.
        if (!here || !travel::Listed(there, caller.currentCity, now) ||
            !travel::Offers(*here, there, t.type))
          continue;
        const travel::Fare fare = travel::FareOf(db_, caller.account, there, t.type, intro);
        // Listed has already passed above, so for a fare that isn't the intro one, stars or an
        // opened city decide here.
        const bool open =
            fare.intro || travel::Reachable(there, caller.currentCity, stars, opened, now);
        const std::int64_t unlock = open ? 0 : Number(there, "unlock_price");
        // Neither to be bought nor opened: nothing to show him.
        if (!open && unlock < 1) continue;
        Json row{{"id", Number(there, "id")},
                 {"name", Text(there, "name")},
                 {"country_name", Text(there, "country")},
                 {"airport_code", Text(there, "airport_code")},
                 {"flag_image", ""},
                 {"price", fare.price},
                 {"discounted_price", fare.paid},
                 {"wait_time_seconds", travel::Wait(there, t.type)},
                 {"energy_gain", 0},
                 {"unlock_price", unlock}};
        // The tutorial points at the first row: the intro ticket's.
        if (fare.intro)
          list.insert(list.begin(), std::move(row));
        else
          list.push_back(std::move(row));
      }
      data[t.list] = std::move(list);
    }
  });
  return Done(std::move(data));
}

}  // namespace backend
