// The engine's web layer against the real loopback backend: fields in order,
// replies delivered inside a frame on the main thread, and every injected
// fault seen as the transport reports it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "BackendWorldTest.h"
#include "backend/Server.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

class WebBackendTest : public testing_support::BackendWorldTest {
 protected:
  // Raw transfers: the backend takes them unsigned here.
  backend::ServerOptions ServerOptions() const override {
    // The remaining options keep their defaults. With the signature check off, the forms below can
    // be posted through plain WebRequest calls that attach none.
    backend::ServerOptions o;
    o.require_signature = false;
    return o;
  }
};

// Runs one POST in a coroutine and notes the frame and the thread on which it resumed. doneFrame
// stays at -1 until then, so the test can poll it. The request is kept in a field so that its
// result and text can still be read once the coroutine has ended.
struct Poster : Behaviour {
  std::shared_ptr<WebRequest> request;
  long doneFrame = -1;
  std::thread::id doneThread;
  // Both parameters are taken by value because a coroutine moves them into its own frame.
  // References to the caller's temporaries would dangle if the body ran on after the calling
  // expression had ended.
  Routine Send(std::string url, WebRequest::Form form) {
    request = WebRequest::Post(std::move(url), std::move(form))->SendWebRequest();
    co_await request;
    doneFrame = Time::frameCount();
    doneThread = std::this_thread::get_id();
  }
};

TEST_F(WebBackendTest, PostArrivesInOrderAndTheReplyResumesTheRoutineOnTheMainThread) {
  // Echoes the name field back, so a single reply shows both that the field was decoded on the way
  // in and that its text survived the way out. A missing field would give an empty string, not an
  // error.
  server().Handle("greet.php", [](const backend::ScriptCall& call) {
    return backend::Reply::Json(backend::Envelope({{"hello", call.Field("name").value_or("")}}));
  });
  auto* poster = GameObject::Create("Poster")->AddComponent<Poster>();
  // Read before the coroutine starts. The later check for a strictly greater doneFrame then shows
  // that the reply was not handed over within the frame that sent it.
  long startFrame = Time::frameCount();
  poster->StartCoroutine(
      poster->Send(ApiUrl() + "greet.php", {{"name", "Zoë & co"}, {"b", "2"}, {"a", "1"}}));
  ASSERT_TRUE(RunUntil([&] { return poster->doneFrame >= 0; }));

  EXPECT_GT(poster->doneFrame, startFrame);
  EXPECT_EQ(poster->doneThread, std::this_thread::get_id());
  EXPECT_EQ(poster->request->result(), WebResult::Success);
  // The whole text is compared, which pins the order of the envelope's keys and shows that "ë" and
  // "&" come back unescaped.
  EXPECT_EQ(poster->request->text(), R"({"success":true,"code":0,"data":{"hello":"Zoë & co"}})");
  auto calls = server().Received();
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].fields.size(), 3u);
  EXPECT_EQ(calls[0].fields[0], (std::pair<std::string, std::string>{"name", "Zoë & co"}));
  // "b" was given before "a", so sorting the fields by name on either side would swap these two
  // and fail here.
  EXPECT_EQ(calls[0].fields[1].first, "b");
  EXPECT_EQ(calls[0].fields[2].first, "a");
}

// One row pairs an injected fault with what the client must report for it.
struct FaultCase {
  const char* name;
  backend::Fault fault;
  WebResult result;
  long status;
  const char* body;       // expected body; nullptr: not checked
  const char* errorPart;  // part of the error text; "" means none
};

class WebFaultTest : public WebBackendTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(WebFaultTest, ReachesTheClientAsTheTransportReportsIt) {
  const FaultCase& c = GetParam();
  server().Handle("ok.php", [](const backend::ScriptCall&) {
    return backend::Reply::Json(backend::Envelope());
  });
  server().InjectFault("ok.php", c.fault, 1);
  auto req = WebRequest::Post(ApiUrl() + "ok.php", {{"x", "1"}})->SendWebRequest();
  ASSERT_TRUE(RunUntil([&] { return req->isDone(); }));
  EXPECT_EQ(req->result(), c.result);
  EXPECT_EQ(req->responseCode(), c.status);
  // nullptr and "" mean different things: the Empty row has "" and so demands an empty body, while
  // a nullptr row leaves the body unchecked.
  if (c.body) {
    EXPECT_EQ(req->text(), c.body);
  }
  // Reads the first character, so errorPart must never be null. A part that is not empty is
  // searched for within the error; an empty one demands that there is no error text at all.
  if (*c.errorPart) {
    EXPECT_NE(req->error().find(c.errorPart), std::string::npos) << req->error();
  } else {
    EXPECT_EQ(req->error(), "");
  }

  // The fault was for one call: the next one is answered normally.
  auto again = WebRequest::Post(ApiUrl() + "ok.php", {})->SendWebRequest();
  ASSERT_TRUE(RunUntil([&] { return again->isDone(); }));
  EXPECT_EQ(again->result(), WebResult::Success);
}

// Faults that only spoil the body still count as Success with status 200, since the transport does
// not judge what it carries. Only Drop and Http500 fail. Drop expects 200 together with
// ConnectionError: the status had arrived before the transfer broke off.
INSTANTIATE_TEST_SUITE_P(
    Faults, WebFaultTest,
    ::testing::Values(
        FaultCase{"Delay", backend::Fault::Delay(50ms), WebResult::Success, 200,
                  R"({"success":true,"code":0,"data":{}})", ""},
        FaultCase{"Drop", backend::Fault::Drop(), WebResult::ConnectionError, 200, nullptr,
                  "transfer"},
        FaultCase{"Http500", backend::Fault::HttpError(500), WebResult::ProtocolError, 500, nullptr,
                  "HTTP/1.1 500 Internal Server Error"},
        FaultCase{"Empty", backend::Fault::EmptyBody(), WebResult::Success, 200, "", ""},
        FaultCase{"WhiteSpace", backend::Fault::WhiteSpaceBody(), WebResult::Success, 200, nullptr,
                  ""},
        FaultCase{"Malformed", backend::Fault::MalformedBody(), WebResult::Success, 200, nullptr,
                  ""},
        FaultCase{"Null", backend::Fault::NullBody(), WebResult::Success, 200, "null", ""},
        FaultCase{"Html", backend::Fault::HtmlPage(), WebResult::Success, 200, nullptr, ""},
        FaultCase{"ErrorKey", backend::Fault::ErrorObject("db down"), WebResult::Success, 200,
                  R"({"error":"db down"})", ""},
        FaultCase{"Given", backend::Fault::Body("plain words", "text/plain"), WebResult::Success,
                  200, "plain words", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebBackendTest, ATimeoutEndsATransferTheServerHolds) {
  server().Handle("slow.php", [](const backend::ScriptCall&) {
    return backend::Reply::Json(backend::Envelope());
  });
  server().InjectFault("slow.php", backend::Fault::Delay(5000ms), 1);
  auto req = WebRequest::Post(ApiUrl() + "slow.php", {});
  // 0.2 seconds against a reply held back for 5, so the time-out has to be what ends the transfer.
  req->set_timeout(0.2);
  req->SendWebRequest();
  ASSERT_TRUE(RunUntil([&] { return req->isDone(); }, 60));
  EXPECT_EQ(req->result(), WebResult::ConnectionError);
  // Without its first letter the text matches both "Timed out" and "timed out".
  EXPECT_NE(req->error().find("imed out"), std::string::npos) << req->error();
}

// Transfers reuse the handles of finished ones; nothing of an earlier
// request (method, headers, time-out, form) may carry over to the next.
TEST_F(WebBackendTest, ARequestCarriesNothingOfTheOneBeforeIt) {
  server().Handle("slow.php", [](const backend::ScriptCall&) {
    return backend::Reply::Json(backend::Envelope());
  });
  server().Handle("plain.php", [](const backend::ScriptCall&) {
    return backend::Reply::Json(backend::Envelope());
  });
  // The first request sets everything that could leak: a form, a header and a short time-out. The
  // value "1 + 1" holds both a plus and spaces, so the check on the received fields also covers
  // their escaping.
  auto first = WebRequest::Post(ApiUrl() + "slow.php", {{"a", "1 + 1"}});
  first->SetRequestHeader("X-Probe", "yes");
  first->set_timeout(0.2);
  server().InjectFault("slow.php", backend::Fault::Delay(5000ms), 1);
  first->SendWebRequest();
  ASSERT_TRUE(RunUntil([&] { return first->isDone(); }, 60));
  ASSERT_EQ(first->result(), WebResult::ConnectionError);

  for (int i = 0; i < 3; ++i) {
    // Slower than the first one's time-out, and still answered.
    server().InjectFault("plain.php", backend::Fault::Delay(400ms), 1);
    auto next = WebRequest::Post(ApiUrl() + "plain.php", {});
    next->SendWebRequest();
    ASSERT_TRUE(RunUntil([&] { return next->isDone(); }, 60));
    EXPECT_EQ(next->result(), WebResult::Success) << next->error();
    // A GET straight after a POST would go wrong if the method or the form stayed on the reused
    // handle.
    auto page = WebRequest::Get(BaseUrl() + "connection-test.html");
    page->SendWebRequest();
    ASSERT_TRUE(RunUntil([&] { return page->isDone(); }, 60));
    EXPECT_EQ(page->result(), WebResult::Success) << page->error();
    EXPECT_FALSE(page->text().empty());
  }
  const auto calls = server().Received();
  // One call to slow.php, which counts although the client gave up on it, and three to plain.php.
  // The three page requests are not among them.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].Header("X-Probe"), "yes");
  EXPECT_EQ(calls[0].fields, (backend::Fields{{"a", "1 + 1"}}));
  // Starts at 1 because entry 0 is the request that did carry the header and the field.
  for (std::size_t i = 1; i < calls.size(); ++i) {
    EXPECT_FALSE(calls[i].Header("X-Probe").has_value());
    EXPECT_TRUE(calls[i].fields.empty());
  }
}

}  // namespace
