// DatosUsuario: the user data folder, where the game keeps what it writes
// (settings, update state and patch packs, screenshots, developer outputs).
//
// The folder is $VELMORA_DATOS when set (tests), else $XDG_DATA_HOME/velmora,
// else ~/.local/share/velmora; it is made (mode 0700) on first use.
// Every file is named by a path relative to it ("actualizacion/estado.cfg").
// A path that could leave the folder is refused with a log line and the call
// fails: absolute paths, "." and ".." components, backslashes, control
// characters, and symbolic links that point outside the folder or nowhere.
//
// Writes are atomic: the bytes go to a temporary file beside the target, are
// flushed to disk and renamed over it, so a crash leaves the old file or the
// new one, never half of one. Parent folders are made as needed.
//
// Failures are values (false, nothing); nothing throws. The calls may be made
// from any thread; the folder itself is chosen once at start (usar_raiz is for
// tests and tools).
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace motor {

class DatosUsuario {
public:
    using Bytes = std::vector<std::uint8_t>;

    // The instance of the run, on the default folder the first time.
    static DatosUsuario& global();
    static std::string raiz_por_defecto();

    // Switches to another folder (made when missing); "" gives the default one.
    bool usar_raiz(std::string raiz);
    // Absolute path of the folder, symbolic links resolved.
    const std::string& raiz() const { return _raiz; }

    // Absolute path of a relative path after the checks above, for calls that
    // need a real file name (mounting a pack, downloading into a file).
    std::optional<std::string> ruta_real(std::string_view rel) const;

    bool existe(std::string_view rel) const;
    bool es_carpeta(std::string_view rel) const;
    std::optional<std::int64_t> tamano(std::string_view rel) const;  // bytes of a file
    // Names in a folder, sorted, without "." and "..".
    std::optional<std::vector<std::string>> listar(std::string_view rel = "") const;

    bool crear_carpeta(std::string_view rel);           // with its parents
    bool renombrar(std::string_view de, std::string_view a);  // replaces a file at `a`
    bool borrar(std::string_view rel);                  // a file or an empty folder
    bool borrar_todo(std::string_view rel);             // a folder and all it holds (never the root)

    std::optional<Bytes> leer_bytes(std::string_view rel) const;
    std::optional<std::string> leer_texto(std::string_view rel) const;
    // `modo` is the permission of the new file; 0600 keeps it private from the
    // moment it exists (the temporary file is created with that mode).
    bool escribir_bytes(std::string_view rel, std::span<const std::uint8_t> datos, unsigned modo = 0644);
    bool escribir_texto(std::string_view rel, std::string_view texto, unsigned modo = 0644);

private:
    DatosUsuario();
    std::optional<std::string> _comprobar(std::string_view rel, const char* para) const;
    bool _crear_carpetas(const std::string& absoluta) const;

    std::string _raiz;
};

}  // namespace motor
