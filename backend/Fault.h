#pragma once
// A broken answer a test asks the server to give for a script, to see how the
// client copes with what real networks and servers do.
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "backend/Reply.h"

namespace backend {

struct Fault {
  enum class Kind {
    Delay,           // wait, then the script's reply (or the one given)
    Drop,            // the connection closes before a complete reply
    HttpError,       // an error status with a plain text page
    EmptyBody,       // 200 and zero bytes
    WhiteSpaceBody,  // 200 and only white space
    MalformedBody,   // 200 and JSON cut short
    NullBody,        // 200 and the JSON literal null
    HtmlPage,        // 200 and an HTML page, as a proxy or portal sends
    ErrorObject,     // 200 and {"error": message}
    Body,            // 200 and the given body
  };

  Kind kind = Kind::Drop;
  std::chrono::milliseconds delay{0};
  // The answer sent in place of the script's. Empty for a drop, and for a
  // delay that falls through to the script.
  std::optional<Reply> reply;

  static Fault Delay(std::chrono::milliseconds wait, std::optional<Reply> reply = std::nullopt);
  static Fault Drop();
  static Fault HttpError(int status = 500);
  static Fault EmptyBody();
  static Fault WhiteSpaceBody();
  static Fault MalformedBody();
  static Fault NullBody();
  static Fault HtmlPage();
  static Fault ErrorObject(std::string message = "internal error");
  static Fault Body(std::string body, std::string content_type = kJsonType);
};

// The faults waiting per script, taken by the handler threads one call at a
// time.
class FaultQueue {
 public:
  // The next calls of script get the fault: `times` calls, or every call
  // until cleared when not given.
  void Inject(const std::string& script, Fault fault, std::optional<int> times);
  void Clear();
  // The fault for this call of script, if one waits.
  std::optional<Fault> Take(const std::string& script);

 private:
  struct Pending {
    Fault fault;
    std::optional<int> remaining;  // none: until cleared
  };
  std::mutex mutex_;
  std::map<std::string, std::deque<Pending>> faults_;
};

}  // namespace backend
