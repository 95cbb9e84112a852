#pragma once

#include <memory>
#include <vector>

namespace engine {

class Scene;
class SceneObject;
class Screen;

// Draws the scene's screen-space UI (images, texts, world panels, the on-screen joystick) over
// the frame. Construct and use with the GL context current; GL resources are made on first draw.
class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws over the current framebuffer, whose size is the screen's size in pixels.
    void draw(Scene& scene, const Screen& screen);
    // Works the UI out without drawing it: the glyphs a drawn frame would add are added, so
    // that a frame drawn after undrawn ones is the picture it would be had every one been drawn.
    void track(Scene& scene, const Screen& screen);

    // How many quads and draw calls the last draw issued.
    int lastQuadCount() const;
    int lastDrawCalls() const;
    // Glyphs rasterised since construction; a steady frame adds none.
    int glyphsRasterised() const;
    // The labels of the last draw whose text did not fit inside their rectangle (at their smallest
    // size, for those allowed to shrink): it spilled over whatever lies next to it.
    const std::vector<const SceneObject*>& overflowingLabels() const;

private:
    // Lays out and builds the frame's quads; false when there is nothing to draw.
    bool prepare(Scene& scene, const Screen& screen);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
