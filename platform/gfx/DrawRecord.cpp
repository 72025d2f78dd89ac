/*
 * Writes sprite and quad draws as single lines of text, with numbers, colours and labels each put
 * in one fixed form so that equal draws give equal lines. The two describe methods join these
 * pieces with spaces and commas and change nothing.
 */
#include "platform/gfx/DrawRecord.h"

#include <cstdio>

namespace platform::gfx {

namespace {

std::string number(double value)
{
    // Seven significant digits hide the noise of a float widened to double: 0.1f prints as 0.1,
    // and 1.0 as 1. The longest result fits well within 32 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", value);
    return text;
}

std::string pair(double a, double b) { return number(a) + "," + number(b); }

std::string hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// An unlabelled texture becomes a dash, so the line keeps its number of fields.
std::string named(const std::string& label) { return label.empty() ? "-" : label; }

}  // namespace

const char* pipelineName(Pipeline pipeline)
{
    switch (pipeline) {
    case Pipeline::Sprite: return "sprite";
    case Pipeline::AlphaLinear: return "alpha";
    case Pipeline::AlphaPoint: return "alpha-point";
    case Pipeline::Add: return "add";
    case Pipeline::Subtract: return "subtract";
    case Pipeline::Opaque: return "opaque";
    case Pipeline::Copy: return "copy";
    }
    return "?";
}

const char* spritePathName(SpritePath path)
{
    switch (path) {
    case SpritePath::Nothing: return "nothing";
    case SpritePath::UnitBlit: return "blit";
    case SpritePath::SolidFill: return "fill";
    case SpritePath::Affine: return "affine";
    }
    return "?";
}

// The path comes last and tells how the sprite was drawn, not just what was asked for.
std::string SpriteDraw::describe() const
{
    const SpriteTransform& t = transform;
    return "sprite " + named(texture) + " source " + std::to_string(source.left) + "," + std::to_string(source.top) +
           "," + std::to_string(source.right) + "," + std::to_string(source.bottom) + " scale " +
           pair(t.scaleX, t.scaleY) + " centre " + pair(t.centreX, t.centreY) + " rotation " + number(t.rotation) +
           " translation " + pair(t.translateX, t.translateY) + " colour " + hex(colour) + " " +
           spritePathName(path);
}

std::string QuadDraw::describe() const
{
    std::string text = "quad " + named(texture) + " " + pipelineName(pipeline);
    for (const Vertex& v : vertices) {
        // Corners follow in buffer order, each as position, colour and texture position, such as
        // "(0,480 ffffffff 0,1)".
        text += " (" + pair(v.x, v.y) + " " + hex(v.diffuse) + " " + pair(v.u, v.v) + ")";
    }
    return text;
}

}  // namespace platform::gfx
