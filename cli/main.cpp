#include <iostream>

#include "OrvalisCli.h"

int main(int argc, char** argv) {
  // The process ends with the run: its models are left to the system.
  return RunOrvalis({argv + (argc > 0 ? 1 : 0), argv + argc}, std::cout, std::cerr, TRunEnd::LeaveModels);
}
