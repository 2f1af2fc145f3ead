/*
 * Turns a season definition and its rewards into JSON and back, with one set of key names for both
 * directions so that they cannot drift apart. Reading passes every field through a
 * RemoteValueReader tied to the caller's error string; the season's three lists are read by
 * ReadList. Writing goes the other way, from the season through ListToJson to each reward's
 * ToJson.
 */
#include "game/services/TrekvalePassSeason.h"

#include "game/services/FirebaseManager.h"

namespace game {
namespace {

constexpr const char* kRewardTypeKey = "reward_type";
constexpr const char* kAmountKey = "amount";
constexpr const char* kTokenCostKey = "token_cost";
constexpr const char* kItemIdKey = "item_id";
constexpr const char* kPassTimerKey = "pass_timer";
constexpr const char* kPassSeasonKey = "pass_season";
constexpr const char* kFreeKey = "free";
constexpr const char* kGoldKey = "gold";
constexpr const char* kDiamondKey = "diamond";

OrderedJson ListToJson(const std::vector<TrekvalePassReward>& rewards) {
  // An explicit array, so that a track without rewards is written as [] and not as null.
  OrderedJson list = OrderedJson::array();
  for (const auto& r : rewards) list.push_back(r.ToJson());
  return list;
}

}  // namespace

std::optional<TrekvalePassReward> TrekvalePassReward::FromJson(const Json& value,
                                                               std::string& error) {
  RemoteValueReader in(value, error);
  TrekvalePassReward r;
  if (!in.IsObject()) return std::nullopt;
  in.Read(kRewardTypeKey, r.reward_type);
  in.Read(kAmountKey, r.amount);
  in.Read(kTokenCostKey, r.token_cost);
  in.Read(kItemIdKey, r.item_id);
  // The fields are read one after another and judged once here, so a half-read reward never
  // reaches the caller.
  if (!in.ok()) return std::nullopt;
  return r;
}

OrderedJson TrekvalePassReward::ToJson() const {
  OrderedJson j = {
      {kRewardTypeKey, reward_type}, {kAmountKey, amount}, {kTokenCostKey, token_cost}};
  // An item_id on another type is left out: a coins reward yields three keys, an items reward
  // four.
  if (reward_type == kItems) j[kItemIdKey] = item_id;
  return j;
}

std::optional<TrekvalePassSeason> TrekvalePassSeason::FromJson(const Json& value,
                                                               std::string& error) {
  RemoteValueReader in(value, error);
  TrekvalePassSeason s;
  if (!in.IsObject()) return std::nullopt;
  in.Read(kPassTimerKey, s.pass_timer);
  in.Read(kPassSeasonKey, s.pass_season);
  in.ReadList(kFreeKey, s.free);
  in.ReadList(kGoldKey, s.gold);
  in.ReadList(kDiamondKey, s.diamond);
  if (!in.ok()) return std::nullopt;
  return s;
}

OrderedJson TrekvalePassSeason::ToJson() const {
  return {{kPassTimerKey, pass_timer},
          {kPassSeasonKey, pass_season},
          {kFreeKey, ListToJson(free)},
          {kGoldKey, ListToJson(gold)},
          {kDiamondKey, ListToJson(diamond)}};
}

}  // namespace game
