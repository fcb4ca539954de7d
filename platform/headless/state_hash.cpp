/*
 * Folds the game's state into one 64-bit number. gameStateHash() starts with the global values,
 * then adds one hash for each scene, which hashNodeTree() gets by walking the nodes from parent to
 * child. The result depends on the order in which values are fed in, so adding, dropping or moving
 * a field changes the hashes, and stored ones no longer match.
 */
#include "platform/headless/state_hash.h"

#include <cstring>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/nodes/scene.h"

namespace tf {

namespace {

class Fnv {
public:
    void bytes(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ ^= p[i];
            value_ *= 1099511628211ull;
        }
    }
    void number(uint64_t n) { bytes(&n, sizeof n); }
    // Hashes the bit pattern, not the value, so 0.0 and -0.0 count as different.
    void real(float f)
    {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        number(bits);
    }
    void text(const std::string& s)
    {
        // The length goes first to mark where a text ends: "ab" then "c" would otherwise feed the
        // same bytes as "a" then "bc".
        number(s.size());
        bytes(s.data(), s.size());
    }
    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 14695981039346656037ull;
};

void hashNode(Fnv& h, const Node& node)
{
    h.text(node.className());
    h.text(node.getName());
    // Widened as signed first, so -1 becomes 64 one bits whatever the width of the getter's type.
    h.number(static_cast<uint64_t>(static_cast<int64_t>(node.getTag())));
    h.number(static_cast<uint64_t>(static_cast<int64_t>(node.getLocalZOrder())));
    for (float f : {node.getPositionX(), node.getPositionY(), node.getAnchorPoint().x, node.getAnchorPoint().y,
                    node.getContentSize().width, node.getContentSize().height, node.getRotation(),
                    node.getRotationX(), node.getScaleX(), node.getScaleY()})
        h.real(f);
    const Color3B& c = node.getColor();
    // Each part has its own bits: opacity 255 with colour 1, 2, 3 packs to 0xFF00010203.
    h.number(static_cast<uint64_t>(node.getOpacity()) << 32 | uint64_t{c.r} << 16 | uint64_t{c.g} << 8 | c.b);
    h.number(node.isVisible() ? 1 : 0);
    h.number(node.getNumberOfRunningActions());
    // The count records the tree's shape. Without it, a node with two children and a chain of
    // three nodes could feed the same values.
    h.number(node.getChildrenCount());
    for (const Node* child : node.getChildren()) hashNode(h, *child);
}

} // namespace

uint64_t hashNodeTree(const Node& root)
{
    Fnv h;
    hashNode(h, root);
    return h.value();
}

uint64_t gameStateHash()
{
    Director* d = Director::getInstance();
    Fnv h;
    h.number(d->getFrameCount());
    h.number(randomSeed());
    h.number(d->getEventDispatcher()->isEnabled() ? 1 : 0);
    // A scene that is both running and on the stack is hashed twice, which is harmless as long as
    // it happens in both runs.
    if (const Scene* running = d->getRunningScene()) h.number(hashNodeTree(*running));
    for (const auto& scene : d->getSceneStack())
        if (scene) h.number(hashNodeTree(*scene));
    return h.value();
}

// Padded with zeros: 255 becomes 00000000000000ff.
std::string formatStateHash(uint64_t hash) { return formatString("%016llx", static_cast<unsigned long long>(hash)); }

} // namespace tf
