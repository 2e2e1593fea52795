// One step of the demo's script: what the trader or the host does, and what the host must have been
// asked while the step ran. The runner prints one line per step (number, action, the host's requests)
// and writes the screen as <number>-<name>.png.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vexa::demo {

class DemoSession;

struct DemoStep {
    std::string name;    // the picture's name: lower case and dashes
    std::string action;  // the printed action
    std::function<void(DemoSession&)> run;
    // Host methods (TestHost's call names) that must each be called at least once during the step.
    std::vector<std::string> expected;
    // Checks what the step left on the screen or in the host; the empty text when all is well,
    // otherwise what went wrong. May be empty.
    std::function<std::string(DemoSession&)> check;
};

using DemoScript = std::vector<DemoStep>;

// The whole script, in order: each file of host/demo/steps/ adds its steps (DemoSteps.h).
DemoScript BuildDemoScript();

}  // namespace vexa::demo
