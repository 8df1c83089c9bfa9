// Entry point of kvel-razv, the headless companion of the window program.
#include <iostream>
#include <string>
#include <vector>

#include "razv_command.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return RunRazvCommand(args, std::cout, std::cerr);
}
