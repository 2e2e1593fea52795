// Plays the script: for each step one printed line (number, action, the host's requests during the
// step) and one picture of the screen named by number and step. A step whose expected request did not
// come, whose check fails or whose picture cannot be written fails the run.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "host/TestHost.h"
#include "host/demo/DemoStep.h"

namespace vexa::demo {

// The host calls of a step that are requests of the view (orders, defaults, tabs, focus), in the
// order made: the calls that only answer questions (colours, formatting, logging, accounts, rights)
// are left out.
std::vector<host::HostCall> Requests(const std::vector<host::HostCall>& calls);

// The expected methods that are missing from the calls, in the step's order.
std::vector<std::string> MissingRequests(const DemoStep& step, const std::vector<host::HostCall>& calls);

// The picture's file name: the two-digit number, a dash, the step's name.
std::string PictureName(int number, const std::string& name);

// Answers the process's exit code: 0 when every step passed.
int RunScript(DemoSession& session, const DemoScript& script, const std::filesystem::path& output, std::ostream& out);

}  // namespace vexa::demo
