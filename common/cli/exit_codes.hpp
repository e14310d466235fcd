#pragma once

// The exit statuses both programs end with, besides 0 (success).

namespace cli {

constexpr int EXIT_NO_DISPLAY = 1;
constexpr int EXIT_BAD_FILE = 1;
constexpr int EXIT_USAGE = 2;
// An answer or an output that could not be written (a full disk).
constexpr int EXIT_CANNOT_WRITE = 1;
// pathmoor --batch --check-optimal: a weight-1.0 cost differs from its
// published length.
constexpr int EXIT_COSTS_DIFFER = 3;

} // namespace cli
