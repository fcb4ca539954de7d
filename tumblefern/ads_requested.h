// The advertisements the game asked the host to show in this run, for the run
// summary: each one's kind and game second, in the order asked.
//
// Guarantees: listening starts afresh with each clearAdsRequested(); main
// thread only.
#pragma once

#include <string>
#include <vector>

namespace tf {

struct AdRequest {
    std::string kind;
    double second = 0;
};

const std::vector<AdRequest>& adsRequested();
void clearAdsRequested();

} // namespace tf
