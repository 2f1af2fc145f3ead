/*
 * Loads the résumé once, lays it out as rows under a scrolling list and rebuilds those rows on a
 * change of order. Start posts the request, Replied keeps the jobs and chains, and Render draws
 * them from the top down through a running y and the line counter i. The loaded flag is the gate
 * between layout and re-sort: Render sets it last, and SetSortOrder ignores calls while it is
 * false. A re-sort works on the stored data and sends no new request.
 */
#include "game/jobs/ResumePopup.h"

#include <algorithm>
#include <string>

#include "engine/Debug.h"
#include "engine/Tween.h"
#include "game/common/TrekvaleManager.h"
#include "game/jobs/ResumeJobScript.h"
#include "game/net/WwwManager.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/PassportStarProgressBar.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SetSortingOrder.h"

namespace game {
namespace {

// A row made after the popup's draw order has spread takes the list's, so
// it draws and takes taps above the stack's overlay like the first rows.
void TakeListOrder(engine::GameObject* list, engine::GameObject* row) {
  const auto* order = list->GetComponent<SetSortingOrder>();
  if (!order || row->GetComponent<SetSortingOrder>()) return;
  auto* own = row->AddComponent<SetSortingOrder>();
  own->sortingOrder = order->sortingOrder;
  own->IgnoreList = order->IgnoreList;
}

void ReplaceMark(std::string& text, std::string_view mark, const std::string& value) {
  // Replaces the first occurrence only and leaves a text without the mark unchanged. With 5 earned
  // of 12, "[0] / [1]" becomes "5 / 12".
  if (const size_t at = text.find(mark); at != std::string::npos)
    text.replace(at, mark.size(), value);
}

}  // namespace

void ResumePopup::Show() { PopupsManager::Instance()->ShowPopup(kSceneName); }

void ResumePopup::Awake() {
  Handle(Popup::kRefreshPopup, &ResumePopup::RefreshPopup);
  if (Content) Content->SetActive(false);
}

void ResumePopup::Start() {
  Jobs.clear();
  JobChains.clear();
  SortOrder = ResumePopupOrder::Diploma;
  // The reply can come after the popup is gone; the guarded reference then reads as null and the
  // reply is dropped.
  engine::Ref<ResumePopup> self(this);
  WwwManager::DoPost(WwwManager::API_URL() + kResumeScript, std::nullopt,
                     [self](const std::optional<std::string>& reply) {
                       if (self) self->Replied(reply);
                     });
}

void ResumePopup::Replied(const std::optional<std::string>& reply) {
  engine::Debug::Log(reply ? WwwManager::LoggedBody(*reply) : "null");
  // Nothing came, or not a résumé: told, and it stays hidden, for the
  // player to close.
  const std::optional<Json> root = reply ? JsonReader::Parse(*reply) : std::nullopt;
  std::optional<ResumeData> data = root ? ResumeData::Read(*root) : std::nullopt;
  if (!data) {
    engine::Debug::LogWarning(kUnusableLog);
    WwwManager::ReportUnusableReply(kResumeScript, "no readable résumé");
    return;
  }
  Jobs = std::move(data->Jobs);
  JobChains = std::move(data->JobChains);
  if (ProgressBarGreen) ProgressBarGreen->SetActive(true);
  // No diploma yet: the bar stays empty.
  ProgressFill =
      data->Earned > 0 ? static_cast<float>(data->Earned) / static_cast<float>(data->Total) : 0;
  // The bar gets the share as a fraction: 3 of 12 gives 0.25, where integer division would give 0.
  // With none earned no division is made, so 0 of 0 gives 0 as well.
  if (auto* stars = ProgressBar ? ProgressBar->GetComponent<PassportStarProgressBar>() : nullptr)
    stars->SetCapacity(ProgressFill);
  if (JobsCollectedText) {
    std::string text = TrekvaleManager::GetTranslatedTerm(kTotalTerm);
    ReplaceMark(text, "[1]", std::to_string(data->Total));
    ReplaceMark(text, "[0]", std::to_string(data->Earned));
    JobsCollectedText->text = text;
  }
  StartCoroutine(Render());
}

void ResumePopup::AddChainRow(const ResumeChainJob& chain, float& y) {
  ResumeChainJobScript* row = ResumeChainJobScript::Build(
      JobsContainer->transform(), "JobChain (" + std::to_string(chain.JobChainId) + ")");
  row->Diplomas = JobChainTemplate->GetComponent<ResumeChainJobScript>()->Diplomas;
  engine::Transform* t = row->transform();
  t->set_localScale(JobTemplate->transform()->localScale());
  t->set_localPosition({JobChainTemplate->transform()->localPosition().x, y,
                        JobTemplate->transform()->localPosition().z});
  row->SetJob(chain, i % 2 == 0);
  TakeListOrder(JobsContainer->gameObject(), row->gameObject());
  y -= diffY;
  ++i;
}

void ResumePopup::AddJobRows(const std::vector<ResumeJob>& jobs, float& y) {
  const engine::Vector3 at = JobTemplate->transform()->localPosition();
  for (size_t k = 0; k < jobs.size(); ++k) {
    ResumeJobScript* row = ResumeJobScript::Build(JobsContainer->transform(),
                                                  "Job (" + std::to_string(jobs[k].JobId) + ")");
    row->Diplomas = JobTemplate->GetComponent<ResumeJobScript>()->Diplomas;
    engine::Transform* t = row->transform();
    t->set_localScale(JobTemplate->transform()->localScale());
    // Even k takes the template's side and odd k its mirror: with a template x of -2 the pair
    // stands at -3.2 and 3.2.
    t->set_localPosition({(k % 2 == 0 ? 1.0f : -1.0f) * kPairSpread * at.x, y, at.z});
    row->SetJob(jobs[k]);
    TakeListOrder(JobsContainer->gameObject(), row->gameObject());
    // A line ends after the second job of a pair or after the last job: three jobs take two lines,
    // so y falls by 4.8 and i rises by 2.
    if (k % 2 == 1 || k + 1 == jobs.size()) {
      y -= diffY;
      ++i;
    }
  }
}

engine::Routine ResumePopup::Render() {
  initiated = true;
  float y = JobTemplate->transform()->localPosition().y;
  scrollToY = y;
  i = 0;
  diffY = kRowStep;
  for (const ResumeList& list : OrderResume(JobChains, Jobs, SortOrder)) {
    for (const ResumeChainJob& chain : list.Chains) AddChainRow(chain, y);
    AddJobRows(list.Jobs, y);
  }
  currentY = y;
  if (Content) Content->SetActive(true);
  // Rows are built inactive and shown after this wait, when their positions are measured. The
  // loaded flag comes last, so no re-sort can start on a list still being laid out.
  co_await engine::WaitForSeconds(kShowRowsSeconds);
  ShowRows();
  JobsContainer->set_enabled(true);
  loaded = true;
}

void ResumePopup::ShowRows() {
  if (!JobsContainer) return;
  // The list scrolls as far as its lowest row lies below the origin.
  float limit = 0;
  for (engine::GameObject* row : Rows()) {
    row->SetActive(true);
    // A lowest row at world y -9.6 gives a limit of 9.6; rows all at or above 0 leave it at 0.
    limit = std::max(limit, -row->transform()->position().y);
  }
  JobsContainer->MaxScroll = limit;
}

void ResumePopup::OnEnable() {
  if (initiated) ShowRows();
}

std::vector<engine::GameObject*> ResumePopup::Rows() const {
  std::vector<engine::GameObject*> rows;
  if (!JobsContainer) return rows;
  for (engine::Transform* child : JobsContainer->transform()->children()) {
    engine::GameObject* go = child->gameObject();
    // The templates live in the same container as the rows. RemoveRows relies on this skip, as
    // later layouts still copy from them.
    if (go == JobTemplate.get() || go == JobChainTemplate.get()) continue;
    rows.push_back(go);
  }
  return rows;
}

void ResumePopup::RemoveRows() {
  for (engine::GameObject* row : Rows()) engine::Destroy(row);
}

void ResumePopup::SetSortOrder(ResumePopupOrder order) {
  if (!loaded || !JobsContainer) return;
  // Closed until Render has run again, so a second tap during the slides is ignored.
  loaded = false;
  engine::Ref<ResumePopup> self(this);
  engine::Transform* list = JobsContainer->transform();
  const engine::Vector3 from = list->localPosition();
  engine::Tweens::MoveLocal(list, {kSlideOutX, from.y, from.z}, kSlideOutSeconds)
      .SetEase(engine::Ease::OutExpo)
      .OnComplete([self, order, from] {
        if (!self || !self->JobsContainer) return;
        // The diploma button toggles between its two directions.
        self->SortOrder =
            order == ResumePopupOrder::Diploma && self->SortOrder == ResumePopupOrder::Diploma
                ? ResumePopupOrder::DiplomaReversed
                : order;
        // The old rows go while the list is slid out. The new ones are made only once it is back,
        // so it slides in empty.
        self->RemoveRows();
        engine::Transform* t = self->JobsContainer->transform();
        engine::Tweens::MoveLocal(t, from, kSlideInSeconds)
            .SetEase(engine::Ease::InOutSine)
            .OnComplete([self] {
              if (!self || !self->JobsContainer) return;
              // The scroll back takes 0.2 s and Render waits 1 s before ShowRows measures, so the
              // rows are measured with the list back at its start.
              self->JobsContainer->AnimateTo(self->JobsContainer->OrigScroll, kScrollBackSeconds);
              self->StartCoroutine(self->Render());
            });
      });
}

void ResumePopup::RefreshPopup() {
  // Rows outside the band stay undrawn under the popup that closed.
  for (engine::GameObject* row : Rows()) {
    const float y = row->transform()->position().y;
    const bool inBand = y >= kResumeBandBottom && y <= kResumeBandTop;
    if (auto* job = row->GetComponent<ResumeJobScript>(); job && job->initiated && job->Content)
      job->Content->SetActive(inBand);
    if (auto* chain = row->GetComponent<ResumeChainJobScript>();
        chain && chain->initiated && chain->Content)
      chain->Content->SetActive(inBand);
  }
}

}  // namespace game
