/*
 * Turns a draw list into GL calls. render() opens a frame, uploads some pictures decoded ahead and
 * hands the list to drawPass(), which first draws the list's layers by calling itself, then looks
 * up textures, cuts the commands into batches with 16-bit indices and draws them. The State struct
 * holds the GL objects and remembers the texture and blend mode in place, so code that binds a
 * texture must keep that record true. init() has to succeed before render() does anything, and
 * releaseGpuResources() makes the renderer not ready again.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/math/mat4.h"
#include "engine/media/texture.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl_functions.h"

namespace tf {

namespace {

const char* const kVertexShader = R"(
attribute vec4 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform mat4 uProjection;
varying vec2 vUv;
varying vec4 vColor;
void main()
{
    gl_Position = uProjection * aPosition;
    vUv = aUv;
    vColor = aColor;
}
)";

const char* const kFragmentShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main()
{
    gl_FragColor = texture2D(uTexture, vUv) * vColor;
}
)";

// These slots are tied to the shader's names before linking and used again by pointAttributesAt(),
// so the two stay in step.
enum Attribute : GLuint { kPosition, kUv, kColor };

// Blend factors per blending mode, straight alpha: colour, then alpha (Opaque draws unblended).
struct BlendFactors {
    GLenum srcColor, dstColor, srcAlpha, dstAlpha;
};
// setBlend() picks a row by the mode's number, so the rows must follow the enum's order. The
// separate alpha factors of the first row add up coverage: half over half gives 0.5 + 0.5 * 0.5 =
// 0.75.
const BlendFactors kBlend[] = {
    {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},  // Alpha
    {GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE},                                  // Additive
};

// Textures made in memory (text) not drawn for this many frames are given back to the GPU.
constexpr uint64_t kTextureIdleFrames = 120;
// Pictures decoded ahead are uploaded before they are drawn, about this many bytes a frame.
constexpr std::size_t kUploadAheadBytes = 8u << 20;

// The camera sees the design area at z = 0 one to one through a 60 degree field of view.
Mat4 designProjection(Size design)
{
    const float halfFov = 30.0f * 3.14159265358979f / 180.0f;
    // The distance at which half the design height fills half the field of view: a height of 720
    // puts the eye about 623.5 units away, with the near plane at about 39 and the far one at
    // about 2494.
    float zEye = design.height / 2 / std::tan(halfFov);
    float nearZ = zEye / 16, farZ = zEye * 4;
    float f = 1 / std::tan(halfFov), aspect = design.width / design.height;
    Mat4 p;
    p.m = {f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (farZ + nearZ) / (nearZ - farZ), -1,
           0, 0, 2 * farZ * nearZ / (nearZ - farZ), 0};
    // Moves the middle of the design area onto the view axis, so at z = 0 its corner (0, 0) lands
    // on (-1, -1) and the opposite one on (1, 1) after the perspective divide.
    return p * Mat4::translation(-design.width / 2, -design.height / 2, -zEye);
}

} // namespace

struct Renderer::State {
    struct GpuTexture {
        GLuint id = 0;
        std::string name;
        // Compared with the texture's own number; a difference makes textureFor() upload again.
        uint32_t generation = 0;
        uint64_t lastUsed = 0;
        // A picture of the cache: kept while the cache holds it, however long it is not drawn.
        bool cached = false;
    };

    GlFunctions gl;
    bool ready = false;
    GLuint program = 0;
    GLint projectionLocation = -1;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint whiteTexture = 0;
    // The key is only an address and may outlive its texture, so evictIdleTextures() does not read
    // through it.
    std::unordered_map<const Texture*, GpuTexture> textures;
    uint64_t frame = 0;
    FrameStats stats;

    // One draw call: a command's triangles, or a part of them whose vertices a 16-bit index reaches.
    struct Batch {
        GLuint texture;
        BlendMode blend;
        uint32_t baseVertex;
        uint32_t firstIndex;
        uint32_t indexCount;
    };
    // Both lists are refilled by each pass that draws something, nested ones included, so a pass
    // must finish its layers before it fills them.
    std::vector<uint16_t> shortIndices;
    std::vector<Batch> batches;
    // GL state in place; 0 and kNoBlend mean unknown (set at the start of every frame).
    static constexpr int kNoBlend = -1;
    GLuint boundTexture = 0;
    int boundBlend = kNoBlend;

    struct Target {
        GLuint framebuffer = 0;
        GLuint color = 0;
        int width = 0, height = 0;
    };
    Target offscreen;
    // Pictures of the draw list's layers, reused from frame to frame.
    std::vector<Target> layerTargets;

    GLuint compile(GLenum kind, const char* source);
    bool buildProgram();
    GLuint makeTexture(int width, int height, const uint8_t* rgba);
    GLuint textureFor(const Texture* texture);
    void evictIdleTextures();
    bool prepareTarget(Target& target, int width, int height);
    void deleteTarget(Target& target);
    void drawPass(const DrawList& list, PixelArea area, Size design, std::size_t firstLayerTarget);
    void batch(const DrawList& list, const DrawCommand& command, GLuint texture);
    void pointAttributesAt(uint32_t baseVertex);
    void bindTexture(GLuint id);
    void setBlend(BlendMode blend);
};

GLuint Renderer::State::compile(GLenum kind, const char* source)
{
    GLuint shader = gl.CreateShader(kind);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[512] = {};
        gl.GetShaderInfoLog(shader, sizeof text, nullptr, text);
        logError("renderer: shader does not compile: %s", text);
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

bool Renderer::State::buildProgram()
{
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return false;
    program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    // Slots chosen by name take effect only at the next link, so these calls must come before
    // LinkProgram.
    gl.BindAttribLocation(program, kPosition, "aPosition");
    gl.BindAttribLocation(program, kUv, "aUv");
    gl.BindAttribLocation(program, kColor, "aColor");
    gl.LinkProgram(program);
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[512] = {};
        gl.GetProgramInfoLog(program, sizeof text, nullptr, text);
        logError("renderer: shader program does not link: %s", text);
        return false;
    }
    projectionLocation = gl.GetUniformLocation(program, "uProjection");
    // Uniform1i writes to the program in use, hence this order; 0 is the texture unit drawPass()
    // makes active.
    gl.UseProgram(program);
    gl.Uniform1i(gl.GetUniformLocation(program, "uTexture"), 0);
    return true;
}

GLuint Renderer::State::makeTexture(int width, int height, const uint8_t* rgba)
{
    GLuint id = 0;
    gl.GenTextures(1, &id);
    gl.BindTexture(GL_TEXTURE_2D, id);
    // The new texture replaces whatever was bound, so the record must follow, or bindTexture()
    // could skip a bind that is needed.
    boundTexture = id;
    // No smaller mip levels are made, and GL's default minifying filter would need them; clamping
    // is what ES 2 asks of sizes that are not powers of two.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return id;
}

// Finds or uploads the GL texture for a picture. Null gives the white one, so the vertex colour
// shows unchanged; 0 means there is nothing to draw, and drawPass() then skips the command.
GLuint Renderer::State::textureFor(const Texture* texture)
{
    if (!texture) return whiteTexture;
    GpuTexture& entry = textures[texture];
    entry.lastUsed = frame;
    // A pointer can be reused by a new texture once the old one is gone: the name tells them apart.
    if (entry.id && entry.name == texture->getName() && entry.generation == texture->generation()) return entry.id;
    if (entry.id) gl.DeleteTextures(1, &entry.id);
    const TextureCache& cache = TextureCache::instance();
    // Stored before decoding, so a picture that fails keeps an entry with id 0 and the next lookup
    // tries again.
    entry = GpuTexture{0, texture->getName(), texture->generation(), frame, cache.holds(texture->getName(), texture)};
    if (!texture->ensureDecoded() || texture->pixels().empty()) return 0;
    entry.id = makeTexture(texture->pixelsWide(), texture->pixelsHigh(), texture->pixels().data());
    texture->pixelsUploaded();
    return entry.id;
}

void Renderer::State::evictIdleTextures()
{
    // A picture the cache has released is gone with its nodes; the texture it points at may be too.
    const TextureCache& cache = TextureCache::instance();
    for (auto it = textures.begin(); it != textures.end();) {
        const GpuTexture& entry = it->second;
        // Cache pictures go when the cache no longer holds this very pointer under that name.
        // Others go by age: last used in frame 100, an entry stays through frame 220 and goes in
        // frame 221.
        if (entry.cached ? !cache.holds(entry.name, it->first) : frame - entry.lastUsed > kTextureIdleFrames) {
            if (it->second.id) gl.DeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Gives the target a picture of the wanted size, reusing the old one when it already fits. A
// reused target is not bound, while a new one is left bound, so callers bind what they need
// afterwards.
bool Renderer::State::prepareTarget(Target& target, int width, int height)
{
    if (target.framebuffer && target.width == width && target.height == height) return true;
    deleteTarget(target);
    target.color = makeTexture(width, height, nullptr);
    gl.GenFramebuffers(1, &target.framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        logError("renderer: an offscreen target of %dx%d cannot be made", width, height);
        // Empties the target, so its colour id is 0 and drawPass() skips the commands that show
        // it.
        deleteTarget(target);
        return false;
    }
    target.width = width;
    target.height = height;
    return true;
}

void Renderer::State::deleteTarget(Target& target)
{
    if (target.framebuffer) gl.DeleteFramebuffers(1, &target.framebuffer);
    if (target.color) gl.DeleteTextures(1, &target.color);
    target = Target{};
}

// Draws one list and, through recursion, its layers. The list's layers take the slots from
// firstLayerTarget on and theirs follow: with two layers at 0, slots 0 and 1 are taken and nested
// layers start at 2. Siblings can share those nested slots, since each layer is finished before
// the next begins.
void Renderer::State::drawPass(const DrawList& list, PixelArea area, Size design, std::size_t firstLayerTarget)
{
    const int width = area.width, height = area.height;
    // Layers first, each into a picture of its own; then the list into the framebuffer that was bound.
    GLint bound = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    const std::size_t layerCount = list.layers().size();
    if (layerTargets.size() < firstLayerTarget + layerCount) layerTargets.resize(firstLayerTarget + layerCount);
    for (std::size_t i = 0; i < layerCount; ++i) {
        // Not to be used after the recursive call, which may resize layerTargets and move its
        // elements.
        Target& target = layerTargets[firstLayerTarget + i];
        if (!prepareTarget(target, width, height)) continue;
        gl.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        drawPass(list.layers()[i], PixelArea{0, 0, width, height}, design, firstLayerTarget + layerCount);
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));

    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    boundBlend = kNoBlend;
    gl.ClearColor(0, 0, 0, 1);
    // Clear ignores the viewport, so the bars around a smaller area turn black too. A layer also
    // starts opaque black, as it goes through this same code.
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.Viewport(area.x, area.y, width, height);
    gl.UseProgram(program);
    Mat4 projection = designProjection(design);
    gl.UniformMatrix4fv(projectionLocation, 1, GL_FALSE, projection.m.data());

    ++stats.passes;
    const auto& vertices = list.vertices();
    if (vertices.empty()) return;
    // Textures are looked up (and uploaded) before the pass draws, so no upload binds a texture mid-way.
    shortIndices.clear();
    batches.clear();
    for (const DrawCommand& c : list.commands()) {
        if (c.indexCount == 0) continue;
        GLuint id = c.layer >= 0 && static_cast<std::size_t>(c.layer) < layerCount
                        ? layerTargets[firstLayerTarget + static_cast<std::size_t>(c.layer)].color
                        : textureFor(c.texture);
        if (id) batch(list, c, id);
    }
    if (batches.empty()) return;

    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(DrawVertex)), vertices.data(),
                  GL_STREAM_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shortIndices.size() * sizeof(uint16_t)),
                  shortIndices.data(), GL_STREAM_DRAW);
    gl.EnableVertexAttribArray(kPosition);
    gl.EnableVertexAttribArray(kUv);
    gl.EnableVertexAttribArray(kColor);
    gl.ActiveTexture(GL_TEXTURE0);
    // ES 2 has no draw call with a base vertex, so the attribute pointers are moved instead, and
    // only when a batch starts from another vertex.
    uint32_t pointedAt = 0;
    pointAttributesAt(pointedAt);
    for (const Batch& b : batches) {
        if (b.baseVertex != pointedAt) pointAttributesAt(pointedAt = b.baseVertex);
        bindTexture(b.texture);
        setBlend(b.blend);
        // The last argument is a byte offset into the bound index buffer: a batch starting at
        // index 300 passes 600.
        gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_SHORT,
                        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(b.firstIndex) * sizeof(uint16_t)));
        ++stats.drawCalls;
    }
}

void Renderer::State::batch(const DrawList& list, const DrawCommand& command, GLuint texture)
{
    // Whole triangles, as many as fit 16-bit offsets from the lowest vertex they use.
    const auto& indices = list.indices();
    // Drops leftover indices that make no whole triangle: of 8, only 6 are drawn.
    const uint32_t end = command.firstIndex + command.indexCount - command.indexCount % 3;
    uint32_t at = command.firstIndex;
    while (at < end) {
        uint32_t low = indices[at], high = indices[at];
        uint32_t stop = at;
        while (stop < end) {
            // lo and hi are a trial range; low and high take it over only when the triangle is
            // kept.
            const auto [lo, hi] = std::minmax({indices[stop], indices[stop + 1], indices[stop + 2], low, high});
            if (hi - lo > 0xffff) break;
            low = lo;
            high = hi;
            stop += 3;
        }
        const auto first = static_cast<uint32_t>(shortIndices.size());
        // Indices 70000, 70001 and 70002 become 0, 1 and 2 with a base vertex of 70000.
        for (uint32_t i = at; i < stop; ++i) shortIndices.push_back(static_cast<uint16_t>(indices[i] - low));
        // The offsets just written count from low, so they can join the previous draw call only if
        // it has the same base, texture and blend mode.
        if (!batches.empty() && batches.back().texture == texture && batches.back().blend == command.blend &&
            batches.back().baseVertex == low && batches.back().firstIndex + batches.back().indexCount == first) {
            batches.back().indexCount += stop - at;
        } else {
            batches.push_back(Batch{texture, command.blend, low, first, stop - at});
        }
        at = stop;
    }
}

void Renderer::State::pointAttributesAt(uint32_t baseVertex)
{
    const auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
    const std::size_t base = static_cast<std::size_t>(baseVertex) * sizeof(DrawVertex);
    gl.VertexAttribPointer(kPosition, 4, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(base + offsetof(DrawVertex, x)));
    gl.VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(base + offsetof(DrawVertex, u)));
    gl.VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<const void*>(base + offsetof(DrawVertex, r)));
}

void Renderer::State::bindTexture(GLuint id)
{
    if (id == boundTexture) return;
    gl.BindTexture(GL_TEXTURE_2D, id);
    boundTexture = id;
    ++stats.textureBinds;
}

void Renderer::State::setBlend(BlendMode blend)
{
    if (static_cast<int>(blend) == boundBlend) return;
    if (blend == BlendMode::Opaque) {
        gl.Disable(GL_BLEND);
    } else {
        // Between Alpha and Additive only the factors change; blending is switched on just when it
        // was off or unknown.
        if (boundBlend == kNoBlend || boundBlend == static_cast<int>(BlendMode::Opaque)) gl.Enable(GL_BLEND);
        const BlendFactors& b = kBlend[static_cast<int>(blend)];
        gl.BlendFuncSeparate(b.srcColor, b.dstColor, b.srcAlpha, b.dstAlpha);
    }
    boundBlend = static_cast<int>(blend);
    ++stats.blendChanges;
}

Renderer::Renderer() : state_(std::make_unique<State>()) {}
// Defined here because unique_ptr needs the complete State to delete it. The GL objects are not
// freed by this; call releaseGpuResources() while the context still exists.
Renderer::~Renderer() = default;

bool Renderer::init(ProcLoader loader)
{
    State& s = *state_;
    s.ready = false;
    const char* missing = "a loader";
    if (!loader || !s.gl.load(loader, &missing)) {
        logError("renderer: GL function %s is not available", missing);
        return false;
    }
    if (!s.buildProgram()) return false;
    TextureCache::instance().setDecodeAhead(true);
    s.gl.GenBuffers(1, &s.vertexBuffer);
    s.gl.GenBuffers(1, &s.indexBuffer);
    const uint8_t white[4] = {255, 255, 255, 255};
    s.whiteTexture = s.makeTexture(1, 1, white);
    s.ready = true;
    return true;
}

bool Renderer::isReady() const { return state_->ready; }

void Renderer::uploadDecodedAhead()
{
    State& s = *state_;
    if (!s.ready) return;
    for (Texture* picture : TextureCache::instance().takeAllDecodingAhead()) s.textureFor(picture);
}

const Renderer::FrameStats& Renderer::lastFrame() const { return state_->stats; }

void Renderer::render(const DrawList& list, int framebufferWidth, int framebufferHeight, Size design)
{
    render(list, PixelArea{0, 0, framebufferWidth, framebufferHeight}, design);
}

void Renderer::render(const DrawList& list, PixelArea area, Size design)
{
    State& s = *state_;
    if (!s.ready || area.width <= 0 || area.height <= 0) return;
    ++s.frame;
    s.stats = FrameStats{};
    // Other code may have used GL since the last frame, so nothing is assumed about its state; 0
    // is no uploaded texture's id, so the first bind goes through.
    s.boundTexture = 0;
    s.boundBlend = State::kNoBlend;
    for (Texture* ready : TextureCache::instance().takeDecodedAhead(kUploadAheadBytes)) s.textureFor(ready);
    // Without a design size one unit is one pixel, which also keeps designProjection() from
    // dividing by zero.
    if (design.width <= 0 || design.height <= 0)
        design = Size(static_cast<float>(area.width), static_cast<float>(area.height));
    s.drawPass(list, area, design, 0);
    s.evictIdleTextures();
}

// Makes or reuses the target and leaves it bound; drawPass() asks GL for the bound framebuffer and
// so draws there. Read the pixels before endOffscreen(), which binds framebuffer 0.
bool Renderer::beginOffscreen(int width, int height)
{
    State& s = *state_;
    if (!s.ready || width <= 0 || height <= 0) return false;
    if (!s.prepareTarget(s.offscreen, width, height)) {
        s.gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    s.gl.BindFramebuffer(GL_FRAMEBUFFER, s.offscreen.framebuffer);
    return true;
}

void Renderer::endOffscreen()
{
    if (state_->ready) state_->gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool Renderer::readPixels(int width, int height, std::vector<uint8_t>& rgba) const
{
    return readPixels(PixelArea{0, 0, width, height}, rgba);
}

// On success rgba is resized to exactly width * height * 4 bytes; when false is returned it is
// left as it was.
bool Renderer::readPixels(PixelArea area, std::vector<uint8_t>& rgba) const
{
    const State& s = *state_;
    const int width = area.width, height = area.height;
    if (!s.ready || width <= 0 || height <= 0) return false;
    const auto row = static_cast<std::size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    s.gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    s.gl.ReadPixels(area.x, area.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    // GL gives the bottom row first, so rows are copied in reverse: of three, row 0 takes the last
    // one read and row 2 the first.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + row * static_cast<std::size_t>(height - 1 - y), row,
                    rgba.data() + row * static_cast<std::size_t>(y));
    return true;
}

// Needs the GL context to be current. Afterwards render() does nothing until init() succeeds
// again, and pictures have to be uploaded anew.
void Renderer::releaseGpuResources()
{
    State& s = *state_;
    if (!s.ready) return;
    for (auto& [texture, entry] : s.textures)
        if (entry.id) s.gl.DeleteTextures(1, &entry.id);
    s.textures.clear();
    s.deleteTarget(s.offscreen);
    for (auto& target : s.layerTargets) s.deleteTarget(target);
    s.layerTargets.clear();
    if (s.whiteTexture) s.gl.DeleteTextures(1, &s.whiteTexture);
    if (s.vertexBuffer) s.gl.DeleteBuffers(1, &s.vertexBuffer);
    if (s.indexBuffer) s.gl.DeleteBuffers(1, &s.indexBuffer);
    if (s.program) s.gl.DeleteProgram(s.program);
    s.whiteTexture = s.vertexBuffer = s.indexBuffer = s.program = 0;
    s.ready = false;
}

} // namespace tf
