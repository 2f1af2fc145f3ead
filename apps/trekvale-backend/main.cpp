// trekvale-backend: the loopback test backend on its own, for playing or
// poking at it with curl. Runs until SIGINT or SIGTERM.
#include <pthread.h>
#include <signal.h>

#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>
#include <string>

#include "backend/Server.h"

// An exception from the option setup, the server's constructor or Start ends in the handler at the
// bottom: one line on stderr and exit status 1. The locals of this block are already destroyed
// when that handler runs.
int main(int argc, char** argv) try {
  CLI::App app{"Trekvale loopback test backend"};
  int port = 0;
  std::string data_file;
  app.add_option("--port", port, "Port on 127.0.0.1; 0 picks a free one")
      ->check(CLI::Range(0, 65535));
  app.add_option("--data", data_file, "SQLite file for the state; in memory when not given");
  std::string outbox_dir;
  app.add_option("--outbox", outbox_dir,
                 "Folder of the mail outbox, where password reminders are written; default: "
                 "the folder of --data, or in memory only without it")
      ->check(CLI::ExistingDirectory);
  std::string signing_key = backend::kDefaultSigningKey;
  app.add_option("--signing-key", signing_key,
                 "Key that signs the game's requests (80 lower-case hexadecimal digits)")
      ->check([](const std::string& key) -> std::string {
        // CLI11 turns the option down with the message a check returns. It checks a key from the
        // command line; the default above does not pass through here.
        if (key.size() != 80) return "the signing key must be 80 hexadecimal digits";
        for (char c : key)
          if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return "the signing key must be lower-case hexadecimal digits";
        return "";
      });
  // Makes a check for a fixed number of lower-case hex digits. The inner lambda copies length and
  // what because it outlives this call. With length 8, 0a1b2c3d passes, 0A1B2C3D fails on its
  // capitals and 0a1b2c3 on its length.
  const auto lowerHex = [](std::size_t length, const std::string& what) {
    return [length, what](const std::string& value) -> std::string {
      if (value.size() != length)
        return what + " must be " + std::to_string(length) + " hexadecimal digits";
      for (char c : value)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
          return what + " must be lower-case hexadecimal digits";
      return "";
    };
  };
  std::string kelm_token = backend::kDefaultKelmAppToken;
  app.add_option("--kelm-token", kelm_token,
                 "App token of the analytics service (8 lower-case hexadecimal digits)")
      ->check(lowerHex(8, "the analytics app token"));
  std::string kelm_secret = backend::kDefaultKelmAppSecret;
  app.add_option("--kelm-secret", kelm_secret,
                 "Secret that signs the analytics requests (40 lower-case hexadecimal digits)")
      ->check(lowerHex(40, "the analytics app secret"));
  std::string identity_key;
  app.add_option("--identity-token-key", identity_key,
                 "Key of the identity tokens that social and Apple logins carry (the game "
                 "keeps its own in identity-token-key in its data folder); default: a random "
                 "key of this run")
      ->check([](const std::string& key) -> std::string {
        // An empty key is turned down here, so an empty identity_key after parsing means that the
        // option was not given. The note printed after the start relies on that.
        return key.empty() ? "the identity-token key must not be empty" : "";
      });
  // The macro returns from main on --help and on a bad option, so nothing below has started by
  // then.
  CLI11_PARSE(app, argc, argv);

  // Blocked before any thread starts, so the server threads inherit the mask
  // and the signals wait here for sigwait.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  backend::ServerOptions options;
  options.port = port;
  options.data_file = data_file;
  options.signing_key = signing_key;
  options.kelm.app_token = kelm_token;
  options.kelm.app_secret = kelm_secret;
  options.accounts.identity_token_key = identity_key;
  options.accounts.outbox_dir = outbox_dir;
  backend::Server server(options);
  server.Start();
  // With --port 0 this line is where the caller learns the picked port; std::endl flushes it at
  // once, also into a pipe.
  std::cout << "Listening on " << server.BaseUrl() << std::endl;
  // The key itself is never printed.
  if (identity_key.empty())
    std::cout << "Identity-token key: a random one for this run (not shown); social and "
                 "Apple logins need --identity-token-key with the client's key"
              << std::endl;
  int received = 0;
  // A signal that came while the server was starting stays pending, being blocked, and ends this
  // wait at once. Stop then runs as ordinary code on the main thread, not inside a signal handler.
  sigwait(&signals, &received);
  server.Stop();
  return 0;
} catch (const std::exception& e) {
  std::cerr << "trekvale-backend: " << e.what() << '\n';
  return 1;
}
