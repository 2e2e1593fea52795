/*
 * Gathers keys into a string until a pause or a refused key ends the sequence. OnKey arms the
 * timer, then lets Append judge the key. The running_ flag tells OnKey whether keys_ belongs to a
 * live sequence.
 */
#include "tools/quantity/CTimedInputSequenceGenerator.h"

#include <stdexcept>

namespace tools {
namespace {

// Called from the initializer list, so a zero period throws before timer_ is constructed.
unsigned CheckedPeriod(unsigned period)
{
    if (period == 0)
        throw std::invalid_argument("Elapsed time cannot be less than 1 ms");
    return period;
}

}  // namespace

CTimedInputSequenceGenerator::CTimedInputSequenceGenerator(unsigned periodMilliseconds)
    : timer_(CheckedPeriod(periodMilliseconds))
{
    timer_.Tick().connect([this] { OnTimeout(); });
}

CTimedInputSequenceGenerator::~CTimedInputSequenceGenerator()
{
    timer_.Stop();
    timer_.Tick().disconnect_all_slots();
}

bool CTimedInputSequenceGenerator::OnKey(unsigned key)
{
    // A refused key leaves keys_ readable; the old text goes only here, at the next key.
    if (!running_)
        keys_.clear();
    StartTimer();
    if (Append(key))
        return true;
    StopTimer();
    return false;
}

bool CTimedInputSequenceGenerator::Append(unsigned key)
{
    // Backspace on an empty buffer still counts as taken, so the timer keeps running.
    if (key == 8) {
        if (!keys_.empty())
            keys_.pop_back();
    } else {
        // Higher bits are dropped: 0x141 is stored as 0x41.
        keys_.push_back(static_cast<char>(key & 0xFF));
    }
    return true;
}

void CTimedInputSequenceGenerator::OnTimeout()
{
    StopTimer();
    keys_.clear();
}

void CTimedInputSequenceGenerator::StartTimer()
{
    if (timer_.GetInterval() != 0)
        timer_.Start();
    running_ = true;
}

void CTimedInputSequenceGenerator::StopTimer()
{
    if (timer_.GetInterval() != 0)
        timer_.Stop();
    running_ = false;
}

}  // namespace tools
