// The tumblefern program as a function, so tests can run it in-process.
//
// Guarantees: --help prints the options and exits 0; a wrong command line
// or a bad recording prints one line to `errors` and returns 2; otherwise
// the session runs headless or in a window and, at its end, exactly one line
// of JSON is printed to `out` (see Session::summaryJson).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tf {

int runProgram(const std::vector<std::string>& args, const std::string& defaultAssets, std::ostream& out,
               std::ostream& errors);

} // namespace tf
