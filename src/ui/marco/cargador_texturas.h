// CargadorTexturas: how the interface framework gets its pictures by
// resource path (button base, interface icons, item pictures, loading
// backgrounds): whether a picture exists, loading it now, loading it in the
// background and collecting it later, and listing a folder. The engine's
// one (Recursos for existence and listing, Texturas for loading) serves the
// game; tests put a fake in its place with poner().
//
// Main thread only. A background load is collected with tomar() once
// estado() says LISTA; esperar() blocks until a pending load is done.
// soltar() lets the loader forget a picture its user is done with (the
// picture itself lives on while someone holds it).
//
// nombre_llano(): the check every name taken from a record must pass
// before it becomes part of a path (item codes, icon kinds, power effect
// names): letters, digits, '_' and '-' only, not empty.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace motor {
class Textura;
}

namespace velmora {

class CargadorTexturas {
public:
    using TexturaPtr = std::shared_ptr<motor::Textura>;
    enum class Estado { NINGUNA, PENDIENTE, LISTA, FALLIDA };

    virtual ~CargadorTexturas() = default;

    virtual bool existe(std::string_view ruta) const = 0;
    // Loaded now; nullptr when missing or not a picture.
    virtual TexturaPtr cargar(std::string_view ruta) = 0;
    // Starts a background load (nothing when one runs or the picture is loaded).
    virtual void pedir(std::string_view ruta) = 0;
    // Starts a background read of the picture's file only: the next cargar()
    // decodes what was read instead of reading the file (nothing when loaded).
    virtual void adelantar(std::string_view ruta) = 0;
    virtual Estado estado(std::string_view ruta) const = 0;
    // The picture of a finished background load; nullptr while pending or failed.
    virtual TexturaPtr tomar(std::string_view ruta) = 0;
    // Waits for a pending background load and gives its picture (nullptr when it failed).
    virtual TexturaPtr esperar(std::string_view ruta) = 0;
    // The loader need not keep the picture of a path any more: the next load reads it again.
    virtual void soltar(std::string_view ruta) { (void)ruta; }
    // File names in a folder (not recursive), sorted.
    virtual std::vector<std::string> listar(std::string_view carpeta) const = 0;

    // The loader in use: the engine's unless a test put another.
    static CargadorTexturas& actual();
    // nullptr goes back to the engine's. The caller keeps `c` alive while in use.
    static void poner(CargadorTexturas* c);
};

// Letters, digits, '_' and '-', at least one character.
bool nombre_llano(std::string_view s);

}  // namespace velmora
