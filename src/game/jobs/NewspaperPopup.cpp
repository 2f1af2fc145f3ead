/*
 * Fetches the newspaper's jobs, deals them out to the slots and trades them for a new set against
 * a booster. The jobs are kept in the current World's state, so a popup opened later can draw them
 * without a request. Start and SwitchJobs both go through LoadJobs, whose reply leads to Render or
 * to Close. The popup is held back from showing until Render runs.
 */
#include "game/jobs/NewspaperPopup.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/common/BoosterTypes.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/BuyBoostersPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobSpinnerSelectedJobOverlay.h"
#include "game/jobs/NewspaperJob.h"
#include "game/net/WwwManager.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"

namespace game {
namespace {

struct NewspaperState {
  std::optional<std::vector<JobModel>> jobModels;
};

std::string Url() { return WwwManager::API_URL() + NewspaperPopup::kNewspaperScript; }

FormFields NewSetFields() { return FormFields{{NewspaperPopup::kNewSetField, "1"}}; }

std::string DaySuffix(int64_t jobId) {
  return std::to_string(jobId) + "_" + std::to_string(CurrencyManager::TrekvaleDay());
}

}  // namespace

// Null stands for a refused or malformed reply. An empty data array is accepted and gives an empty
// list, which fills no slot.
std::optional<std::vector<JobModel>> NewspaperPopup::JobsOfReply(const Json& reply) {
  if (!reply.is_object()) return std::nullopt;
  const Json* success = JsonReader::Find(reply, "success");
  if (!success || JsonReader::ToBool(*success) != true) return std::nullopt;
  const Json* codeValue = JsonReader::Find(reply, "code");
  // A missing code counts as 0 and passes, while one that can't be read becomes -1 and is refused.
  const int64_t code = codeValue ? JsonReader::ToLong(*codeValue).value_or(-1) : 0;
  if (code != 0) return std::nullopt;
  const Json* data = JsonReader::Find(reply, "data");
  if (!data || !data->is_array()) return std::nullopt;
  std::vector<JobModel> jobs;
  for (const Json& item : *data) {
    // One entry of the wrong kind refuses the whole list, so a partial set is not dealt out.
    if (!item.is_object()) return std::nullopt;
    jobs.push_back(JobModel::Parse(item));
  }
  return jobs;
}

NewspaperPopup* NewspaperPopup::Instance() { return engine::InstanceSlot<NewspaperPopup>().get(); }

// This is a reference into the World's state: LoadJobs and Replied assign through it, and the list
// outlives the popup that fetched it.
std::optional<std::vector<JobModel>>& NewspaperPopup::JobModels() {
  return engine::World::Current().State<NewspaperState>().jobModels;
}

void NewspaperPopup::Awake() {
  engine::InstanceSlot<NewspaperPopup>() = this;
  Handle(Popup::kRefreshPopup, &NewspaperPopup::RefreshPopup);
}

void NewspaperPopup::Start() {
  RefreshPopup();
  if (NewspaperName) {
    std::string title = TrekvaleManager::GetTranslatedTerm(kTitleTerm);
    const std::string city = Player::Data().currentCityName.value_or("");
    if (size_t at = title.find(kCityMark); at != std::string::npos)
      title.replace(at, std::string(kCityMark).size(), city);
    NewspaperName->text = title;
  }
  LoadJobs(false);
}

void NewspaperPopup::RefreshPopup() {
  for (BoosterCounter& counter : BoosterCounters) {
    const int64_t count = CurrencyManager::GetBoosters(counter.Type);
    if (counter.AmountText) counter.AmountText->text = count >= 1 ? std::to_string(count) : "0";
    if (counter.AmountContainer) counter.AmountContainer->SetActive(count >= 1);
    if (counter.PlusContainer) counter.PlusContainer->SetActive(count < 1);
  }
}

void NewspaperPopup::LoadJobs(bool refresh) {
  // An empty list is not worth drawing again, so it leads to a new request.
  if (!refresh && JobModels() && !JobModels()->empty()) {
    StartCoroutine(Render(true));
    return;
  }
  std::optional<FormFields> fields;
  if (refresh) {
    fields = NewSetFields();
    // Replies are kept for the day, with and without the new-set field as separate entries. The
    // first, left from an earlier swap, would answer this swap with the same set again; the second
    // would bring the old jobs back at a later plain load.
    WwwManager::ClearCache(Url(), NewSetFields());
    WwwManager::ClearCache(Url(), std::nullopt);
    JobModels() = std::nullopt;
  }
  engine::Ref<NewspaperPopup> self(this);
  // The callback and the coroutine share this flag, and the callback may run after the popup is
  // gone, so it can't be a member.
  auto answered = std::make_shared<bool>(false);
  WwwManager* request = WwwManager::DoPostJson(Url(), fields,
                                               [self, answered](const std::optional<Json>& reply) {
                                                 *answered = true;
                                                 if (self) self->Replied(reply);
                                               },
                                               {.cachedPerQzDay = true});
  // A cached request that fails never calls back; the client has shown its
  // error popup, and an empty newspaper would leave nothing to tap.
  if (request) StartCoroutine(CloseUnanswered(engine::Ref<WwwManager>(request), answered));
}

// The Ref turns false once the request object is gone, which ends the wait for answered and failed
// requests alike; the flag then tells them apart. If the popup has been answered, Replied has
// already dealt with it.
engine::Routine NewspaperPopup::CloseUnanswered(engine::Ref<WwwManager> request,
                                                std::shared_ptr<bool> answered) {
  auto pending = [request] { return static_cast<bool>(request); };
  co_await engine::WaitWhile(pending);
  if (*answered) co_return;
  engine::Debug::LogWarning(kUnansweredLog);
  Close();
}

void NewspaperPopup::Replied(const std::optional<Json>& reply) {
  // Nothing came: the client has told the player; nothing is left to tap.
  if (!reply) {
    engine::Debug::LogWarning(kUnansweredLog);
    Close();
    return;
  }
  std::optional<std::vector<JobModel>> jobs = JobsOfReply(*reply);
  if (!jobs) {
    engine::Debug::LogWarning(kRefusedLog);
    WwwManager::ReportUnusableReply(kNewspaperScript, "no list of jobs in the reply");
    Close();
    return;
  }
  JobModels() = std::move(jobs);
  StartCoroutine(Render(false));
}

void NewspaperPopup::Close() {
  // A refusal kept for the game day would close every newspaper until
  // tomorrow.
  WwwManager::ClearCache(Url(), NewSetFields());
  WwwManager::ClearCache(Url(), std::nullopt);
  engine::Destroy(gameObject());
}

engine::Routine NewspaperPopup::Render(bool fromCache) {
  engine::InstanceSlot<NewspaperPopup>() = this;
  // From the second day on the intro counts as done. On the first day a missing pref turns on
  // InOnboarding, which has to happen before SetJob, as the slots hold back their shine while it
  // is on.
  if (CurrencyManager::TrekvaleDay() > 1) engine::PlayerPrefs::SetInt(kIntroPref, kIntroDone);
  if (!engine::PlayerPrefs::HasKey(kIntroPref)) InOnboarding = true;
  if (auto* popup = GetComponent<Popup>()) popup->AllowShow = true;
  // After a swap the slots' reset routines have to be over before SetJob runs, or they would wipe
  // the new jobs; this wait adds to the time they get.
  if (!fromCache) co_await engine::WaitForSeconds(kRenderWaitSeconds);
  if (JobModels()) {
    const std::vector<JobModel> jobs = *JobModels();
    // The shortest of the three sets the count: with 3 jobs, slots 0 to 2 are filled and the
    // others are left as they are.
    const size_t n = std::min({jobs.size(), Jobs.size(), static_cast<size_t>(kSlots)});
    for (size_t i = 0; i < n; ++i)
      if (Jobs[i]) Jobs[i]->SetJob(jobs[i], fromCache);
  }
  if (SwapButtonContainer) SwapButtonContainer->SetActive(true);
  swapping = false;
  if (Tutorial) Tutorial->SetActive(InOnboarding);
}

void NewspaperPopup::SwitchJobs() {
  if (swapping) return;
  // Set before the spend, so a second tap can't spend another booster. It is cleared when there is
  // no booster, when the spend fails, or by Render once the new jobs are dealt; a failed load
  // closes the popup instead.
  swapping = true;
  if (CurrencyManager::GetBoosters(BoosterTypes::BoosterSwapJobs) < 1) {
    BuyBoostersPopup::Show(BoosterTypes::BoosterSwapJobs);
    swapping = false;
    return;
  }
  engine::Ref<NewspaperPopup> self(this);
  // The old jobs are given up only after the spend has succeeded, so a failed one leaves the slots
  // untouched.
  CurrencyManager::AddBoosters(BoosterTypes::BoosterSwapJobs, -1, [self](bool ok) {
    if (!self) return;
    if (!ok) {
      self->swapping = false;
      return;
    }
    self->RefreshPopup();
    for (auto& slot : self->Jobs)
      if (slot) slot->Reset();
    self->LoadJobs(true);
  });
}

void NewspaperPopup::Play(const JobModel& job) {
  if (!SelectedJobOverlay) return;
  SelectedJobOverlay->gameObject()->SetActive(true);
  SelectedJobOverlay->SetJob(job, true);
}

// Relies on the videoJobId that NewspaperJob::UnlockVideo left. Deleting the played mark brings
// the play button back, and the unlocked mark keeps a second replay of that job from being offered
// the same day.
void NewspaperPopup::UnlockedJob() {
  const std::string suffix = DaySuffix(videoJobId);
  engine::PlayerPrefs::DeleteKey(kJobPlayedPrefix + suffix);
  engine::PlayerPrefs::SetInt(kVideoJobUnlockedPrefix + suffix, 1);
  for (auto& slot : Jobs)
    if (slot && slot->job) slot->RefreshButtons();
}

engine::GameObject* NewspaperPopup::BuildTemplate() {
  using engine::GameObject;
  GameObject* root = GameObject::Create(kTemplatePath);
  auto* popup = root->AddComponent<Popup>();
  // Shown once the jobs have come.
  popup->AllowShow = false;
  auto* paper = root->AddComponent<NewspaperPopup>();
  engine::Ref<NewspaperPopup> self(paper);

  GameObject* title = GameObject::Create("NewspaperName", root->transform());
  title->transform()->set_localPosition({0, 3.4f, 0});
  paper->NewspaperName = title->AddComponent<engine::TextLabel>();

  GameObject* slots = GameObject::Create("Slots", root->transform());
  for (int i = 0; i < kSlots; ++i) {
    NewspaperJob* slot = NewspaperJob::Build(slots, paper, i);
    // The slots fill two columns row by row: slot 3 is in row 1 on the right, at x 1.5 and y 2.0 -
    // 1.6 = 0.4.
    const int row = i / 2;
    slot->transform()->set_localPosition(
        {i % 2 == 0 ? -1.5f : 1.5f, 2.0f - 1.6f * static_cast<float>(row), 0});
    paper->Jobs.emplace_back(slot);
  }

  // The order here is the order on screen, from x -1.8 in steps of 1.2, which puts the fourth at
  // 1.8. The loop runs over BoosterCounters, so this list needs at least as many entries.
  static const char* kTypes[] = {BoosterTypes::Booster5050, BoosterTypes::BoosterFreeze,
                                 BoosterTypes::BoosterBullseye, BoosterTypes::BoosterSwapJobs};
  GameObject* counters = GameObject::Create("Boosters", root->transform());
  counters->transform()->set_localPosition({0, -3, 0});
  for (size_t i = 0; i < paper->BoosterCounters.size(); ++i) {
    BoosterCounter& counter = paper->BoosterCounters[i];
    counter.Type = kTypes[i];
    GameObject* booster =
        GameObject::Create(std::string("Booster_") + kTypes[i], counters->transform());
    booster->transform()->set_localPosition({-1.8f + 1.2f * static_cast<float>(i), 0, 0});
    GameObject* amount = GameObject::Create("Amount", booster->transform());
    counter.AmountContainer = amount;
    counter.AmountText =
        GameObject::Create("Text", amount->transform())->AddComponent<engine::TextLabel>();
    counter.PlusContainer = GameObject::Create("Plus", booster->transform());
  }

  GameObject* swap = GameObject::Create("SwapButtonContainer", root->transform());
  swap->transform()->set_localPosition({0, -3.8f, 0});
  // Render turns this on after dealing the jobs, so no swap can be tapped while the first set is
  // still loading.
  swap->SetActive(false);
  paper->SwapButtonContainer = swap;
  GameObject* swapButton = GameObject::Create("SwapButton", swap->transform());
  swapButton->AddComponent<engine::SpriteRenderer>();
  swapButton->AddComponent<engine::BoxCollider2D>()->size = {1.6f, 0.6f};
  swapButton->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->SwitchJobs();
  });

  GameObject* tutorial = GameObject::Create("Tutorial", root->transform());
  tutorial->SetActive(false);
  paper->Tutorial = tutorial;

  paper->SelectedJobOverlay = JobSpinnerSelectedJobOverlay::Create(root, nullptr, paper);
  return root;
}

}  // namespace game
