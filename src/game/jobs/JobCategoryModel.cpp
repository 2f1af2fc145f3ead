/*
 * Reads job categories from JSON and fetches their jobs from the backend. GetJobInCategory gets
 * one job and keeps the raw reply in PlayerPrefs for the game day, so stored and fresh replies
 * pass through the same check in JobOfReply. GetJobs fetches the whole list and keeps it parsed in
 * the model itself. Both report failure through the callback, as an empty optional or a null
 * pointer.
 */
#include "game/jobs/JobCategoryModel.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"

namespace game {
namespace {

constexpr const char* kUnusableJobLog = "No usable job in the reply for category ";
constexpr const char* kStaleCacheLog = "Unusable cached job, asked again, for category ";
constexpr const char* kBadColorLog = "Unreadable category colour: ";

struct NamedColor {
  const char* name;
  engine::Color color;
};
// The names the engine's colour parser knows.
constexpr NamedColor kNamedColors[] = {
    {"red", {1, 0, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"blue", {0, 0, 1, 1}},
    {"darkblue", {0, 0, 160.f / 255, 1}},
    {"lightblue", {173.f / 255, 216.f / 255, 230.f / 255, 1}},
    {"purple", {128.f / 255, 0, 128.f / 255, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"silver", {192.f / 255, 192.f / 255, 192.f / 255, 1}},
    {"grey", {128.f / 255, 128.f / 255, 128.f / 255, 1}},
    {"black", {0, 0, 0, 1}},
    {"orange", {1, 165.f / 255, 0, 1}},
    {"brown", {165.f / 255, 42.f / 255, 42.f / 255, 1}},
    {"maroon", {128.f / 255, 0, 0, 1}},
    {"green", {0, 128.f / 255, 0, 1}},
    {"olive", {128.f / 255, 128.f / 255, 0, 1}},
    {"navy", {0, 0, 128.f / 255, 1}},
    {"teal", {0, 128.f / 255, 128.f / 255, 1}},
    {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Any other character gives -1, which lets ParseHtmlColor refuse the text before it calculates
  // with the digits.
  return -1;
}

std::string Url(const char* script) { return WwwManager::API_URL() + script; }

}  // namespace

std::optional<engine::Color> JobCategoryModel::ParseHtmlColor(const std::string& text) {
  if (text.empty()) return std::nullopt;
  // Text without '#' is taken as a colour name in any case, so "Red" matches "red"; hex digits
  // alone are not accepted.
  if (text[0] != '#') {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& named : kNamedColors)
      if (lower == named.name) return named.color;
    return std::nullopt;
  }
  const std::string hex = text.substr(1);
  // Three or four digits give one per channel, six or eight give two; other lengths fit no form.
  if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
  for (char c : hex)
    if (HexDigit(c) < 0) return std::nullopt;
  const bool shortForm = hex.size() <= 4;
  const size_t channels = shortForm ? hex.size() : hex.size() / 2;
  // Alpha starts at 1 and stays there when the text names only red, green and blue.
  float values[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < channels; ++i) {
    // Times 17 doubles a digit, so f becomes 15 * 17 = 255. "#f80" gives 255, 136 and 0, the same
    // as "#ff8800".
    const int v =
        shortForm ? HexDigit(hex[i]) * 17 : HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]);
    values[i] = static_cast<float>(v) / 255.f;
  }
  return engine::Color(values[0], values[1], values[2], values[3]);
}

std::shared_ptr<JobCategoryModel> JobCategoryModel::Parse(const Json& json) {
  auto model = std::make_shared<JobCategoryModel>();
  model->Id = JsonReader::Long(json, "id");
  model->Name = JsonReader::String(json, "name");
  const std::string color = JsonReader::String(json, "color");
  // A missing colour is passed over quietly; the warning is for one that is there but cannot be
  // read.
  if (const auto parsed = ParseHtmlColor(color)) {
    model->Color = *parsed;
  } else if (JsonReader::Has(json, "color")) {
    // The band keeps the engine's default colour.
    engine::Debug::LogWarning(kBadColorLog + color);
  }
  if (const Json* image = JsonReader::Find(json, "image_url"))
    model->ImageUrl = JsonReader::ToString(*image);
  return model;
}

std::string JobCategoryModel::CacheKey(int64_t categoryId) {
  // With the day in the key, a reply stored on an earlier day is not found and the job is asked
  // for again.
  return std::string(kCachePrefix) + std::to_string(categoryId) + "_" +
         std::to_string(CurrencyManager::TrekvaleDay());
}

std::optional<JobModel> JobCategoryModel::JobOfReply(const std::string& text) {
  const auto root = JsonReader::ParseObject(text);
  if (!root) return std::nullopt;
  const Json* success = JsonReader::Find(*root, "success");
  // ToBool may give none, and none differs from true as well, so an unreadable flag refuses the
  // reply just as false does.
  if (!success || JsonReader::ToBool(*success) != true) return std::nullopt;
  const Json* code = JsonReader::Find(*root, "code");
  // A missing or unreadable code becomes -1 and is refused like any other code but 0.
  if ((code ? JsonReader::ToLong(*code).value_or(-1) : -1) != 0) return std::nullopt;
  const Json* data = JsonReader::Find(*root, "data");
  if (!data || data->is_null() || !data->is_object()) return std::nullopt;
  return JobModel::Parse(*data);
}

void JobCategoryModel::GetJobInCategory(int64_t categoryId, JobCallback callback) {
  // Taken once, before the request, so a reply that arrives after the day has changed is still
  // stored under the day it was asked for.
  const std::string key = CacheKey(categoryId);
  const std::string stored = engine::PlayerPrefs::GetString(key);
  if (!stored.empty()) {
    if (auto job = JobOfReply(stored)) {
      // On a cache hit the callback runs inside this call, so the caller must be ready for it
      // before calling.
      if (callback) callback(job);
      return;
    }
    // Left by an older client that cached refusals too.
    engine::Debug::LogWarning(kStaleCacheLog + std::to_string(categoryId));
    // Removed before the new request, so if that fails too, the next call does not stumble over
    // the same entry.
    engine::PlayerPrefs::DeleteKey(key);
  }
  WwwManager::DoPost(
      Url(kJobInCategoryScript), FormFields{{"c", std::to_string(categoryId)}},
      [key, categoryId, callback = std::move(callback)](const std::optional<std::string>& reply) {
        const auto job = reply ? JobOfReply(*reply) : std::nullopt;
        if (job) {
          // Only a reply that yields a job is stored, so after a refusal or a failed request the
          // next call asks the backend again.
          engine::PlayerPrefs::SetString(key, *reply);
          engine::PlayerPrefs::Save();
        } else {
          engine::Debug::LogWarning(kUnusableJobLog + std::to_string(categoryId));
          // A refusal (no job of the category here) is an answer; a yes
          // without a job is told. None came with its popup already.
          const auto root = reply ? JsonReader::ParseObject(*reply) : std::nullopt;
          if (root && JsonReader::Bool(*root, "success"))
            WwwManager::ReportUnusableReply(kJobInCategoryScript, "no job in the reply");
        }
        if (callback) callback(job);
      });
}

void JobCategoryModel::GetJobs(JobsCallback callback) {
  if (fetchingJobs) return;
  // A list from an earlier fetch is handed over at once and the request still goes out, so one
  // call can run the callback twice. The pointer leads into this model, and a later fetch rebuilds
  // the list behind it, so callers should copy what they keep.
  if (Jobs && callback) callback(&*Jobs);
  fetchingJobs = true;
  // The request does not keep the model alive. If the model is gone when the reply comes, the
  // reply is dropped without a callback; the model must be owned by a shared_ptr, as Parse makes
  // it, for this to work.
  std::weak_ptr<JobCategoryModel> weak = weak_from_this();
  WwwManager::DoPostJson(
      Url(kJobsScript), FormFields{{"c", std::to_string(Id)}},
      [weak, callback = std::move(callback)](const std::optional<Json>& root) {
        const auto self = weak.lock();
        if (!self) return;
        // Cleared before any of the exits below, so a failed fetch does not block the next one.
        self->fetchingJobs = false;
        // The caller hears of a failure too, so nothing waits on it.
        if (!root) {
          if (callback) callback(nullptr);
          return;
        }
        const Json* success = JsonReader::Find(*root, "success");
        const Json* code = JsonReader::Find(*root, "code");
        const bool ok = success && JsonReader::ToBool(*success) == true &&
                        (code ? JsonReader::ToLong(*code).value_or(-1) : -1) == 0;
        // A refusal leaves here with the list of an earlier fetch untouched.
        if (!ok) {
          if (callback) callback(nullptr);
          return;
        }
        self->Jobs.emplace();
        const Json* data = JsonReader::Find(*root, "data");
        // One item that is not an object refuses the whole list, while an empty array passes and
        // gives an empty list.
        const bool list = data && data->is_array() &&
                          std::all_of(data->begin(), data->end(),
                                      [](const Json& item) { return item.is_object(); });
        if (!list) {
          WwwManager::ReportUnusableReply(kJobsScript, "no job list in the reply");
          if (callback) callback(nullptr);
          return;
        }
        for (const Json& item : *data) self->Jobs->push_back(JobModel::Parse(item));
        if (callback) callback(&*self->Jobs);
      });
}

}  // namespace game
