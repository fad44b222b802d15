// PagosPlay: store purchases of gem packs. What the rest of the client needs
// of it before the store screens exist: whether this is the store build.
#pragma once

namespace velmora {

class PagosPlay {
public:
    // True on the store build (the build carries the platform feature "play").
    static bool es_play();
};

}  // namespace velmora
