#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseOptions(args);
  if (parsed.help) {
    std::fputs(app::Usage().c_str(), stdout);
    return 0;
  }
  if (!parsed.ok) {
    std::fprintf(stderr, "colony: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
    return 2;
  }
  return 0;
}
