#pragma once

#include "TestLibrary.h"

#include <cstdint>
#include <string>
#include <vector>

using Calls = std::vector<std::string>;

// The library calls made from the given call index on, in order.
inline Calls callsSince(std::int64_t first) {
    Calls calls;
    for (std::int64_t i = first; i < testlib_CallCount(); ++i)
        calls.emplace_back(testlib_Call(i));
    return calls;
}

// Those of them whose name is the given one.
inline Calls callsOf(const std::string& name, std::int64_t first = 0) {
    Calls kept;
    for (const std::string& call : callsSince(first))
        if (call.rfind(name + "(", 0) == 0)
            kept.push_back(call);
    return kept;
}
