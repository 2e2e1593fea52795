// A command executor that records every command it is given and answers as told.
#pragma once

#include <utility>
#include <vector>

#include "controls/ZCommand.h"

namespace vexa::test {

class RecordingExecutor : public IZCommandExecutioner {
public:
    bool Execute(int command, int argument) override
    {
        calls.emplace_back(command, argument);
        return answer;
    }
    std::vector<std::pair<int, int>> calls;  // (command, argument) in order
    bool answer = true;
};

}  // namespace vexa::test
