// The desktop's page opener: runs the platform's opener program with the
// address as its one argument.
//
// Guarantees: only web addresses (isWebAddress) are opened, anything else is
// refused with a log line; the program is started with posix_spawnp and an
// argument array, never through a shell, so the address is passed verbatim;
// open() does not wait for the program, and the finished program is reaped.
#pragma once

#include "engine/services/page_opener.h"

namespace tf {

class DesktopPageOpener final : public PageOpener {
public:
    explicit DesktopPageOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    bool open(const std::string& url) override;

private:
    std::string program_;
};

} // namespace tf
