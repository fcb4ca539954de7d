/*
 * Turns a JSON skeleton and an atlas text into one immutable SkeletonData. loadSkeletonData()
 * looks in a cache, then has readSkeleton() fetch both texts and readSkeletonData() parse them,
 * the atlas first because attachments are placed from its regions. SkeletonReader resolves names
 * to indices as it goes, so the pose code can index bones and slots directly. Errors in the
 * skeleton travel as exceptions up to readSkeletonData(), which logs them and returns null, so a
 * half-read skeleton does not get out.
 */
#include "engine/media/skeleton_data.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/media/asset_limits.h"
#include "engine/media/atlas_reader.h"
#include "engine/media/texture.h"

namespace tf {

using nlohmann::json;

namespace {

// Raised for a skeleton whose JSON reads but does not make sense.
struct BadSkeleton : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A null value counts as missing. A value of another type makes get() throw, which rejects the
// whole skeleton.
float number(const json& j, const char* key, float fallback)
{
    if (!j.contains(key) || j.at(key).is_null()) return fallback;
    return j.at(key).get<float>();
}

// Missing and null both read as the empty string, which callers take as "none" or "not given".
std::string text(const json& j, const char* key)
{
    if (!j.contains(key) || j.at(key).is_null()) return "";
    return j.at(key).get<std::string>();
}

// Six digits leave alpha at 1: "ff8000" gives 1, 128/255 (about 0.5), 0 and 1. The digits are
// checked first because strtol would quietly read a bad pair as 0 or in part.
Color4F parseColor(const std::string& hex)
{
    if ((hex.size() != 8 && hex.size() != 6) || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        throw BadSkeleton("colour \"" + hex + "\" is not rrggbbaa");
    float parts[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size() / 2; ++i)
        parts[i] = static_cast<float>(std::strtol(hex.substr(i * 2, 2).c_str(), nullptr, 16)) / 255.0f;
    return {parts[0], parts[1], parts[2], parts[3]};
}

// Raises `duration` to the latest key time. The timelines of an animation pass the same variable,
// so with last keys at 0.8 and 1.2 the animation lasts 1.2.
template <typename V, typename Read>
std::vector<Key<V>> readKeys(const json& keys, float& duration, Read read)
{
    std::vector<Key<V>> out;
    for (const auto& k : keys) {
        Key<V> key{number(k, "time", 0), read(k)};
        duration = std::max(duration, key.time);
        out.push_back(key);
    }
    // Sampling walks forward and needs rising times. The sort is stable so that keys at the same
    // time keep their file order, and the later one wins when sampled.
    std::stable_sort(out.begin(), out.end(), [](const Key<V>& a, const Key<V>& b) { return a.time < b.time; });
    return out;
}

class SkeletonReader {
public:
    // Keeps a reference to the atlas, which must outlive the reader. Textures are fetched in page
    // order, so a region's page number indexes both pages_ and atlas.pages.
    SkeletonReader(const std::string& file, const Atlas& atlas, float scale) : atlas_(atlas), scale_(scale)
    {
        data_.file = file;
        for (const auto& page : atlas.pages) pages_.push_back(TextureCache::instance().getTexture(page.file));
    }

    // The order matters: slots look up bones, skins look up slots, and animations look up both.
    // Call it once per reader, as the result is moved out at the end.
    SkeletonData read(const json& root)
    {
        if (!root.is_object()) throw BadSkeleton("the document is not an object");
        if (!root.contains("bones") || !root.at("bones").is_array() || root.at("bones").empty())
            throw BadSkeleton("no bones");
        for (const auto& b : root.at("bones")) readBone(b);
        if (root.contains("slots"))
            for (const auto& s : root.at("slots")) readSlot(s);
        // One map per slot, made before the skins are read because readSkin() indexes by slot;
        // slots without attachments keep an empty map.
        data_.attachments.resize(data_.slots.size());
        if (root.contains("skins")) readSkins(root.at("skins"));
        if (root.contains("animations"))
            for (const auto& [name, a] : root.at("animations").items()) readAnimation(name, a);
        return std::move(data_);
    }

private:
    // A missing bone throws instead of returning -1, so stored indices are valid, and -1 is left
    // to mean "no parent". With duplicate names the first bone is found.
    int boneIndex(const std::string& name) const
    {
        for (std::size_t i = 0; i < data_.bones.size(); ++i)
            if (data_.bones[i].name == name) return static_cast<int>(i);
        throw BadSkeleton("unknown bone \"" + name + "\"");
    }

    int slotIndex(const std::string& name) const
    {
        int i = data_.findSlot(name);
        if (i < 0) throw BadSkeleton("unknown slot \"" + name + "\"");
        return i;
    }

    void readBone(const json& b)
    {
        BoneData bone;
        bone.name = b.at("name").get<std::string>();
        std::string parent = text(b, "parent");
        // The bone itself is not in the list yet, so a parent that comes later, or the bone's own
        // name, throws. This is what puts parents first, and it rules out cycles.
        bone.parent = parent.empty() ? -1 : boneIndex(parent);
        // The load scale applies to lengths alone; rotation and scale factors do not depend on it.
        bone.x = number(b, "x", 0) * scale_;
        bone.y = number(b, "y", 0) * scale_;
        bone.rotation = number(b, "rotation", 0);
        bone.scaleX = number(b, "scaleX", 1);
        bone.scaleY = number(b, "scaleY", 1);
        data_.bones.push_back(bone);
    }

    void readSlot(const json& s)
    {
        SlotData slot;
        slot.name = s.at("name").get<std::string>();
        slot.bone = boneIndex(s.at("bone").get<std::string>());
        // The name is not checked here; one that matches no attachment makes findAttachment()
        // return null, and the slot draws nothing.
        slot.attachment = text(s, "attachment");
        if (s.contains("color")) slot.color = parseColor(s.at("color").get<std::string>());
        data_.slots.push_back(slot);
    }

    // Accepts two layouts: an object keyed by skin name, or an array of objects with "name" and
    // "attachments". Skins other than "default" are ignored.
    void readSkins(const json& skins)
    {
        if (skins.is_object()) {
            if (skins.contains("default")) readSkin(skins.at("default"));
            return;
        }
        for (const auto& skin : skins)
            if (text(skin, "name") == "default" && skin.contains("attachments")) readSkin(skin.at("attachments"));
    }

    // An unknown slot rejects the whole skeleton, while a region the atlas lacks costs just that
    // attachment.
    void readSkin(const json& skin)
    {
        for (const auto& [slotName, attachments] : skin.items()) {
            int slot = slotIndex(slotName);
            for (const auto& [name, a] : attachments.items()) {
                std::string type = text(a, "type");
                // No type means a region; other kinds are skipped without a log line.
                if (!type.empty() && type != "region") continue;
                // The region is named by "path", else "name", else the attachment's key. The
                // result is still stored under the key: "arm" with path "body/arm" uses region
                // "body/arm" but is found as "arm", the name slots and timelines use.
                std::string regionName = text(a, "path");
                if (regionName.empty()) regionName = text(a, "name");
                if (regionName.empty()) regionName = name;
                auto region = atlas_.regions.find(regionName);
                if (region == atlas_.regions.end()) {
                    logError("skeleton \"%s\": attachment \"%s\" names region \"%s\", which the atlas lacks",
                             data_.file.c_str(), name.c_str(), regionName.c_str());
                    continue;
                }
                data_.attachments[static_cast<std::size_t>(slot)][name] = makeAttachment(a, region->second);
            }
        }
    }

    RegionAttachment makeAttachment(const json& a, const AtlasRegion& region) const
    {
        float w = number(a, "width", static_cast<float>(region.origWidth)) * scale_;
        float h = number(a, "height", static_cast<float>(region.origHeight)) * scale_;
        // Applied from right to left: scale, then rotate, then move, so the offset is neither
        // turned nor stretched. The angle is negated because the file's rotations run
        // counter-clockwise and the engine's clockwise.
        AffineTransform place = AffineTransform::translation(number(a, "x", 0) * scale_, number(a, "y", 0) * scale_) *
                                AffineTransform::rotationDegrees(-number(a, "rotation", 0)) *
                                AffineTransform::scaling(number(a, "scaleX", 1), number(a, "scaleY", 1));
        // A trimmed region covers only part of the original picture's rectangle.
        float sx = region.origWidth > 0 ? w / static_cast<float>(region.origWidth) : 0;
        float sy = region.origHeight > 0 ? h / static_cast<float>(region.origHeight) : 0;
        // With original width 100, drawn width 200, offset 10 and trimmed width 60, sx is 2: left
        // is -100 + 20 = -80 and right is -80 + 120 = 40. The trimmed part thus stays where it was
        // in the full picture.
        float left = -w / 2 + static_cast<float>(region.offsetX) * sx;
        float bottom = -h / 2 + static_cast<float>(region.offsetY) * sy;
        float right = left + static_cast<float>(region.width) * sx;
        float top = bottom + static_cast<float>(region.height) * sy;

        RegionAttachment out;
        // This corner order must match the quad indices and the uv choice in
        // SkeletonAnimation::draw().
        const Vec2 corners[4] = {{left, bottom}, {right, bottom}, {left, top}, {right, top}};
        for (int i = 0; i < 4; ++i) out.corners[i] = place.apply(corners[i]);
        out.texture = pages_[static_cast<std::size_t>(region.page)];
        const AtlasPage& page = atlas_.pages[static_cast<std::size_t>(region.page)];
        float pw = static_cast<float>(page.width), ph = static_cast<float>(page.height);
        // When the atlas gives no page size, the texture's own is used; if neither is known, the
        // uv keeps its default of the full page.
        if ((pw <= 0 || ph <= 0) && out.texture) {
            pw = out.texture->getContentSize().width;
            ph = out.texture->getContentSize().height;
        }
        if (pw > 0 && ph > 0) {
            // Pixels become fractions of the page: x 64 and width 32 on a page 256 wide give 0.25
            // to 0.375.
            out.uv[0] = static_cast<float>(region.x) / pw;
            out.uv[1] = static_cast<float>(region.y) / ph;
            out.uv[2] = static_cast<float>(region.x + region.width) / pw;
            out.uv[3] = static_cast<float>(region.y + region.height) / ph;
        }
        return out;
    }

    void readAnimation(const std::string& name, const json& a)
    {
        AnimationData anim;
        anim.name = name;
        if (a.contains("bones"))
            for (const auto& [boneName, timelines] : a.at("bones").items()) {
                BoneTimeline t;
                t.bone = boneIndex(boneName);
                if (timelines.contains("rotate"))
                    t.rotate = readKeys<float>(timelines.at("rotate"), anim.duration, [](const json& k) {
                        // The angle may be stored as "angle" or as "value"; "angle" wins when both
                        // are there.
                        return k.contains("angle") ? number(k, "angle", 0) : number(k, "value", 0);
                    });
                if (timelines.contains("translate"))
                    t.translate = readKeys<Vec2>(timelines.at("translate"), anim.duration, [this](const json& k) {
                        // Offsets are lengths, so they take the same load scale as the bones they
                        // move.
                        return Vec2(number(k, "x", 0) * scale_, number(k, "y", 0) * scale_);
                    });
                if (timelines.contains("scale"))
                    t.scale = readKeys<Vec2>(timelines.at("scale"), anim.duration, [](const json& k) {
                        // A missing factor is 1, not 0, since it multiplies the setup scale and 0
                        // would flatten the bone.
                        return Vec2(number(k, "x", 1), number(k, "y", 1));
                    });
                anim.bones.push_back(std::move(t));
            }
        if (a.contains("slots"))
            for (const auto& [slotName, timelines] : a.at("slots").items()) {
                SlotTimeline t;
                t.slot = slotIndex(slotName);
                if (timelines.contains("color"))
                    t.color = readKeys<Color4F>(timelines.at("color"), anim.duration, [](const json& k) {
                        // at() throws when a colour key has no colour, so there is no silent
                        // default here.
                        return parseColor(k.at("color").get<std::string>());
                    });
                if (timelines.contains("attachment"))
                    t.attachment = readKeys<std::string>(timelines.at("attachment"), anim.duration,
                                                         [](const json& k) { return text(k, "name"); });
                anim.slots.push_back(std::move(t));
            }
        data_.animations[name] = std::move(anim);
    }

    const Atlas& atlas_;
    float scale_;
    std::vector<RefPtr<Texture>> pages_;
    SkeletonData data_;
};

std::shared_ptr<const SkeletonData> readSkeleton(const std::string& jsonFile, const std::string& atlasFile, float scale)
{
    auto& files = FileUtils::instance();
    // Both files are read before either is reported, so one attempt names both when both are
    // missing.
    auto atlasText = files.readText(atlasFile);
    auto jsonText = files.readText(jsonFile);
    if (!atlasText) files.reportMissingAsset(atlasFile);
    if (!jsonText) files.reportMissingAsset(jsonFile);
    if (!atlasText || !jsonText) return nullptr;
    return readSkeletonData(jsonFile, *jsonText, atlasFile, *atlasText, scale);
}

} // namespace

std::shared_ptr<const SkeletonData> readSkeletonData(const std::string& jsonFile, const std::string& jsonText,
                                                     const std::string& atlasFile, const std::string& atlasText,
                                                     float scale)
{
    std::string error;
    auto atlas = parseAtlas(atlasText, error);
    if (!atlas) {
        logError("atlas \"%s\" is malformed: %s", atlasFile.c_str(), error.c_str());
        return nullptr;
    }
    // Not fatal: the cut numbers are used and reading goes on.
    if (atlas->numbersCut)
        logError("atlas \"%s\" has numbers past %d; cut to it", atlasFile.c_str(), kMaxPictureSide);
    try {
        json root = json::parse(jsonText);
        // The reader lives only within this expression, so its reference to the atlas holds. Parse
        // errors, wrong types, missing fields and BadSkeleton all end in the handler below.
        return std::make_shared<const SkeletonData>(SkeletonReader(jsonFile, *atlas, scale).read(root));
    } catch (const std::exception& e) {
        logError("skeleton \"%s\" is malformed: %s", jsonFile.c_str(), e.what());
        return nullptr;
    }
}

// The empty name means "no attachment" and gives null even if an entry had that key. The pointer
// stays valid as long as the data does.
const RegionAttachment* SkeletonData::findAttachment(int slot, const std::string& name) const
{
    if (slot < 0 || static_cast<std::size_t>(slot) >= attachments.size() || name.empty()) return nullptr;
    const auto& bySlot = attachments[static_cast<std::size_t>(slot)];
    auto it = bySlot.find(name);
    return it == bySlot.end() ? nullptr : &it->second;
}

// Track entries keep this pointer while they play or wait; the character's shared hold on the data
// keeps it valid.
const AnimationData* SkeletonData::findAnimation(const std::string& name) const
{
    auto it = animations.find(name);
    return it == animations.end() ? nullptr : &it->second;
}

int SkeletonData::findSlot(const std::string& name) const
{
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const SkeletonData> loadSkeletonData(const std::string& jsonFile, const std::string& atlasFile,
                                                     float scale)
{
    static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    // The line breaks keep the parts apart, so "a" + "bc" and "ab" + "c" differ. The scale belongs
    // in the key because it is already worked into the stored lengths; 0.5 is written as
    // "0.500000", so scales that agree to six decimals share an entry.
    std::string key = jsonFile + "\n" + atlasFile + "\n" + std::to_string(scale);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto data = readSkeleton(jsonFile, atlasFile, scale);
    // Failures are not kept, so a later call tries again. What is kept stays for the rest of the
    // run.
    if (data) cache[key] = data;
    return data;
}

} // namespace tf
