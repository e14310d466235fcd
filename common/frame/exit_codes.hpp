#pragma once

// The exit statuses both programs end with, besides 0 (success).

namespace cli {

constexpr int EXIT_NO_DISPLAY = 1;
constexpr int EXIT_BAD_FILE = 1;
constexpr int EXIT_USAGE = 2;

} // namespace cli
