#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/Image.h"

namespace ink {

class Texture;

/// The pictures of a tattoo design, all drawn from the design's one drawing under art/tattoos/ (docs/tattoo.md).
/// A design's texture paths name the drawing and a part: "art/tattoos/anchor#outline". The parts are
///
/// - `outline`: the group "outline" alone, the line work shown over the skin while painting;
/// - `region-N`: the mask of colour region N, opaque white where the group "region-N" is the topmost region and no
///   line touches it, clear elsewhere; so no pixel belongs to two regions;
/// - `error`: the mask of everything farther than `errorMargin` pixels from the design, where paint is a mistake;
/// - `design`: the rest, the design with its margin;
/// - `icon`: the whole drawing at `iconSize` pixels.
///
/// The path without a part is the whole drawing, the finished picture.
namespace TattooArt {

/// Pixels of neutral ground around a design before its error area begins.
inline constexpr int errorMargin = 8;
inline constexpr int iconSize = 160;
/// Where designs live; only their drawings have parts.
inline constexpr std::string_view folder = "art/tattoos/";

/// The picture of one part of a drawing's SVG text, or nothing for a part that it does not have.
std::optional<Image> DrawPart(std::string_view svg, std::string_view part);
/// The drawing's colour regions, counted from 1 without gaps.
int RegionCount(std::string_view svg);

/// The loader of design parts that content paths reach. A part that Prepare drew is handed over rather than drawn.
std::unique_ptr<Texture> LoadPart(const std::string& file, const std::string& part);

/// Starts drawing the parts that these paths name on another thread, so that loading them later costs the caller no
/// more than a copy: a design's masks take about a tenth of a second to derive, far longer than a frame. Paths of
/// whole drawings, parts already loaded or already being drawn are passed over. The answer holds once every part is
/// drawn, whether it could be or not; wait for it before loading them.
std::function<bool()> Prepare(const std::vector<std::string>& paths);

}  // namespace TattooArt

}  // namespace ink
