// SPDX-License-Identifier: MIT
#pragma once

// The shortest text that reads back as a single, laid out as std::to_chars(float) lays it out:
// the fewest characters, fixed or scientific notation (the fixed one on a tie), the value nearest
// among the shortest. For standard libraries that lack to_chars for floating point (the one the
// web edition is built with): the digits come from double-conversion, the layout from here, and
// a test holds the two together to to_chars where both exist.

#include <string>

std::string ShortestSingle(float Value);
