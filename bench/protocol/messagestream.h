// A generated stream of realistic server messages for the receive-path benchmark.
#pragma once

#include <cstddef>
#include <string>

// The table the member of the stream sits at (as North) and whose calls and cards the stream
// carries, besides those of other tables.
constexpr const char* kOwnTable = "eigen";

// count messages: user movements, table lists, chat lines, calls and cards (half of them at the
// member's own table: new boards, a legal auction and 52 legal cards each), and acknowledgements,
// each ended by byte 6.
std::string MakeServerStream(size_t count, unsigned seed = 12345);
