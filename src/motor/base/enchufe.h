// Enchufe<P>: the one instance of a platform interface P (an app plugin, the
// web page's functions) that the platform layer, a developer stand-in or a
// test installs. A plain build installs none, so buscar() is null and every
// caller takes its path without it. The instance is not owned: whoever
// installs it removes it (instalar(nullptr)) before it goes. Main thread only.
#pragma once

namespace motor {

template <class P>
class Enchufe {
public:
    // The installed instance, or null.
    static P* buscar() { return _instalado; }
    // Installs p (null removes the one there).
    static void instalar(P* p) { _instalado = p; }

private:
    static inline P* _instalado = nullptr;
};

}  // namespace motor
