// tools::CTimedInputSequenceGenerator: a sequence of keys that ends when no key has come for a while.
// Keys arrive as virtual-key codes; every key taken restarts the inactivity timer (a tools::CTimer whose
// tick calls OnTimeout).
#pragma once

#include <string>

#include "tools/CTimer.h"

namespace tools {

class CTimedInputSequenceGenerator {
public:
    // Throws std::invalid_argument ("Elapsed time cannot be less than 1 ms") for a period of 0.
    explicit CTimedInputSequenceGenerator(unsigned periodMilliseconds);
    ~CTimedInputSequenceGenerator();
    CTimedInputSequenceGenerator(const CTimedInputSequenceGenerator&) = delete;
    CTimedInputSequenceGenerator& operator=(const CTimedInputSequenceGenerator&) = delete;

    // Starts a sequence when none runs (emptying the key buffer) and restarts the timer; true when
    // Append takes the key, else the timer stops and the answer is false.
    virtual bool OnKey(unsigned key);
    // Backspace (8) removes the last character of the key buffer; any other key appends its low 8 bits.
    virtual bool Append(unsigned key);
    // The period passed without a key: the sequence ends.
    virtual void OnTimeout();
    virtual void StartTimer();
    virtual void StopTimer();

    bool IsRunning() const { return running_; }
    const std::string& GetKeys() const { return keys_; }

private:
    std::string keys_;
    CTimer timer_;
    bool running_ = false;
};

}  // namespace tools
