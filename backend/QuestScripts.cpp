/*
 * Answers the five quest calls from two tables: the quests themselves, seeded from a list in the
 * code, and one row for each quest a player has taken. A missing row means not taken, a row
 * without completed_at is the active quest, and a row with it is done for good. Each call first
 * resolves its registered caller, then reads and changes the state inside one transaction, leaving
 * a flag or an empty object behind when the state does not allow the request. The lookups below
 * decide what is active or offered, so viewing, accepting and completing follow the same rules.
 * Rewards come from the quest row, not from the call.
 */
#include "backend/QuestScripts.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <variant>

#include "backend/RewardScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// Run one by one, in this order, each time CreateTables is called, so every statement has to do
// nothing when its table or index is already there. The last entry is two literals joined into one
// statement; the parentheses mark that there is no comma between them.
constexpr const char* kSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS quests (
         id INTEGER PRIMARY KEY,
         pickup_city_id INTEGER NOT NULL,
         dropoff_city_id INTEGER NOT NULL,
         stars_required INTEGER NOT NULL DEFAULT 0,
         title TEXT NOT NULL,
         description TEXT NOT NULL,
         character TEXT NOT NULL,
         character_image_url TEXT NOT NULL,
         object_image_url TEXT NOT NULL,
         reward_image_url TEXT NOT NULL,
         position_x REAL NOT NULL,
         position_y REAL NOT NULL,
         position_z REAL NOT NULL,
         reward_coins INTEGER NOT NULL CHECK (reward_coins >= 0),
         reward_tickets INTEGER NOT NULL CHECK (reward_tickets >= 0),
         pickup_conversation TEXT NOT NULL,
         dropoff_conversation TEXT NOT NULL,
         requirement_failed_conversation TEXT NOT NULL))",
    // One row a quest a player: what he can make the server store is
    // bounded by the quests there are. At most one active.
    R"(CREATE TABLE IF NOT EXISTS user_quests (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         quest_id INTEGER NOT NULL REFERENCES quests(id),
         completed_at INTEGER,
         accepted_at INTEGER NOT NULL,
         PRIMARY KEY (account_id, quest_id)))",
    ("CREATE UNIQUE INDEX IF NOT EXISTS user_quests_active ON user_quests (account_id) "
     "WHERE completed_at IS NULL"),
};

// One row of the quests table as written in the code. The list below fills it by position, so a
// field moved here must be moved in every seed too.
struct SeedQuest {
  // pickup and dropoff are city ids. stars is the least number of stars the player needs to
  // accept.
  std::int64_t id, pickup, dropoff, stars;
  const char *title, *description, *character;
  double x, y, z;
  std::int64_t coins, tickets;
  // These three go into the conversation columns as JSON text. locked_talk becomes
  // requirement_failed_conversation.
  const char *pickup_talk, *dropoff_talk, *locked_talk;
};

// Conversations are JSON lists of speeches.
constexpr SeedQuest kSeedQuests[] = {
    {1, 6, 1, 0, "A parcel for Lisbon",
     "Bring Giulia's parcel of coffee beans to her cousin in Lisbon.", "Giulia", -1.5, -0.5, 0, 150,
     2,
     R"(["Ciao! You are travelling on, aren't you?","My cousin in Lisbon is waiting for these coffee beans.","Would you bring them to her?"])",
     R"(["The beans from Giulia! Obrigada!","Here is something for your trouble."])",
     R"(["Come back when you have seen more of the world."])"},
    {2, 1, 6, 1, "A letter for Rome", "Take Tiago's letter to his friend in Rome.", "Tiago", 1.2,
     -0.8, 0, 120, 1,
     R"(["Hello, traveller!","This letter must reach my friend in Rome.","Will you take it?"])",
     R"(["A letter from Tiago! Grazie mille!"])",
     R"(["Earn a star in this city first, then we can talk."])"},
    // Washington's first errand: the intro ticket's train to New York.
    {37, 34, 88, 0, "Tickets for New York", "Bring Grace's theatre tickets to her son in New York.",
     "Grace", -1.2, -0.6, 0, 150, 2,
     R"(["Welcome to Washington!","My son in New York forgot his theatre tickets.","Could you take the train and bring them to him?"])",
     R"(["Mom's tickets! Just in time, thank you!"])",
     R"(["Come back when you have seen more of the world."])"},
};

// Gives either the caller or a ready refusal, so that each script can start with the same two
// lines. The error code found by AccountScripts is passed on unchanged.
std::variant<AccountScripts::Caller, Reply> Registered(AccountScripts& accounts,
                                                       const ScriptCall& call) {
  auto found = accounts.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&found)) return Refuse(*code);
  return std::get<AccountScripts::Caller>(found);
}

// Reads one quest with the names of both its cities. The outer joins keep the quest in the result
// even when a city has no row; an inner join would make such a quest vanish for a player who has
// it active.
std::optional<Database::Row> QuestRow(Database& db, std::int64_t id) {
  auto rows = db.Query(
      "SELECT q.*, p.name AS pickup_name, d.name AS dropoff_name FROM quests q "
      "LEFT JOIN cities p ON p.id = q.pickup_city_id LEFT JOIN cities d ON d.id = "
      "q.dropoff_city_id WHERE q.id = ?",
      {id});
  if (rows.empty()) return std::nullopt;
  return std::move(rows[0]);
}

// The whole quest the player has taken and not delivered, or none. The partial unique index on
// user_quests allows one such row an account, so the first row is the only one.
std::optional<Database::Row> ActiveQuest(Database& db, std::int64_t account) {
  const auto rows = db.Query(
      "SELECT quest_id FROM user_quests WHERE account_id = ? AND completed_at IS NULL", {account});
  if (rows.empty()) return std::nullopt;
  return QuestRow(db, Number(rows[0], "quest_id"));
}

// The first quest of the city he has not taken yet.
std::optional<Database::Row> OfferedQuest(Database& db, std::int64_t account, std::int64_t city) {
  // Completed quests keep their row in user_quests and are therefore left out as well as the
  // active one. A cancelled quest loses its row and is offered again. The lowest id goes first, so
  // a city with several quests gives them out one after another.
  const auto rows = db.Query(
      "SELECT id FROM quests WHERE pickup_city_id = ? AND id NOT IN (SELECT quest_id FROM "
      "user_quests WHERE account_id = ?) ORDER BY id LIMIT 1",
      {city, account});
  if (rows.empty()) return std::nullopt;
  return QuestRow(db, Number(rows[0], "id"));
}

// The quest whose character stands in his city: his active one where it is
// delivered, else, while he has none active, the one offered there.
std::optional<Database::Row> CharacterHere(Database& db, std::int64_t account, std::int64_t city) {
  // An active quest hides whatever his city could offer. With quest 1 active (city 6 to city 1),
  // city 1 gives quest 1 and every other city gives none, even city 6 where he took it.
  if (auto active = ActiveQuest(db, account))
    return Number(*active, "dropoff_city_id") == city ? active : std::nullopt;
  return OfferedQuest(db, account, city);
}

// Compares the account's stars with the quest's: quest 2 asks 1, so a player with 0 fails and one
// with 1 passes. An account without a row fails even a quest that asks 0.
bool MeetsRequirement(Database& db, std::int64_t account, const Database::Row& quest) {
  const auto rows = db.Query("SELECT stars FROM accounts WHERE id = ?", {account});
  return !rows.empty() && Number(rows[0], "stars") >= Number(quest, "stars_required");
}

// A column that is missing or holds no number reads as 0, so a position can be built from any row
// without throwing.
double Real(const Database::Row& row, const char* column) {
  const auto it = row.find(column);
  return it != row.end() && it->is_number() ? it->get<double>() : 0;
}

// Parsing is told not to throw: broken JSON gives a discarded value, which is no array. That and
// valid JSON of another kind both become an empty list, so one bad text in the table does not make
// the call fail.
Json Conversation(const Database::Row& quest, const char* column) {
  Json talk = Json::parse(Text(quest, column), nullptr, false);
  return talk.is_array() ? talk : Json::array();
}

// The answer shared by accepting, completing and cancelling. The amounts sit beside the envelope's
// own keys and not under "data", and no quest gives an item, so the item id is 0.
Json Received(std::int64_t coins, std::int64_t tickets) {
  Json reply = Envelope();
  reply["received_item_id"] = 0;
  reply["received_coins"] = coins;
  reply["received_tickets"] = tickets;
  return reply;
}

}  // namespace

void QuestScripts::CreateTables(Database& db) {
  // The tables must exist before the seeds are inserted, since the insert names the columns of
  // quests.
  for (const char* statement : kSchema) db.Execute(statement);
  db.Transaction([&] {
    // A seed whose id is already stored is skipped whole. Changing the text or reward of a seed
    // therefore has no effect on a database that holds it; only a new id adds a row.
    for (const SeedQuest& q : kSeedQuests)
      db.Execute(
          "INSERT INTO quests (id, pickup_city_id, dropoff_city_id, stars_required, title, "
          "description, character, character_image_url, object_image_url, reward_image_url, "
          "position_x, position_y, position_z, reward_coins, reward_tickets, pickup_conversation, "
          "dropoff_conversation, requirement_failed_conversation) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
          "?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(id) DO NOTHING",
          {q.id, q.pickup, q.dropoff, q.stars, q.title, q.description, q.character,
           "images/quests/character_" + std::to_string(q.id) + ".png",
           "images/quests/object_" + std::to_string(q.id) + ".png",
           "images/quests/reward_" + std::to_string(q.id) + ".png", q.x, q.y, q.z, q.coins,
           q.tickets, q.pickup_talk, q.dropoff_talk, q.locked_talk});
  });
}

// Builds the answer of get_quests.php without opening a transaction itself. It looks up the active
// quest twice, once through CharacterHere, so a caller that needs "data" and "active_quest" to
// agree has to wrap the call in one, as Quests does.
Json QuestScripts::CityQuest(Database& db, std::int64_t accountId, std::int64_t cityId,
                             const std::string& baseUrl) {
  Json quest;
  const auto here = CharacterHere(db, accountId, cityId);
  quest["code"] = here ? 0 : kCodeNoCharacter;
  if (here) {
    // "data" is present only with code 0. Positions go out as text with six decimals: -1.5 becomes
    // "-1.500000".
    quest["data"] = Json{{"id", Number(*here, "id")},
                         {"position_x", std::to_string(Real(*here, "position_x"))},
                         {"position_y", std::to_string(Real(*here, "position_y"))},
                         {"position_z", std::to_string(Real(*here, "position_z"))},
                         {"character_image_url", baseUrl + Text(*here, "character_image_url")}};
  }
  // Read apart from the character, because an active quest is reported in every city, also where
  // nobody stands: quest 1 taken in city 6 gives kCodeNoCharacter there together with
  // "active_quest" 1.
  const auto active = ActiveQuest(db, accountId);
  quest["active_quest"] = active ? Number(*active, "id") : 0;
  return quest;
}

QuestScripts::QuestScripts(Database& db, AccountScripts& accounts) : db_(db), accounts_(accounts) {
  CreateTables(db_);
}

std::vector<std::pair<std::string, QuestScripts::Handler>> QuestScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  // Each handler holds a copy of this pointer, so the object lives as long as the last of them. It
  // keeps references to db and accounts, which must outlive the handlers.
  auto self = std::make_shared<QuestScripts>(db, accounts);
  auto bind = [self](Reply (QuestScripts::*method)(const ScriptCall&)) -> Handler {
    return [self, method](const ScriptCall& call) { return ((*self).*method)(call); };
  };
  return {{kQuestsScript, bind(&QuestScripts::Quests)},
          {kQuestScript, bind(&QuestScripts::Quest)},
          {kAcceptScript, bind(&QuestScripts::Accept)},
          {kCompleteScript, bind(&QuestScripts::Complete)},
          {kCancelScript, bind(&QuestScripts::Cancel)}};
}

Reply QuestScripts::Quests(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  // Filled inside the transaction and turned into a reply after it, so building the reply does not
  // hold the transaction open.
  Json quest;
  db_.Transaction(
      [&] { quest = CityQuest(db_, caller.account, caller.currentCity, accounts_.BaseUrl()); });
  return JsonReply(quest);
}

Reply QuestScripts::Quest(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto id = NumberField(call, "q", 1, kMaxQuestId);
  const auto view = call.Field("t");
  if (!id || !view || (*view != "VIEW" && *view != "PICKUP"))
    return Refuse(AccountScripts::kCodeBadFields);
  // Stays null until a type has been settled. That is how the code after the transaction tells a
  // refusal from an answer, so no key may be set before the check on type.
  Json data;
  db_.Transaction([&] {
    const auto active = ActiveQuest(db_, caller.account);
    std::optional<Database::Row> quest;
    std::string type;
    bool locked = false;
    // The active quest is matched first and keeps locked at false, since its requirement was met
    // when it was taken. Asked with "PICKUP" for quest 1, it gives "DROPOFF" in city 1 and an
    // empty type, hence a refusal, in any other city.
    if (active && Number(*active, "id") == *id) {
      quest = active;
      type = *view == "VIEW"                                            ? "VIEW"
             : Number(*active, "dropoff_city_id") == caller.currentCity ? "DROPOFF"
                                                                        : "";
    } else if (*view == "PICKUP" && !active) {
      // The id asked for must be the one offered here now. Otherwise a client could read the
      // conversations of later quests or of other cities by counting ids up.
      quest = OfferedQuest(db_, caller.account, caller.currentCity);
      if (quest && Number(*quest, "id") == *id) {
        type = "PICKUP";
        // A quest he lacks the stars for is still shown, marked as locked, so that the popup can
        // play the failed requirement's talk. Accept makes the same check again and refuses.
        locked = !MeetsRequirement(db_, caller.account, *quest);
      }
    }
    if (type.empty()) return;
    data["locked"] = locked;
    data["type"] = type;
    data["character"] = Text(*quest, "character");
    const auto name = db_.Query("SELECT name FROM accounts WHERE id = ?", {caller.account});
    data["user_name"] = name.empty() ? "" : Text(name[0], "name");
    // A player without a linked account gets an empty id, so the key is there in either case.
    const auto link =
        db_.Query("SELECT external_id FROM social_links WHERE network = ? AND account_id = ?",
                  {AccountScripts::kFacebook, caller.account});
    data["user_facebook_id"] = link.empty() ? "" : Text(link[0], "external_id");
    data["character_image_url"] = accounts_.BaseUrl() + Text(*quest, "character_image_url");
    data["pickup_conversation"] = Conversation(*quest, "pickup_conversation");
    data["dropoff_conversation"] = Conversation(*quest, "dropoff_conversation");
    data["requirement_failed_conversation"] =
        Conversation(*quest, "requirement_failed_conversation");
    data["title"] = Text(*quest, "title");
    data["description"] = Text(*quest, "description");
    data["quest_description"] = Text(*quest, "description");
    data["object_image_url"] = accounts_.BaseUrl() + Text(*quest, "object_image_url");
    data["reward_image_url"] = accounts_.BaseUrl() + Text(*quest, "reward_image_url");
    // The location is the drop-off city for every type, "PICKUP" included; the city he got the
    // quest in goes out by name only.
    data["location_id"] = Number(*quest, "dropoff_city_id");
    data["location_name"] = Text(*quest, "dropoff_name");
    data["pickup_location_name"] = Text(*quest, "pickup_name");
  });
  if (data.is_null()) return Refuse(AccountScripts::kCodeNotAllowed);
  return Done(data);
}

Reply QuestScripts::Accept(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto id = NumberField(call, "q", 1, kMaxQuestId);
  if (!id) return Refuse(AccountScripts::kCodeBadFields);
  bool accepted = false;
  db_.Transaction([&] {
    // Checked before the offer, because OfferedQuest looks at the city alone and would still find
    // a quest for a player who has one active. The unique index would otherwise stop the insert
    // with an error instead of a refusal.
    if (ActiveQuest(db_, caller.account)) return;
    const auto quest = OfferedQuest(db_, caller.account, caller.currentCity);
    // The same three conditions that Quest shows are tested again within this transaction, so an
    // earlier view of the popup decides nothing. The id has to be the offered one: a player cannot
    // pick a later quest of the city.
    if (!quest || Number(*quest, "id") != *id || !MeetsRequirement(db_, caller.account, *quest))
      return;
    db_.Execute("INSERT INTO user_quests (account_id, quest_id, accepted_at) VALUES (?, ?, ?)",
                {caller.account, *id, accounts_.Now()});
    accepted = true;
  });
  if (!accepted) return Refuse(AccountScripts::kCodeNotAllowed);
  // Accepting pays nothing; the amounts are there as zeros because the three calls share one form
  // of answer.
  return JsonReply(Received(0, 0));
}

Reply QuestScripts::Complete(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto id = NumberField(call, "q", 1, kMaxQuestId);
  if (!id) return Refuse(AccountScripts::kCodeBadFields);
  // Starts as a refusal and is cleared by the last statement of the transaction, so every early
  // return below ends as refused without setting anything.
  std::optional<int> refusal = AccountScripts::kCodeNotAllowed;
  std::int64_t coins = 0;
  std::int64_t tickets = 0;
  db_.Transaction([&] {
    const auto quest = ActiveQuest(db_, caller.account);
    if (!quest || Number(*quest, "id") != *id ||
        Number(*quest, "dropoff_city_id") != caller.currentCity)
      return;
    coins = Number(*quest, "reward_coins");
    // Paid first, before the tickets and the completion are written. When the coins cannot be paid
    // the quest stays active and can be delivered again later.
    if (!RewardScripts::PayCoins(db_, accounts_, caller.account, coins)) {
      refusal = AccountScripts::kCodeNotAllowed;
      return;
    }
    const auto wallet =
        db_.Query("SELECT tickets FROM ticket_wallets WHERE account_id = ?", {caller.account});
    const std::int64_t before = wallet.empty() ? 0 : Number(wallet[0], "tickets");
    // Tickets above the wallet's limit are dropped and do not block the delivery. The answer names
    // what was really added: a wallet one below the limit with a reward of 2 gains 1 and reports
    // 1.
    const std::int64_t after =
        std::min(RewardScripts::kMaxTickets, before + Number(*quest, "reward_tickets"));
    db_.Execute(
        "INSERT INTO ticket_wallets (account_id, tickets) VALUES (?, ?) "
        "ON CONFLICT(account_id) DO UPDATE SET tickets = excluded.tickets",
        {caller.account, after});
    tickets = after - before;
    // Done in the same transaction as the payment. Once completed_at is set the quest is no longer
    // active, so a repeated call finds none and is not paid twice.
    db_.Execute("UPDATE user_quests SET completed_at = ? WHERE account_id = ? AND quest_id = ?",
                {accounts_.Now(), caller.account, *id});
    refusal.reset();
  });
  if (refusal) return Refuse(*refusal);
  return JsonReply(Received(coins, tickets));
}

Reply QuestScripts::Cancel(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  // The call names no quest: the active one is meant, whichever it is.
  bool cancelled = false;
  db_.Transaction([&] {
    const auto quest = ActiveQuest(db_, caller.account);
    // The first quests of the game lead the way and cannot be dropped.
    if (!quest || Number(*quest, "id") == 1 || Number(*quest, "id") == 37) return;
    // The condition on completed_at protects the finished quests. Deleting those rows would offer
    // them again and let their rewards be earned a second time.
    db_.Execute("DELETE FROM user_quests WHERE account_id = ? AND completed_at IS NULL",
                {caller.account});
    cancelled = true;
  });
  if (!cancelled) return Refuse(AccountScripts::kCodeNotAllowed);
  return JsonReply(Received(0, 0));
}

}  // namespace backend
