// Opening a web page in the platform's browser.
//
// Guarantees: the game reaches the installed opener through pageOpener();
// the default only logs the address; setPageOpener(nullptr) restores it.
// open() returns whether the page was handed to the platform.
#pragma once

#include <memory>
#include <string>

namespace tf {

class PageOpener {
public:
    virtual ~PageOpener() = default;
    virtual bool open(const std::string& url) = 0;
};

PageOpener& pageOpener();
void setPageOpener(std::unique_ptr<PageOpener> opener);

// An absolute http or https address with a host and no blanks or control characters.
bool isWebAddress(const std::string& url);

} // namespace tf
