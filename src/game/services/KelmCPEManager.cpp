/*
 * Fetches the campaign list, keeps it in the manager and posts clicks and claims. Refresh limits
 * how often GetCampaigns runs; GetCampaigns posts through KelmWww, has Read check and sort the
 * reply, and replaces Campaigns only when Read accepts it. The static methods work without a
 * manager: the two reports just post, while the count and the claim mark first look whether a
 * manager exists.
 */
#include "game/services/KelmCPEManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "game/services/Kelm.h"
#include "game/services/KelmWww.h"

namespace game {
namespace {

// The list of an ok reply; none, with why, when the reply is not ok or its
// list cannot be read. An ok reply without "data" gives an absent list.
struct Fetched {
  bool ok = false;
  std::optional<std::vector<KelmCPECampaign>> campaigns;
  std::string why;
};

// Campaigns are set only together with ok, so a caller can tell a refused reply from an accepted
// one without a list.
Fetched Read(const std::optional<Json>& reply) {
  Fetched f;
  if (!reply) {
    f.why = "no reply";
    return f;
  }
  const Json* success = JsonReader::Find(*reply, "success");
  const Json* code = JsonReader::Find(*reply, "code");
  // Both conversions give an optional, so a member that cannot be converted differs from true or 0
  // and is refused as well.
  if (!success || JsonReader::ToBool(*success) != true || !code || JsonReader::ToLong(*code) != 0) {
    f.why = "the reply is not ok: " + reply->dump().substr(0, 200);
    return f;
  }
  const Json* data = JsonReader::Find(*reply, "data");
  if (!data || data->is_null()) {
    f.ok = true;
    return f;
  }
  if (!data->is_array()) {
    f.why = "\"data\" is not a list";
    return f;
  }
  std::vector<KelmCPECampaign> list;
  list.reserve(data->size());
  for (const Json& entry : *data) {
    std::optional<KelmCPECampaign> campaign = KelmCPECampaign::FromJson(entry, &f.why);
    // One unreadable entry refuses the whole list, with the reason FromJson left in why.
    if (!campaign) return f;
    list.push_back(std::move(*campaign));
  }
  // Stable, so equal priorities keep the service's order: A1, B5, C5 becomes B5, C5, A1.
  std::stable_sort(
      list.begin(), list.end(),
      [](const KelmCPECampaign& a, const KelmCPECampaign& b) { return a.Priority > b.Priority; });
  f.ok = true;
  f.campaigns = std::move(list);
  return f;
}

}  // namespace

std::optional<size_t> KelmCPEManager::CampaignCount() {
  if (!IsCreated()) return std::nullopt;
  const auto& campaigns = Slot()->Campaigns;
  if (!campaigns) return std::nullopt;
  // An empty list counts as 0, which differs from none.
  return campaigns->size();
}

void KelmCPEManager::Refresh() {
  // With a last success at 12:00, a call at 12:04 compares against 11:59 and returns; at 12:05 it
  // fetches. The initial MinValue lets the first call through.
  if (LastRefresh > DateTime::Now() - TimeSpan::FromMinutes(kRefreshMinutes)) return;
  engine::Ref<KelmCPEManager> self(this);
  GetCampaigns([self](bool success) {
    KelmCPEManager* manager = self.get();
    if (!success || !manager) return;
    // Set on success only, so after a failure the next Refresh may try again at once.
    manager->LastRefresh = DateTime::Now();
    manager->Initialized = true;
  });
}

void KelmCPEManager::GetCampaigns(std::function<void(bool)> callback) {
  engine::Ref<KelmCPEManager> self(this);
  KelmWww::DoPost(kCampaignsScript, Kelm::GetDefaultParameters(),
                  [self, callback = std::move(callback)](const std::optional<Json>& reply) {
                    // The manager may be gone when the reply comes; the callback then gets false
                    // even for a good reply.
                    KelmCPEManager* manager = self.get();
                    Fetched fetched = Read(reply);
                    if (!fetched.ok || !manager) {
                      if (!fetched.ok) engine::Debug::LogError(kUnreadableLog + fetched.why);
                      if (callback) callback(false);
                      return;
                    }
                    // An accepted reply without "data" empties Campaigns back to none.
                    manager->Campaigns = std::move(fetched.campaigns);
                    if (callback) callback(true);
                  });
}

void KelmCPEManager::ClickedCampaign(int64_t id) {
  KelmParameters fields = Kelm::GetDefaultParameters();
  // The campaign's Id goes into "i" here, while a claim sends the InstallId under the same key.
  fields["i"] = std::to_string(id);
  KelmWww::DoPost(kClickedScript, std::move(fields));
}

void KelmCPEManager::ClaimedCampaign(int64_t installId, std::function<void()> answered) {
  KelmParameters fields = Kelm::GetDefaultParameters();
  fields["i"] = std::to_string(installId);
  KelmWww::Callback callback;
  // An empty function is not wrapped, because calling it when the reply comes would throw.
  if (answered)
    callback = [answered = std::move(answered)](const std::optional<Json>&) { answered(); };
  KelmWww::DoPost(kClaimScript, std::move(fields), std::move(callback));
}

// Changes the list in memory and posts nothing; every entry with this install id is marked.
void KelmCPEManager::MarkClaimed(int64_t installId) {
  if (!IsCreated() || !Slot()->Campaigns) return;
  for (auto& campaign : *Slot()->Campaigns)
    if (campaign.InstallId == installId) campaign.Claimed = true;
}

}  // namespace game
