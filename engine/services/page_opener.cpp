/*
 * Holds the installed page opener, with a logging one as default, and decides which strings count
 * as web addresses.
 */
#include "engine/services/page_opener.h"

#include <algorithm>
#include <cctype>

#include "engine/base/log.h"

namespace tf {
namespace {

class LoggingPageOpener final : public PageOpener {
public:
    bool open(const std::string& url) override
    {
        logInfo("open page %s (no browser on this host)", url.c_str());
        return false;
    }
};

std::unique_ptr<PageOpener>& installed()
{
    static std::unique_ptr<PageOpener> current = std::make_unique<LoggingPageOpener>();
    return current;
}

// Lower-cases only text, so prefix must already be lower case.
bool startsWithNoCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char t) { return std::tolower(static_cast<unsigned char>(t)) == p; });
}

} // namespace

PageOpener& pageOpener() { return *installed(); }

void setPageOpener(std::unique_ptr<PageOpener> opener)
{
    // Destroys the previous opener, so references taken from pageOpener() before this must not be
    // used again.
    installed() = opener ? std::move(opener) : std::make_unique<LoggingPageOpener>();
}

bool isWebAddress(const std::string& url)
{
    static const std::string schemes[] = {"http://", "https://"};
    auto scheme = std::find_if(std::begin(schemes), std::end(schemes),
                               [&](const std::string& s) { return startsWithNoCase(url, s); });
    if (scheme == std::end(schemes)) return false;
    std::size_t hostStart = scheme->size();
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#')
        return false;
    // Bytes from 0x80 up pass, so unescaped UTF-8 in an address is accepted.
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto b = static_cast<unsigned char>(c);
        return b <= 0x20 || b == 0x7F;
    });
}

} // namespace tf
