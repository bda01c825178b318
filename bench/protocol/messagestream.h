// A generated stream of realistic server messages for the receive-path benchmark.
#pragma once

#include <cstddef>
#include <string>

// count messages: user movements, table lists, chat lines, calls, cards and acknowledgements,
// each ended by byte 6.
std::string MakeServerStream(size_t count, unsigned seed = 12345);
