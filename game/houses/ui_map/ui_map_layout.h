// The parts every city map shares: the map picture inside MapController/MapContent (sea,
// island, roads, waves), the drifting cloud layers and the close button over it, and the
// "OceanWaves" player with "ocean_waves". The city map and the date map build on it.
#pragma once

class Control;
class UIMap;

namespace ui_map_layout {

// Builds the shared parts into map (every node owned by map); gives the overlay "OverlayUI".
Control* build_base(UIMap* map);

}  // namespace ui_map_layout
