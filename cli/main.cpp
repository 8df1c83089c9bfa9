// Entry point of kvel-razv, the headless companion of the window program.
#include <iostream>
#include <string>
#include <vector>

#include "kvel_razv.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return RunKvelRazv(args, std::cout, std::cerr);
}
