#include "gl/GlInterfaceRenderer.h"

#include "GlApi.h"
#include "GlProgram.h"
#include "GlTexture.h"
#include "ImageShape.h"
#include "InterfaceMesh.h"
#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "interface/Canvas.h"
#include "interface/Image.h"
#include "interface/PointerDispatcher.h"
#include "interface/TextLabel.h"
#include "interface/UiRect.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace lantern {

namespace {

constexpr const char* FONT_PATH = "fonts/DejaVuSans.ttf";

// Positions arrive in pixels with the origin at the bottom left and are mapped to the range -1 to
// 1. On a screen 800 wide, x = 200 becomes 200 / 800 * 2 - 1 = -0.5.
constexpr const char* VERTEX_SHADER = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 tint;
uniform vec2 screenSize;
out vec2 pictureUv;
out vec4 pictureTint;
void main() {
    pictureUv = uv;
    pictureTint = tint;
    gl_Position = vec4(position / screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Multiplying by the tint lets one shader serve all elements: the white pixel yields the plain
// colour, white glyphs take the label's colour, and pictures are tinted.
constexpr const char* FRAGMENT_SHADER = R"(
in vec2 pictureUv;
in vec4 pictureTint;
uniform sampler2D picture;
out vec4 fragColor;
void main() {
    fragColor = texture(picture, pictureUv) * pictureTint;
}
)";

// Where text sits across and up its rectangle: 0 left or bottom, 0.5 centred, 1 right or top.
struct TextPlace {
    float across;
    float up;
    LineAlignment lines;
};

TextPlace PlaceOf(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::TopLeft:
        return {0, 1, LineAlignment::Left};
    case TextAlignment::Top:
        return {0.5f, 1, LineAlignment::Center};
    case TextAlignment::TopRight:
        return {1, 1, LineAlignment::Right};
    case TextAlignment::Left:
        return {0, 0.5f, LineAlignment::Left};
    case TextAlignment::Center:
        return {0.5f, 0.5f, LineAlignment::Center};
    case TextAlignment::Right:
        return {1, 0.5f, LineAlignment::Right};
    case TextAlignment::BottomLeft:
        return {0, 0, LineAlignment::Left};
    case TextAlignment::Bottom:
        return {0.5f, 0, LineAlignment::Center};
    case TextAlignment::BottomRight:
        return {1, 0, LineAlignment::Right};
    }
    // Reached only by a value that matches no case. Leaving out a default label lets compilers
    // warn when a new alignment is not handled above.
    return {0.5f, 0.5f, LineAlignment::Center};
}

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

void SetCapability(GLenum capability, bool on) {
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

} // namespace

GlInterfaceRenderer::GlInterfaceRenderer(ContentLibrary* content, Log& log)
    : content(content), log(log), textCache(log), mesh(std::make_unique<InterfaceMesh>()) {
    std::string error;
    program = GlProgram::Compile(VERTEX_SHADER, FRAGMENT_SHADER, error);
    // A null program marks the renderer as unusable: Draw returns at once, and the destructor
    // skips the buffer and vertex array, whose names are still 0.
    if (program == nullptr) {
        log.Error("the interface is not drawn: " + error);
        return;
    }
    screenSizeUniform = program->Uniform("screenSize");
    pictureUniform = program->Uniform("picture");
    const uint8_t white[4] = {255, 255, 255, 255};
    whitePixel = GlTexture::FromRgba(1, 1, white, false);
    fontFile = content != nullptr ? content->FullPath(FONT_PATH) : std::string();
    // An empty font path turns off text only; AddText checks it, and images are still drawn.
    if (fontFile.empty()) {
        log.Error(std::string("text is not drawn: no content library to find '") + FONT_PATH + "' in");
    }

    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(InterfaceMesh::Vertex));
    // The attribute numbers must match the layout locations in the vertex shader. Each pointer
    // call records the currently bound buffer in the vertex array, so the buffer has to be bound
    // first and may be unbound afterwards.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(InterfaceMesh::Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(InterfaceMesh::Vertex, s)));
    glEnableVertexAttribArray(2);
    // Colours are stored as four bytes and normalised on the way in, so 255 reaches the shader as
    // 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(InterfaceMesh::Vertex, r)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

GlInterfaceRenderer::~GlInterfaceRenderer() {
    if (vertexBuffer != 0) {
        glDeleteBuffers(1, &vertexBuffer);
    }
    if (vertexArray != 0) {
        glDeleteVertexArrays(1, &vertexArray);
    }
}

void GlInterfaceRenderer::Draw(Engine& engine, int width, int height, GlFrameStats& stats) {
    if (program == nullptr || width <= 0 || height <= 0) {
        return;
    }
    const PointerDispatcher* events = engine.GetSystem<PointerDispatcher>();
    if (events == nullptr) {
        if (!reportedNoInterface) {
            log.Error("the interface is not drawn: the engine has no event system; call InstallUi first");
            reportedNoInterface = true;
        }
        return;
    }
    mesh->Clear();
    const Vec2 screenSize{static_cast<float>(width), static_cast<float>(height)};
    for (const Canvas* canvas : events->DrawnCanvases()) {
        const float canvasScale = canvas->ScaleFor(screenSize);
        CollectDrawOrder(*canvas, elements);
        for (const UiRect* element : elements) {
            AddElement(*element, screenSize, canvasScale);
        }
    }
    Submit(width, height, stats);
    textCache.EndFrame();
}

void GlInterfaceRenderer::AddElement(const UiRect& element, Vec2 screenSize, float canvasScale) {
    const WorldObject& object = element.Object();
    const Image* image = object.GetComponent<Image>();
    const TextLabel* label = object.GetComponent<TextLabel>();
    // A colour with zero alpha counts as nothing to draw, so a fully transparent element costs
    // neither a placement nor any vertices.
    const bool drawsImage = image != nullptr && image->IsActiveAndEnabled() && image->color.a > 0;
    const bool drawsText = label != nullptr && label->IsActiveAndEnabled() && label->color.a > 0;
    if (!drawsImage && !drawsText) {
        return;
    }
    const RectPlacement placement = element.Placement(screenSize);
    if (drawsImage) {
        AddImage(*image, placement);
    }
    if (drawsText) {
        AddText(*label, placement, canvasScale);
    }
}

void GlInterfaceRenderer::AddImage(const Image& image, const RectPlacement& placement) {
    ImageShape shape{.origin = placement.origin,
                     .size = placement.size,
                     .scale = placement.scale,
                     .texture = whitePixel.get(),
                     .fillMethod = image.fillMethod,
                     .fillAmount = image.fillAmount,
                     .color = image.color};
    if (image.picture != nullptr) {
        shape.texture = PictureTexture(*image.picture);
        // A picture that could not be loaded leaves a gap; falling back to the white pixel would
        // show a solid rectangle instead.
        if (shape.texture == nullptr) {
            return;
        }
        // A declared size wins over the texture's real one, separately for each axis. A picture
        // declared 64 wide with height 0, backed by a 128 by 32 texture, measures 64 by 32.
        const int pictureWidth = image.picture->width > 0 ? image.picture->width : shape.texture->Width();
        const int pictureHeight = image.picture->height > 0 ? image.picture->height : shape.texture->Height();
        shape.pictureSize = {static_cast<float>(pictureWidth), static_cast<float>(pictureHeight)};
        shape.border = image.picture->border;
    }
    if (shape.texture != nullptr) {
        AddImageShape(*mesh, shape);
    }
}

const std::string& GlInterfaceRenderer::FontFileOf(const TextLabel& label) {
    if (label.font.empty()) {
        return fontFile;
    }
    auto found = labelFontFiles.find(label.font);
    if (found != labelFontFiles.end()) {
        return found->second;
    }
    std::string file = content != nullptr ? content->FullPath(label.font) : std::string();
    if (file.empty()) {
        log.Error("font '" + label.font + "' is not a path inside the content folder; its text uses '" +
                  FONT_PATH + "'");
        file = fontFile;
    }
    return labelFontFiles.emplace(label.font, std::move(file)).first->second;
}

void GlInterfaceRenderer::AddText(const TextLabel& label, const RectPlacement& placement, float canvasScale) {
    if (label.text.empty() || fontFile.empty() || canvasScale <= 0) {
        return;
    }
    const int pixelSize = static_cast<int>(std::lround(label.fontSize * canvasScale));
    if (pixelSize < 1) {
        return;
    }
    // The text is drawn at the canvas scale; the element's own scale (a button's press tween)
    // stretches the finished texture rather than drawing the text again at every step.
    const Vec2 size{std::max(placement.size.x, 0.0f), std::max(placement.size.y, 0.0f)};
    const int wrapWidth = static_cast<int>(std::floor(size.x * canvasScale));
    const TextPlace place = PlaceOf(label.alignment);
    const GlTexture* texture =
        textCache.Get(label.text, FontFileOf(label), pixelSize, wrapWidth, place.lines);
    if (texture == nullptr) {
        return;
    }
    const Vec2 textSize =
        Vec2{static_cast<float>(texture->Width()), static_cast<float>(texture->Height())} / canvasScale;
    const Vec2 low{(size.x - textSize.x) * place.across, (size.y - textSize.y) * place.up};
    Vec2 screenLow = placement.origin + Mul(low, placement.scale);
    Vec2 screenHigh = placement.origin + Mul(low + textSize, placement.scale);
    // Whole pixels keep text drawn at its own size as sharp as the font library made it.
    const Vec2 snap{std::round(screenLow.x) - screenLow.x, std::round(screenLow.y) - screenLow.y};
    screenLow = screenLow + snap;
    screenHigh = screenHigh + snap;
    mesh->AddQuad(texture, screenLow, screenHigh, {0, 1}, {1, 0}, label.color);
}

// Looks a picture up by its own file, or by the path the content library gives when it has none.
// The map holds textures by pointer, so those already in the mesh stay valid when later pictures
// make it grow.
const GlTexture* GlInterfaceRenderer::PictureTexture(const Picture& picture) {
    const std::string* file = &picture.file;
    std::string fromContent;
    if (file->empty() && content != nullptr) {
        fromContent = content->FullPath(picture.path);
        file = &fromContent;
    }
    auto found = pictures.find(*file);
    if (found != pictures.end()) {
        return found->second.get();
    }
    std::string error;
    std::unique_ptr<GlTexture> texture = GlTexture::FromFile(*file, error);
    if (texture == nullptr) {
        log.Error("picture '" + picture.path + "' is not drawn: " + error);
    }
    // A failed load is stored as nullptr, so later frames find the entry and neither read the file
    // nor log the error again.
    return pictures.emplace(*file, std::move(texture)).first->second.get();
}

void GlInterfaceRenderer::Submit(int width, int height, GlFrameStats& stats) {
    const auto& vertices = mesh->Vertices();
    if (vertices.empty()) {
        return;
    }
    // These three switches are put back at the end. The viewport, blend function, current program
    // and bound texture stay as this method leaves them, so whatever draws next must set its own.
    const bool depthTest = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    const bool cullFace = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
    const bool blend = glIsEnabled(GL_BLEND) == GL_TRUE;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends over what is there; alpha accumulates coverage, so a read-back stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    program->Use();
    glUniform2f(screenSizeUniform, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(pictureUniform, 0);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const long bytes = static_cast<long>(vertices.size() * sizeof(InterfaceMesh::Vertex));
    if (bytes > bufferCapacity) {
        // At least doubles the store when it is too small, so a slowly growing interface does not
        // resize it every frame. From 1000 bytes, a need of 1200 gives 2000 and a need of 5000
        // gives 5000.
        bufferCapacity = std::max(bytes, bufferCapacity * 2);
    }
    // A fresh store every frame lets the driver keep the last frame's vertices for draws still
    // in flight instead of waiting for them; the store's size only grows.
    glBufferData(GL_ARRAY_BUFFER, bufferCapacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
    // Runs must be drawn in mesh order, because later ones cover earlier ones. Each binds its
    // texture to unit 0, the unit the sampler uniform was set to above.
    for (const InterfaceMesh::Run& run : mesh->Runs()) {
        run.texture->Bind(0);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        ++stats.drawCalls;
    }
    stats.triangles += static_cast<int>(vertices.size() / 3);

    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    SetCapability(GL_DEPTH_TEST, depthTest);
    SetCapability(GL_CULL_FACE, cullFace);
    SetCapability(GL_BLEND, blend);
}

} // namespace lantern
