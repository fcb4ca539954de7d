// Pictures by asset name, cached.
//
// Guarantees: a picture's size comes from its PNG header (24 bytes) without
// decoding it, or from the asset folder's list of pictures when that names
// it: the generator may store a picture at fewer pixels than its size (art
// no larger than it is ever drawn), or only the parts of it that paint (a
// mostly clear layer trimmed to what it paints, or cut into a few pieces
// packed in its file, each with the picture's own pixels around it), and the
// list keeps its size and where each part lies in the picture and in the
// file, so a node places and scales it as the whole picture and nothing shows
// outside its parts. A missing or unreadable picture gives no texture (null), is
// counted as a missing asset and logged once by name; so is a picture of
// more than kMaxPictureSide pixels a side, or one whose file is too small for
// the parts the list gives it, with an error line saying so (it is never
// decoded); a list line with a part outside its picture is not taken. The list of picture sizes is read once per asset
// folder; a size in it is at most kMaxPictureSide a side. Textures made from
// pixels (text, built-in dots) carry a unique name of their own.
//
// Where a large picture is opaque, the list says so too: a few boxes, each
// covered by its parts, over which every pixel its file shows (and the
// file's pixels one around, which a screen pixel there blends in) has alpha
// 255. A picture gives them (opaqueAreas) once its file has decoded well, so
// a drawing that leaves out what they hide never leaves a hole where a
// broken file draws nothing; a picture with a box its parts do not cover, or
// more than kMaxOpaqueAreas of them, gives none. A picture black in every
// pixel at one alpha, stored whole, is listed as a shade with that alpha
// (shade()), so a drawing can fold it into what lies under it; a file that
// fails to decode is no shade.
//
// Pictures live as long as a node uses them:
// - Decoded before need: where pictures are drawn (a renderer was made), a
//   picture starts decoding on a worker thread the moment a node asks for
//   it, which is when its scene is created; each frame the renderer uploads
//   a few of those the workers have finished, so a scene coming in behind a
//   transition is on the GPU before it shows; a frame that draws a picture
//   still waiting takes its pixels (or decodes them itself if no worker has
//   begun).
//   A host that will draw may switch this on before it has a renderer, and a
//   scene may name the pictures of the scene that follows it, so those decode
//   while the host opens its window or while the scene before them plays.
//   Without a renderer (headless runs without frames) nothing is decoded.
// - The pixels of a picture file are freed once the renderer has uploaded
//   them, and decoded again from the file should it need them once more;
//   pixels made in memory (text) are kept, they cannot be read again.
// - At every scene change the director has the cache release the pictures
//   no living node uses; the renderer then deletes their GPU copies.
//
// Resident budget: the GPU holds the pictures of the living scenes (the
// running one, those covered beneath it, and a transition's outgoing one)
// once drawn, and text drawn in the last two seconds; the CPU holds only
// pictures decoded and not yet uploaded (those of a scene being created or
// named ahead for a scene to come, and pictures waiting off screen). Kept under 200 MiB for the whole process
// through a drawn autoplay of every level (tools/perf-table measures it).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/picture_decoder.h"

#include "engine/base/ref.h"
#include "engine/math/geometry.h"

namespace tf {

// At most this many opaque boxes a picture.
constexpr std::size_t kMaxOpaqueAreas = 8;

// A part of a picture: where it lies in the picture (design units from its lower-left corner) and
// the texture coordinates of its pixels in the file (u0, v0, u1, v1; v0 at the top).
struct PicturePart {
    Rect area;
    float uv[4];
};

class Texture : public Ref {
public:
    static Texture* createFromPixels(const std::string& name, int width, int height, std::vector<uint8_t> rgba);

    const std::string& getName() const { return name_; }
    // Size in design units at scale 1: the listed size, else the size in pixels.
    Size getContentSize() const { return contentSize_; }
    // The parts its file holds, at least one: the whole picture on the whole file unless trimmed or cut.
    const std::vector<PicturePart>& parts() const { return parts_; }
    // Where the picture is opaque (like the parts' areas, from its lower-left corner): none until
    // its file has decoded well, nor once it fails to.
    const std::vector<Rect>& opaqueAreas() const;
    // A shade: every pixel black at one alpha, the picture whole on its file, as the list of
    // pictures says; that alpha, or 0 when it is not one (nor once its file fails to decode).
    uint8_t shade() const;
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    // Decodes on first use; false when the file cannot be decoded (then it draws as nothing).
    bool ensureDecoded() const;
    const PixelBuffer& pixels() const { return pixels_; }
    // The renderer has its own copy: the pixels of a picture file are freed (decoded again if asked for).
    void pixelsUploaded() const;
    // Decoded ahead by a worker and not yet taken: ensureDecoded() returns at once.
    bool isDecodedAhead() const { return ahead_ && PictureDecoder::isDone(*ahead_); }
    std::size_t byteSize() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4; }
    // Bumped when the pixels change, so the renderer uploads them again.
    uint32_t generation() const { return generation_; }

private:
    friend class TextureCache;
    std::string name_;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    Size contentSize_;
    std::vector<PicturePart> parts_;
    std::vector<Rect> opaque_;
    mutable PixelBuffer pixels_;
    mutable std::shared_ptr<PictureDecoder::Job> ahead_;
    mutable bool decoded_ = false;
    mutable bool broken_ = false;
    // Its file has decoded with the size the header gave at least once.
    mutable bool decodedWell_ = false;
    uint8_t shade_ = 0;
    uint32_t generation_ = 1;
};

class TextureCache {
public:
    static TextureCache& instance();
    // The picture of that asset name, or null (missing: counted and logged once).
    Texture* getTexture(const std::string& name);
    // Reads a PNG's size from its header; false when the file is missing or not a PNG.
    static bool readPngSize(const std::string& path, int& width, int& height);
    // A picture as the asset folder's list of pictures ("Picture_Sizes.txt") gives it: its size,
    // the parts its file holds (none listed: the whole picture), each where it lies in the picture
    // (left, top, width, height from its top-left corner) and in the file (the same, in pixels),
    // and the boxes where it is opaque (left, top, width, height in the picture).
    struct ListedBox {
        int left, top, width, height;
    };
    struct ListedPart {
        int left, top, width, height;
        int fileLeft, fileTop, fileWidth, fileHeight;
    };
    struct Listed {
        Size size;
        std::vector<ListedPart> parts;
        std::vector<ListedBox> opaque;
        uint8_t shade = 0;  // listed as a shade (black at one alpha), stored whole
    };
    // The size the list gives a picture, whether or not its file is there; nothing when the list is
    // missing or does not name it.
    std::optional<Size> listedSize(const std::string& name);
    void clear();
    std::size_t size() const { return cache_.size(); }
    // The names of the pictures cached, in name order.
    std::vector<std::string> names() const;
    // Whether the cache's picture of that name is this texture (which is never followed: it may be gone).
    bool holds(const std::string& name, const Texture* texture) const;
    // Drops the pictures only the cache holds (no node uses them).
    void releaseUnused();
    // Starts decoding each new picture on a worker thread (set where pictures are drawn).
    void setDecodeAhead(bool ahead) { decodeAhead_ = ahead; }
    // Where pictures are decoded ahead, starts on these before any node asks for them (the pictures
    // of a scene still to come), after those already asked for; each is then cached as if a node
    // had asked, until a scene change finds none using it. A missing one is counted and logged as
    // when a node asks. Elsewhere it does nothing.
    void decodeAhead(const std::vector<std::string>& names);
    // Pictures decoded ahead and ready, oldest asked for first, up to about that many bytes of
    // pixels (at least one); they leave the list (those released meanwhile are skipped).
    std::vector<Texture*> takeDecodedAhead(std::size_t bytes);
    // Every picture still decoding ahead, finished or not, oldest asked for first; they leave the list.
    std::vector<Texture*> takeAllDecodingAhead();

private:
    std::map<std::string, RefPtr<Texture>> cache_;
    const Listed* listed(const std::string& name);
    std::optional<std::map<std::string, Listed>> listedSizes_;
    // Names of pictures decoding ahead, in the order asked for.
    std::vector<std::string> decodingAhead_;
    bool decodeAhead_ = false;
};

} // namespace tf
