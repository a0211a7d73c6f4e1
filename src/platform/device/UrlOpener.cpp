/*
 * Checks a URL's text, then starts the configured program with that URL as its one argument. Open
 * refuses whatever IsOpenable rejects before any process is made. Spawn forks twice and waits on a
 * pipe, so it can tell the caller whether exec failed although the program itself is never waited
 * for.
 */
#include "platform/device/UrlOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"

namespace platform {
namespace {

std::string& CurrentProgram() {
  static std::string program = "xdg-open";
  return program;
}

}  // namespace

bool UrlOpener::IsOpenable(std::string_view url, bool httpsOnly) {
  if (url.size() > 8192) return false;
  for (char c : url) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  std::string lower = NumberText::ToLowerInvariant(url.substr(0, 8));
  size_t schemeLength = 0;
  if (lower.rfind("https://", 0) == 0)
    schemeLength = 8;
  else if (!httpsOnly && lower.rfind("http://", 0) == 0)
    schemeLength = 7;
  if (schemeLength == 0) return false;
  std::string_view rest = url.substr(schemeLength);
  std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool UrlOpener::Open(std::string_view url, bool httpsOnly) {
  if (!IsOpenable(url, httpsOnly)) {
    Log::Warning(std::string("UrlOpener: refused to open a URL that is not ") + (httpsOnly ? "https" : "http(s)"));
    return false;
  }
  if (!Spawn({CurrentProgram(), std::string(url)})) {
    Log::Warning("UrlOpener: the browser could not be started (" + CurrentProgram() + ")");
    return false;
  }
  return true;
}

bool UrlOpener::Spawn(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  // Everything the children use is made before fork: after it only async-signal-safe calls run.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int report[2];
  // O_CLOEXEC lets a successful exec close the program's write end by itself, which is what ends
  // the read below.
  if (pipe2(report, O_CLOEXEC) != 0) return false;

  pid_t middle = fork();
  if (middle < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (middle == 0) {
    // The middle child exits at once, so the program is adopted by init and never left a zombie.
    setsid();
    if (fork() == 0) {
      close(report[0]);
      int devnull = open("/dev/null", O_RDWR);
      if (devnull >= 0) dup2(devnull, STDIN_FILENO);
      execvp(args[0], args.data());
      int error = errno;
      ssize_t ignored = write(report[1], &error, sizeof error);
      (void)ignored;
      // _exit skips the exit handlers and stream buffers copied from the parent, which must not
      // run or be flushed twice.
      _exit(127);
    }
    _exit(0);
  }
  // The parent must drop its own write end first, or the read below would never see the end of the
  // pipe and would block.
  close(report[1]);
  int status = 0;
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes without data when exec succeeded; it carries errno when exec failed.
  int error = 0;
  ssize_t n;
  do {
    n = read(report[0], &error, sizeof error);
  } while (n < 0 && errno == EINTR);
  close(report[0]);
  return n == 0;
}

void UrlOpener::SetProgram(std::string program) { CurrentProgram() = std::move(program); }
const std::string& UrlOpener::Program() { return CurrentProgram(); }

}  // namespace platform
