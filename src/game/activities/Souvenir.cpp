/*
 * Posts a sight's three requests and turns each reply into a callback. Reading the card is a plain
 * post, while starting and saving go through the retried post, which is given UsableStart to judge
 * a reply. Once a reply is in, HasSuccess and Code sort it into success, refusal or failure. The
 * Json pointers handed to callbacks point into that reply, so a caller that needs the data later
 * has to copy it.
 */
#include "game/activities/Souvenir.h"

#include <utility>

#include "game/net/WwwManager.h"

namespace game {
namespace {

bool HasSuccess(const std::optional<Json>& reply) {
  return reply && reply->is_object() && JsonReader::Has(*reply, "success");
}

bool Usable(const Json& reply) { return reply.is_object() && JsonReader::Has(reply, "success"); }

// A start's reply: a refusal, or a go with its pictures.
bool UsableStart(const Json& reply) {
  if (!Usable(reply)) return false;
  const Json* code = JsonReader::Find(reply, "code");
  // A code that is no number reads as no value, which also differs from 0, so such a reply passes
  // here as a refusal and needs no data object.
  if (code && JsonReader::ToLong(*code) != 0) return true;
  const Json* data = JsonReader::Find(reply, "data");
  return data && data->is_object();
}

// A missing "code" counts as 0; one that is no number as none.
std::optional<int64_t> Code(const Json& reply) {
  const Json* code = JsonReader::Find(reply, "code");
  return code ? JsonReader::ToLong(*code) : std::optional<int64_t>(0);
}

}  // namespace

// The initialisers follow the order of the fields, not that of the parameters, since members are
// built in declaration order.
Souvenir::Souvenir(int id, int jobId, std::string jobName, std::string jobSceneName,
                   int orderNumber, std::string spriteName, std::string name, std::string localName,
                   std::string localDescriptionShort, std::string localDescription,
                   int questionCorrectsNeeded, int coinsNeeded, bool hasClaimed)
    : id(id),
      jobId(jobId),
      jobName(std::move(jobName)),
      jobSceneName(std::move(jobSceneName)),
      name(std::move(name)),
      spriteName(std::move(spriteName)),
      localName(std::move(localName)),
      localDescriptionShort(std::move(localDescriptionShort)),
      localDescription(std::move(localDescription)),
      orderNumber(orderNumber),
      hasClaimed(hasClaimed),
      questionCorrectsNeeded(questionCorrectsNeeded),
      coinsNeeded(coinsNeeded) {}

void Souvenir::GetSouvenir(int64_t souvenirId, std::function<void(const Json*)> callback) {
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kSouvenirScript, FormFields{{"s", std::to_string(souvenirId)}},
      [callback = std::move(callback)](const std::optional<Json>& reply) {
        const Json* data = nullptr;
        // A code that is no number compares unequal to 0, so it ends as no data, just as a refusal
        // does.
        if (HasSuccess(reply) && Code(*reply) == 0) data = JsonReader::Find(*reply, "data");
        if (data && !data->is_object()) {
          WwwManager::ReportUnusableReply(kSouvenirScript, "its data is no object");
          data = nullptr;
        }
        callback(data);
      });
}

void Souvenir::StartSouvenir(int64_t souvenirId, int64_t ticketsPrice,
                             std::function<void(bool, int64_t, const Json*)> callback) {
  // It spends: a lost reply is asked again under the same request id.
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kApplyScript,
      FormFields{{"s", std::to_string(souvenirId)},
                 {"souvenir_tickets", std::to_string(ticketsPrice)},
                 {"use_tickets", "1"}},
      UsableStart, [callback = std::move(callback)](const std::optional<Json>& reply, bool) {
        if (!HasSuccess(reply)) return callback(false, -1, nullptr);
        const std::optional<int64_t> code = Code(*reply);
        const Json* data = JsonReader::Find(*reply, "data");
        if (code == 0) {
          if (data && data->is_object()) return callback(true, 0, data);
          // Without its pictures the quiz cannot show the sight: a failed start.
          WwwManager::ReportUnusableReply(kApplyScript, "its data is no object");
          return callback(false, -1, nullptr);
        }
        if (code == 1) {
          // With code 1, data is itself the number of missing tickets: a data of 3 gives (false,
          // 3). If it cannot be read the count is 0, which the popup handles like any other
          // refusal.
          const std::optional<int64_t> missing = data ? JsonReader::ToLong(*data) : std::nullopt;
          return callback(false, missing.value_or(0), data);
        }
        callback(false, -1, data);
      });
}

void Souvenir::SaveSouvenirResults(int64_t souvenirId, int64_t earned, int64_t correctAnswers,
                                   std::function<void(const Json*)> callback) {
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kSaveScript,
      FormFields{{"s", std::to_string(souvenirId)},
                 {"e", std::to_string(earned)},
                 {"c", std::to_string(correctAnswers)}},
      UsableStart, [callback = std::move(callback)](const std::optional<Json>& reply, bool) {
        // Only success is checked, so a reply with a code other than 0 still reaches the caller,
        // who has to read the code.
        callback(HasSuccess(reply) ? &*reply : nullptr);
      });
}

}  // namespace game
