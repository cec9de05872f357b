#pragma once
// "RenderCheck": a still field that shows everything the renderer draws: floor, lane and walls,
// forty numbered cubes, every look (the heavy and power-up ones, the skins' patterns, the skin
// meshes, a gold coin pile), a waiting cube with its aim line, a trail, particle bursts and a
// floating score label. It has no physics and no game rules, so a frame of it
// is the same every time: the window tests and the draw benchmark use it.
namespace vextor {

class RenderCheckScene {
public:
    static constexpr const char* NAME = "RenderCheck";
    static constexpr int NUMBERED_CUBES = 40;
    // The waiting cube, at the spawn point, and its colour (the value-2 colour of the scene).
    static constexpr const char* WAITING_CUBE = "Waiting";
    static constexpr unsigned VALUE_2_COLOR = 0xE8E8E8;
    static constexpr unsigned BACKGROUND_COLOR = 0x3A6EA5;

    static void Build();
};

}  // namespace vextor
