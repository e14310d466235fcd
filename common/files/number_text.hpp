#pragma once

// Doubles written exactly as an output stream writes them by default (six
// significant digits, the shorter of fixed and exponent form, no trailing
// zeros), without the stream's per-number cost: the traces and fields that
// the programs write hold millions of numbers.

#include <cstddef>
#include <string>

namespace files {

// Room for any number write_number writes.
constexpr std::size_t NUMBER_TEXT_SIZE = 32;

// Writes `value` into `out` (at least NUMBER_TEXT_SIZE chars); returns the
// end of what it wrote. No terminating null.
char* write_number(char* out, double value);

// `value` as write_number writes it when that reads back as the same double,
// else in the same style with the fewest more significant digits that do:
// what a file must hold to give back the value it was read as.
char* write_exact_number(char* out, double value);

// `value` as write_number writes it.
std::string number_text(double value);

} // namespace files
