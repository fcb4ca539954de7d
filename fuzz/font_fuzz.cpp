// Font files: the check before stb_truetype reads a font, then a label that
// measures and draws (bold, several lines, code points from ASCII to past the
// basic plane) in it.
#include <cstddef>
#include <cstdint>

#include "engine/base/ref.h"
#include "engine/media/label.h"
#include "fuzz/scratch_files.h"

namespace {

constexpr const char* kText = "Wake up! \xe2\x80\x98Tea\xe2\x80\x99s ready\xe2\x80\xa6\xe2\x80\x99 0123456789\n"
                              "\xc3\x84\xc3\xa9\xc3\x9f \xce\xa9 \xe6\xbc\xa2 \xf0\x9f\x98\x80 AVAWToy";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    tf::fuzz::InputScope scope;
    tf::fuzz::writeAsset("fuzz.ttf", data, size);
    tf::RefPtr<tf::Label> label(
        tf::Label::createWithTTF(kText, "fuzz.ttf", 28, tf::Size(), tf::TextAlignment::Center));
    label->enableBold();
    return 0;
}
