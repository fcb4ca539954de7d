// Font files: the check before stb_truetype reads a font, then a bold label
// of two lines that measures and draws in it.
#include <cstddef>
#include <cstdint>

#include "engine/base/ref.h"
#include "engine/media/label.h"
#include "fuzz/scratch_files.h"

namespace {

// A few glyphs of every kind a cmap maps: ASCII, Latin-1, typographic punctuation, the basic
// plane and past it (two lines, so the line gap counts).
constexpr const char* kText = "Ag \xc3\xa9\xe2\x80\x99\xe2\x80\xa6\n0\xce\xa9\xe6\xbc\xa2\xf0\x9f\x98\x80W";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    tf::fuzz::InputScope scope;
    tf::fuzz::writeAsset("fuzz.ttf", data, size);
    tf::RefPtr<tf::Label> label(
        tf::Label::createWithTTF(kText, "fuzz.ttf", 24, tf::Size(), tf::TextAlignment::Center));
    label->enableBold();
    return 0;
}
