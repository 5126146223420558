#pragma once

#include <chrono>
#include <thread>

// Waits until condition() holds, looking every 10 ms up to the limit; returns condition().
template <class Condition>
bool waitUntil(Condition condition, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}
