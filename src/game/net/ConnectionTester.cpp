/*
 * Runs an endless coroutine that times fetches of the test page and turns each outcome into the
 * state of the warning sign and the wait before the next fetch. Build makes the probe and its
 * sign, Awake registers the probe and Start launches Probe, which hands each finished request to
 * FetchFailed or FetchSucceeded. Those two leave the next wait in NetworkCheckInterval, which
 * Probe reads after they return. A failure clears the running average, so the success that follows
 * it sets a new baseline instead of being compared.
 */
#include "game/net/ConnectionTester.h"

#include <cctype>
#include <cstdio>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"
#include "game/common/AlphaScript.h"
#include "game/common/GameSettings.h"
#include "game/common/Yielders.h"
#include "game/net/ConnectionTesterWarning.h"
#include "game/net/WwwManager.h"

namespace game {
namespace {

constexpr const char* kWarningSprite = "connection_warning";
constexpr const char* kEmptyPageError = "the test page came back empty";
constexpr const char* kNoErrorText = "the transfer failed";
// Above the scenes and their popups, in the screen's top left corner.
constexpr int kWarningSortingOrder = 30000;
constexpr float kWarningX = -4.2f;
constexpr float kWarningY = 4.4f;
constexpr float kLabelOffsetX = 0.7f;

// Up to seven significant digits, no trailing zeros.
std::string Milliseconds(float t) {
  // The longest %.7g result, such as -1.234567e+38, fits easily. 5230.5 prints as 5230.5, while
  // 12345678 becomes 1.234568e+07.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(t));
  return buf;
}

// An empty text counts as blank too. The cast matters where char is signed: isspace is undefined
// for negative values, which bytes above 127 would give.
bool Blank(const std::string& text) {
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

ConnectionTester* ConnectionTester::Instance() {
  return engine::InstanceSlot<ConnectionTester>().get();
}

engine::GameObject* ConnectionTester::Build() {
  using engine::GameObject;
  GameObject* root = GameObject::Create(kObjectName);
  engine::DontDestroyOnLoad(root);
  auto* tester = root->AddComponent<ConnectionTester>();

  GameObject* sign = GameObject::Create(kWarningName, root->transform());
  sign->transform()->set_localPosition({kWarningX, kWarningY, 0});
  auto* sprite = sign->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = std::make_shared<engine::Sprite>();
  sprite->sprite->name = kWarningSprite;
  sprite->sortingOrder = kWarningSortingOrder;
  GameObject* labelObject = GameObject::Create(kWarningLabelName, sign->transform());
  labelObject->transform()->set_localPosition({kLabelOffsetX, 0, 0});
  auto* label = labelObject->AddComponent<engine::TextLabel>();
  label->text = kWarningText;
  label->sortingOrder = kWarningSortingOrder;
  auto* warning = sign->AddComponent<ConnectionTesterWarning>();
  warning->alpha = sign->AddComponent<AlphaScript>();
  // The sign starts hidden, with its alpha reference already assigned for when ShowWarning first
  // activates it and the pulse starts.
  sign->SetActive(false);

  tester->Warning = sign;
  return root;
}

// Takes the slot unconditionally, so the latest probe to wake is the one Instance returns.
void ConnectionTester::Awake() { engine::InstanceSlot<ConnectionTester>() = this; }

void ConnectionTester::Start() { StartCoroutine(Probe()); }

void ConnectionTester::OnDestroy() { engine::ReleaseInstanceSlot(this); }

engine::Routine ConnectionTester::Probe() {
  co_await Yielders::Get(kFirstFetchDelay);
  // Zero skips the wait in the first round, which has already waited kFirstFetchDelay.
  float delay = 0;
  for (;;) {
    if (delay > 0) co_await Yielders::Get(delay);
    const double start = engine::Time::realtimeSinceStartup();
    auto request = engine::WebRequest::Get(WwwManager::API_URL() + kTestPage);
    // Without a bound, a backend that never answers would stop the probe
    // for good, and its warning would never show.
    request->set_timeout(GameSettings::Current().requestTimeoutSeconds);
    fetching_ = true;
    request->SendWebRequest();
    co_await request;
    fetching_ = false;
    ++fetchesFinished_;
    const auto elapsed =
        static_cast<float>((engine::Time::realtimeSinceStartup() - start) * 1000.0);
    if (request->result() != engine::WebResult::Success)
      FetchFailed(request->error().empty() ? kNoErrorText : request->error());
    else if (Blank(request->text()))
      FetchFailed(kEmptyPageError);
    else
      FetchSucceeded(elapsed);
    // Read only now, because the outcome handlers above choose the interval.
    delay = NetworkCheckInterval;
  }
}

void ConnectionTester::FetchFailed(const std::string& error) {
  engine::Debug::LogError(kErrorLog + error);
  SetBadConnection();
}

void ConnectionTester::FetchSucceeded(float t) {
  // Both are copied before SetBadConnection can zero the members; the average at the end needs the
  // old values.
  const int n = NetworkChecks;
  const float a = AvgNetworkSpeed;
  // The first fetch, or the first after a reset, has nothing to be
  // compared with, however slow it is.
  const bool compared = n > 0;
  // With an average of 100 ms a fetch is slow above 2000 ms. From an average of 250 ms up, the
  // fixed 5000 ms limit is the one that decides.
  if (compared && (t > kSlowFactor * a || t > kSlowMilliseconds)) {
    // This sets the error interval of 1 s, so the slow interval has to be assigned after it.
    SetBadConnection();
    NetworkCheckInterval = kSlowInterval;
    engine::Debug::Log(kBadLog + Milliseconds(t) + "ms.");
  } else if (compared && t < a && badConnection) {
    engine::Debug::Log(kImprovedLog + Milliseconds(t) + "ms.");
    badConnection = false;
    // The sign stays until a fetch shows the connection steady again.
    NetworkCheckInterval = kImprovedInterval;
  } else {
    ShowWarning(false);
    NetworkCheckInterval = kGoodInterval;
  }
  // Weighted by the old count: 4 fetches averaging 100 ms and a new one of 200 ms give (200 + 400)
  // / 5 = 120 ms. After a slow fetch the old average is still mixed in, but the count was zeroed
  // and restarts at 1.
  AvgNetworkSpeed = (t + a * static_cast<float>(n)) / static_cast<float>(n + 1);
  ++NetworkChecks;
}

void ConnectionTester::SetBadConnection() {
  badConnection = true;
  ShowWarning(true);
  NetworkCheckInterval = kErrorInterval;
  AvgNetworkSpeed = 0;
  NetworkChecks = 0;
}

// Leaves the sign, badConnection and the interval alone. The next successful fetch then has
// nothing to be compared with and hides the sign.
void ConnectionTester::ResetStatistics() {
  AvgNetworkSpeed = 0;
  NetworkChecks = 0;
}

void ConnectionTester::ShowWarning(bool shown) {
  if (Warning) Warning->SetActive(shown);
}

bool ConnectionTester::WarningShown() const { return Warning && Warning->activeSelf(); }

// With a sign present its visibility decides first: hidden reads as good whatever badConnection
// holds. Without one, only the flag is left to go by.
std::string ConnectionTester::StateName() const {
  if (!Warning) return badConnection ? "bad" : "good";
  if (!WarningShown()) return "good";
  return badConnection ? "bad" : "improved";
}

}  // namespace game
