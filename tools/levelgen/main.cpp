// levelgen: writes the level assets and the shipped default level strings.
//   levelgen <assets/levels folder>   write every file (only those whose text changed)
//   levelgen --preview                print a map of every level
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "LevelGenerator.h"
#include "LevelWriter.h"

int main(int argc, char** argv) {
  try {
    if (argc == 2 && std::string(argv[1]) == "--preview") {
      for (const auto& d : levelgen::Levels()) std::fputs(levelgen::Preview(levelgen::Generate(d)).c_str(), stdout);
      return 0;
    }
    if (argc != 2) {
      std::fputs("usage: levelgen <output folder> | --preview\n", stderr);
      return 2;
    }
    int written = 0;
    std::vector<std::string> notes;
    for (const auto& file : levelgen::GenerateFiles(&notes)) {
      if (levelgen::WriteIfChanged(std::string(argv[1]) + "/" + file.name, file.text)) ++written;
    }
    for (const auto& line : notes) std::printf("levelgen: %s\n", line.c_str());
    std::printf("levelgen: %d file(s) updated in %s\n", written, argv[1]);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "levelgen: %s\n", e.what());
    return 1;
  }
}
