// The demo host: plays the scripted session with the control and writes a picture of each step into
// the output folder. Usage: vexa_demo --output <folder>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "host/demo/DemoRunner.h"
#include "host/demo/DemoSession.h"

int main(int argc, char** argv)
{
    if (argc != 3 || std::strcmp(argv[1], "--output") != 0 || !*argv[2]) {
        std::cerr << "usage: vexa_demo --output <folder>\n";
        return 2;
    }
    const std::filesystem::path output = argv[2];
    std::error_code error;
    std::filesystem::create_directories(output, error);
    if (error || !std::filesystem::is_directory(output)) {
        std::cerr << "vexa_demo: cannot make the folder " << output.string() << "\n";
        return 1;
    }
    vexa::demo::DemoSession session;
    const std::string failed = session.Open(output);
    if (!failed.empty()) {
        std::cerr << "vexa_demo: " << failed << "\n";
        return 1;
    }
    return vexa::demo::RunScript(session, vexa::demo::BuildDemoScript(), output, std::cout);
}
