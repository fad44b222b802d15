// PagosPlay: store purchases of gem packs. What the rest of the client needs
// of it before the store screens exist: whether this is the store build, and
// the single object that the world scene starts when a character is chosen.
// Main thread only.
#pragma once

namespace velmora {

class PagosPlay {
public:
    // True on the store build (the build carries the platform feature "play").
    static bool es_play();
    // The single store-purchase object.
    static PagosPlay& uno();

    // On a store build with the store's billing plugin, connects it and asks
    // the server which packs exist; nothing otherwise. No build of this client
    // carries the plugin yet, so it does nothing.
    void iniciar();
};

}  // namespace velmora
