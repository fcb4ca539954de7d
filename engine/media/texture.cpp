/*
 * Loads pictures by name and keeps them cached. getTexture() reads only the PNG header and the
 * list of pictures, so a texture has its size and parts before its pixels exist. The pixels come
 * from ensureDecoded(), out of a worker's job or straight from the file, and pixelsUploaded()
 * undoes that step for file pictures so that it can run again. Names of pictures given to workers
 * wait in decodingAhead_ until a take function or clear() removes them. The helpers at the top
 * check list lines and turn boxes measured from the top into areas measured from the bottom.
 */
#include "engine/media/texture.h"

#include <cstdio>
#include <sstream>
#include <string_view>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/math/box.h"
#include "engine/media/asset_limits.h"
#include "engine/media/png_chunks.h"

namespace tf {

namespace {
// Written by the asset generator beside the pictures: "name<TAB>width<TAB>height" lines, and for a
// picture whose file holds only parts of it, eight numbers more for each part: where it lies in the
// picture (left, top, width, height, in the picture's units from its top-left corner) and in the
// file (the same, in pixels). A picture opaque over large boxes has a second line,
// "name<TAB>opaque" and four numbers for each box (left, top, width, height in the picture), and
// a picture stored whole that is black at one alpha in every pixel has "name<TAB>shade<TAB>alpha";
// a reader that takes only numbers skips those lines and keeps the first.
constexpr const char* kPictureSizesFile = "Picture_Sizes.txt";
constexpr int kPartNumbers = 8;
constexpr std::string_view kOpaqueWord = "opaque";
constexpr std::string_view kShadeWord = "shade";
constexpr std::size_t kBoxNumbers = 4;

// The whole numbers of a line after its name, or nothing when anything else is there.
std::optional<std::vector<long>> numbersOf(const std::string& text)
{
    std::istringstream in(text);
    std::vector<long> n;
    for (long v = 0; in >> v;) n.push_back(v);
    // Reading stops at the end of the text or at the first thing that is no number; only the first
    // sets eof. So "12 34" gives two numbers, "12 x" gives nothing, and blank text gives an empty
    // vector that callers must check for.
    if (!in.eof()) return std::nullopt;
    return n;
}

// A listed line's picture, or nothing when the line is malformed or a part lies outside the picture.
std::optional<TextureCache::Listed> parseListed(const std::string& numbers)
{
    const auto read = numbersOf(numbers);
    if (!read) return std::nullopt;
    const std::vector<long>& n = *read;
    // Valid counts are 2, 10, 18 and so on. The test for fewer than 2 comes first because the
    // subtraction is unsigned.
    if (n.size() < 2 || (n.size() - 2) % kPartNumbers != 0) return std::nullopt;
    const long w = n[0], h = n[1];
    if (w < 0 || h < 0 || w > kMaxPictureSide || h > kMaxPictureSide) return std::nullopt;
    TextureCache::Listed listed{Size(static_cast<float>(w), static_cast<float>(h)), {}, {}};
    for (std::size_t i = 2; i < n.size(); i += kPartNumbers) {
        const long* p = &n[i];
        // Every number is bounded before any is added or cast, which keeps the casts to int in
        // range.
        for (int k = 0; k < kPartNumbers; ++k)
            if (p[k] < 0 || p[k] > kMaxPictureSide) return std::nullopt;
        // p[0] to p[3] place the part in the picture and p[4] to p[7] in the file. Only the
        // picture side can be checked against a size here; partsOf() checks the file side once the
        // file's size is known.
        if (p[2] == 0 || p[3] == 0 || p[6] == 0 || p[7] == 0 || p[0] + p[2] > w || p[1] + p[3] > h) return std::nullopt;
        auto i32 = [](long v) { return static_cast<int>(v); };
        listed.parts.push_back({i32(p[0]), i32(p[1]), i32(p[2]), i32(p[3]), i32(p[4]), i32(p[5]), i32(p[6]), i32(p[7])});
    }
    return listed;
}

// An opaque line's boxes, or nothing when it is malformed or gives more than kMaxOpaqueAreas.
std::optional<std::vector<TextureCache::ListedBox>> parseOpaque(const std::string& numbers)
{
    const auto n = numbersOf(numbers);
    if (!n || n->empty() || n->size() % kBoxNumbers != 0 || n->size() / kBoxNumbers > kMaxOpaqueAreas)
        return std::nullopt;
    std::vector<TextureCache::ListedBox> boxes;
    for (std::size_t i = 0; i < n->size(); i += kBoxNumbers) {
        const long* b = &(*n)[i];
        for (std::size_t k = 0; k < kBoxNumbers; ++k)
            if (b[k] < 0 || b[k] > kMaxPictureSide) return std::nullopt;
        if (b[2] == 0 || b[3] == 0) return std::nullopt;
        auto i32 = [](long v) { return static_cast<int>(v); };
        boxes.push_back({i32(b[0]), i32(b[1]), i32(b[2]), i32(b[3])});
    }
    return boxes;
}

// Whether the picture's parts (the whole picture when it lists none) cover every box. A box left in
// more pieces than kMaxPieces on the way is not taken, so that no list costs much to read.
bool coveredByParts(const std::vector<TextureCache::ListedBox>& boxes, const TextureCache::Listed& picture)
{
    constexpr std::size_t kMaxPieces = 64;
    const int w = static_cast<int>(picture.size.width), h = static_cast<int>(picture.size.height);
    std::vector<BoxOf<int>> parts;
    for (const TextureCache::ListedPart& p : picture.parts)
        parts.push_back({p.left, p.top, p.left + p.width, p.top + p.height});
    // A picture without listed parts is stored whole, so one part spanning it stands in and the
    // loop below needs no special case.
    if (parts.empty()) parts.push_back({0, 0, w, h});
    for (const TextureCache::ListedBox& b : boxes) {
        // Begins with the whole box and cuts each part away; the box is covered when nothing
        // remains. A box from 0 to 100 across is used up by parts spanning 0 to 60 and 60 to 100,
        // though neither covers it alone.
        std::vector<BoxOf<int>> left{{b.left, b.top, b.left + b.width, b.top + b.height}};
        for (const BoxOf<int>& part : parts) {
            cutOut(left, part);
            if (left.empty() || left.size() > kMaxPieces) break;
        }
        // One uncovered box fails the whole set, and listed() then stores none of the picture's
        // boxes.
        if (!left.empty()) return false;
    }
    return true;
}

// The parts of a picture of that size whose file is w by h pixels; nothing when a listed part lies
// outside the file.
std::optional<std::vector<PicturePart>> partsOf(const TextureCache::Listed* listed, Size size, int w, int h)
{
    // This branch always yields a value, which is why createFromPixels() may dereference the
    // result unchecked.
    if (!listed || listed->parts.empty()) return std::vector<PicturePart>{{Rect(0, 0, size.width, size.height), {0, 0, 1, 1}}};
    std::vector<PicturePart> parts;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    for (const TextureCache::ListedPart& p : listed->parts) {
        if (p.fileLeft + p.fileWidth > w || p.fileTop + p.fileHeight > h) return std::nullopt;
        // The area's vertical axis is flipped while the texture coordinates keep counting from the
        // top. In a picture 100 high, a part with top 10 and height 30 gets its lower edge at 60;
        // file pixels 10 to 30 of a file 50 wide become u 0.2 to 0.6.
        parts.push_back({Rect(static_cast<float>(p.left), size.height - static_cast<float>(p.top + p.height),
                              static_cast<float>(p.width), static_cast<float>(p.height)),
                         {static_cast<float>(p.fileLeft) / fw, static_cast<float>(p.fileTop) / fh,
                          static_cast<float>(p.fileLeft + p.fileWidth) / fw,
                          static_cast<float>(p.fileTop + p.fileHeight) / fh}});
    }
    return parts;
}
} // namespace

Texture* Texture::createFromPixels(const std::string& name, int width, int height, std::vector<uint8_t> rgba)
{
    auto* t = makeAutoreleased<Texture>();
    t->name_ = name;
    t->width_ = width;
    t->height_ = height;
    t->contentSize_ = Size(static_cast<float>(width), static_cast<float>(height));
    t->parts_ = *partsOf(nullptr, t->contentSize_, width, height);
    t->pixels_ = PixelBuffer(std::move(rgba));
    // Marked as decoded and left without a path: ensureDecoded() never looks for a file, and
    // pixelsUploaded() never frees these pixels.
    t->decoded_ = true;
    return t;
}

bool Texture::ensureDecoded() const
{
    if (decoded_) return !broken_;
    // Set before the attempt, so a picture that fails is tried and logged once; later calls return
    // early with false through broken_.
    decoded_ = true;
    // A worker's job serves one decode only. It is dropped after use, so decoding again after an
    // upload reads the file.
    DecodedPicture picture = ahead_ ? PictureDecoder::take(*ahead_) : decodePictureFile(path_);
    ahead_.reset();
    // The parts' texture coordinates were worked out from the header's size, so pixels of another
    // size count as broken.
    if (!picture.ok || picture.width != width_ || picture.height != height_) {
        broken_ = true;
        logError("picture \"%s\" cannot be decoded", name_.c_str());
        return false;
    }
    pixels_ = std::move(picture.rgba);
    decodedWell_ = true;
    return true;
}

uint8_t Texture::shade() const { return broken_ ? 0 : shade_; }

const std::vector<Rect>& Texture::opaqueAreas() const
{
    static const std::vector<Rect> none;
    // decodedWell_ stays set when pixelsUploaded() clears decoded_, so the areas remain available
    // after the pixels are freed.
    return decodedWell_ && !broken_ ? opaque_ : none;
}

void Texture::pixelsUploaded() const
{
    // A broken picture must keep decoded_ set, or the next draw would decode and log it again.
    if (path_.empty() || broken_) return;
    pixels_ = PixelBuffer();
    decoded_ = false;
}

TextureCache& TextureCache::instance()
{
    static TextureCache cache;
    return cache;
}

bool TextureCache::readPngSize(const std::string& path, int& width, int& height)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // A PNG opens with an 8-byte signature, then the first chunk's 4-byte length and 4-byte type,
    // then width and height of 4 bytes each, which makes 24.
    unsigned char header[24];
    std::size_t n = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    if (n != sizeof header || !isPng(header, n)) return false;
    if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') return false;
    auto be32 = [&](int at) {
        return (static_cast<uint32_t>(header[at]) << 24) | (static_cast<uint32_t>(header[at + 1]) << 16) |
               (static_cast<uint32_t>(header[at + 2]) << 8) | header[at + 3];
    };
    // Sizes are big-endian: bytes 00 00 02 00 mean 512. The upper bound below makes the casts to
    // int exact, and the caller's variables are written only on success.
    uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// A cached picture returns at once; otherwise the file is found, its header read, and its size
// checked against the limit and the listed parts before anything is cached. Failures are not
// cached, so asking again repeats the lookup. The cache keeps a reference, so the returned pointer
// lasts only while the cache or another holder has it.
Texture* TextureCache::getTexture(const std::string& name)
{
    if (name.empty()) return nullptr;
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second.get();
    FileUtils& files = FileUtils::instance();
    std::string path = files.fullPath(name);
    int w = 0, h = 0;
    if (path.empty() || !readPngSize(path, w, h)) {
        files.reportMissingAsset(name);
        return nullptr;
    }
    if (w > kMaxPictureSide || h > kMaxPictureSide) {
        logError("picture \"%s\" is %dx%d, more than the %d pixels a side a phone takes; not loaded", name.c_str(), w,
                 h, kMaxPictureSide);
        files.reportMissingAsset(name);
        return nullptr;
    }
    const Listed* list = listed(name);
    // The listed size wins over the pixel count: a picture listed as 200 by 100 may be stored as
    // 100 by 50 and still measures 200 by 100.
    const Size size = list ? list->size : Size(static_cast<float>(w), static_cast<float>(h));
    auto parts = partsOf(list, size, w, h);
    if (!parts) {
        logError("picture \"%s\" is %dx%d, too small for the parts the list of pictures gives it; not loaded",
                 name.c_str(), w, h);
        files.reportMissingAsset(name);
        return nullptr;
    }
    RefPtr<Texture> t(new Texture());
    t->release();  // the RefPtr holds the only reference
    t->name_ = name;
    t->path_ = path;
    t->width_ = w;
    t->height_ = h;
    t->contentSize_ = size;
    t->parts_ = std::move(*parts);
    if (list) {
        // Boxes are flipped to count from the lower edge, as partsOf() does for parts, so both
        // share one coordinate system.
        for (const ListedBox& b : list->opaque)
            t->opaque_.emplace_back(static_cast<float>(b.left), size.height - static_cast<float>(b.top + b.height),
                                    static_cast<float>(b.width), static_cast<float>(b.height));
        t->shade_ = list->shade;
    }
    if (decodeAhead_) {
        t->ahead_ = PictureDecoder::instance().decodeAhead(path);
        // The name is stored rather than a pointer, so releasing the texture early leaves only a
        // name that the take functions skip.
        decodingAhead_.push_back(name);
    }
    cache_[name] = t;
    return t.get();
}

void TextureCache::decodeAhead(const std::vector<std::string>& names)
{
    if (!decodeAhead_) return;
    // The returned pointers can be ignored, because the cache holds each texture until a release
    // finds it unused.
    for (const std::string& name : names) getTexture(name);
}

const TextureCache::Listed* TextureCache::listed(const std::string& name)
{
    // Read on the first request and kept, even when the file is missing: the map is then empty and
    // is not read again until clear().
    if (!listedSizes_) {
        listedSizes_.emplace();
        auto text = FileUtils::instance().readText(kPictureSizesFile);
        std::istringstream lines(text.value_or(""));
        std::string line;
        // Boxes and shades are collected first and attached after the loop, since their lines may
        // come before the picture's own line and checking them needs its parts.
        std::map<std::string, std::vector<ListedBox>> opaque;
        std::map<std::string, uint8_t> shades;
        while (std::getline(lines, line)) {
            auto tab = line.find('\t');
            if (tab == std::string::npos) continue;
            // What follows the name and a word (shade, opaque), or nothing when the line has another.
            auto after = [&line, tab](std::string_view word) -> std::optional<std::string> {
                if (std::string_view(line).substr(tab + 1, word.size()) != word) return std::nullopt;
                return line.substr(tab + 1 + word.size());
            };
            if (auto numbers = after(kShadeWord)) {
                const auto n = numbersOf(*numbers);
                // Alpha 0 is refused because a shade of 0 already means that the picture is no
                // shade.
                if (n && n->size() == 1 && (*n)[0] > 0 && (*n)[0] <= 255)
                    shades[line.substr(0, tab)] = static_cast<uint8_t>((*n)[0]);
                continue;
            }
            if (auto numbers = after(kOpaqueWord)) {
                if (auto boxes = parseOpaque(*numbers)) opaque[line.substr(0, tab)] = std::move(*boxes);
                continue;
            }
            // The text passed on still begins with the tab, which number reading skips as white
            // space. A malformed line leaves the picture unlisted unless another line names it.
            if (auto picture = parseListed(line.substr(tab))) (*listedSizes_)[line.substr(0, tab)] = *picture;
        }
        for (const auto& [listedName, alpha] : shades) {
            auto picture = listedSizes_->find(listedName);
            // A shade must be stored whole, so one listed with parts is ignored.
            if (picture != listedSizes_->end() && picture->second.parts.empty()) picture->second.shade = alpha;
        }
        for (auto& [listedName, boxes] : opaque) {
            auto picture = listedSizes_->find(listedName);
            if (picture != listedSizes_->end() && coveredByParts(boxes, picture->second))
                picture->second.opaque = std::move(boxes);
        }
    }
    auto it = listedSizes_->find(name);
    return it == listedSizes_->end() ? nullptr : &it->second;
}

std::optional<Size> TextureCache::listedSize(const std::string& name)
{
    const Listed* picture = listed(name);
    if (!picture) return std::nullopt;
    return picture->size;
}

// Dropping the list as well makes the next request read it afresh, as a change of asset folder
// needs. Textures that nodes still hold live on outside the cache.
void TextureCache::clear()
{
    cache_.clear();
    decodingAhead_.clear();
    listedSizes_.reset();
}

// Makes one pass that moves finished pictures to the result and packs the remaining names to the
// front in their order. With a limit of 10 and finished pictures of 6, 5 and 4, it takes 6, leaves
// 5 because 11 is too much, then takes 4. The first finished picture is taken whatever its size,
// so one larger than the limit cannot block the queue. The pointers carry no reference of their
// own.
std::vector<Texture*> TextureCache::takeDecodedAhead(std::size_t bytes)
{
    std::vector<Texture*> ready;
    std::size_t taken = 0;
    auto keep = decodingAhead_.begin();
    for (auto it = decodingAhead_.begin(); it != decodingAhead_.end(); ++it) {
        auto found = cache_.find(*it);
        if (found == cache_.end() || !found->second->ahead_) continue;  // released, or already drawn
        Texture* t = found->second.get();
        if ((ready.empty() || taken + t->byteSize() <= bytes) && t->isDecodedAhead()) {
            ready.push_back(t);
            taken += t->byteSize();
            continue;
        }
        // The test avoids moving a string onto itself, which could lose its contents.
        if (keep != it) *keep = std::move(*it);
        ++keep;
    }
    decodingAhead_.erase(keep, decodingAhead_.end());
    return ready;
}

std::vector<std::string> TextureCache::names() const
{
    std::vector<std::string> out;
    for (const auto& entry : cache_) out.push_back(entry.first);
    return out;
}

// Does not wait for the workers: a returned texture may be unfinished, and ensureDecoded() is what
// takes its job.
std::vector<Texture*> TextureCache::takeAllDecodingAhead()
{
    std::vector<Texture*> all;
    for (const std::string& name : decodingAhead_) {
        auto found = cache_.find(name);
        if (found != cache_.end() && found->second->ahead_) all.push_back(found->second.get());
    }
    decodingAhead_.clear();
    return all;
}

bool TextureCache::holds(const std::string& name, const Texture* texture) const
{
    auto it = cache_.find(name);
    return it != cache_.end() && it->second.get() == texture;
}

void TextureCache::releaseUnused()
{
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A count of 1 is the cache's own reference, which holds because getTexture() gives up the
        // one from creation. erase() returns the next entry, so the loop steps forward only when
        // it keeps one.
        if (it->second->referenceCount() == 1) it = cache_.erase(it);
        else ++it;
    }
}

} // namespace tf
