// Cfg: the client's settings. The first global service: at start it detects
// the device and the language, registers the named input actions, loads the
// settings file and then holds the settings as plain fields that any
// component reads and changes. guardar() writes them back (with the keys that
// other components keep in the same file); the sign-in token is kept apart,
// in the engine's secret store, never in the settings file.
//
// Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "motor/plataforma/archivo_ini.h"
#include "motor/base/nodo.h"
#include "motor/base/valor.h"

namespace velmora {

class Cfg : public motor::Nodo {
public:
    // Graphics tiers (the values of `calidad`).
    enum Calidad : int { BAJA = 0, MEDIA = 1, ALTA = 2 };

    // The built-in base address of the game server (a build setting).
    static const char* const SERVIDOR_BASE;
    // The settings file, in the user data folder.
    static constexpr const char* ARCHIVO = "ajustes.cfg";

    // One named input action and its keys (physical positions, USB HID usage
    // codes as in the engine's key table).
    struct AccionEntrada {
        const char* nombre;
        std::vector<int> teclas;
    };
    static constexpr float ZONA_MUERTA = 0.2f;
    // The game's input actions, registered at start.
    static const std::vector<AccionEntrada>& ACCIONES();

    // What the start needs to know of the platform and the run.
    struct Arranque {
        std::vector<std::string> argumentos;  // the user arguments ("--movil")
        std::string sistema;                  // system name for the start-up line
        bool movil = false;                   // Android or iOS
        bool web = false;                     // the web build
        bool tactil = false;                  // web: a touch screen is there
        std::string pagina;                   // web: the page location's origin + path
        std::string idioma_sistema;           // "fr_FR.UTF-8", "pt-BR", "en"...
        int nucleos = 0;                      // processor count
        // Registers (or replaces) one action; empty when there is no input state.
        std::function<void(const std::string& nombre, const std::vector<int>& teclas, float zona_muerta)>
            registrar_accion;

        // This machine: system name, language from the environment, processors.
        static Arranque del_sistema();
    };

    Cfg();
    ~Cfg() override;

    // The instance registered in the running tree, or nullptr.
    static Cfg* uno();

    // ---- settings (values before loading)
    std::string servidor = SERVIDOR_BASE;
    std::string idioma = "es";            // "es", "en" or "pt"
    int calidad = MEDIA;
    bool calidad_auto = true;
    double sonido = 0.8;
    double musica = 0.5;
    bool contorno = true;
    bool sacudon = true;
    bool rendimiento = false;
    std::string token;                    // sign-in token, empty when signed out
    std::int64_t personaje = 0;           // chosen character, 0 for none
    std::string ultimo_usuario;
    bool es_movil = false;
    bool es_web = false;
    bool primer_arranque = false;  // no settings file could be read at loading
    int nucleos = 1;
    // In-memory marks that other components hang here; never saved.
    motor::Valor marcas = motor::Valor::nuevo_dic();

    // Detection, actions, loading and the start-up log line. Runs once; a
    // Cfg that enters the tree without it runs it with del_sistema().
    void iniciar(const Arranque& a);
    bool iniciado() const { return _iniciado; }

    // The full address of a server path: `servidor` without its trailing "/",
    // one "/", the path without its leading "/".
    std::string url(std::string_view camino) const;
    static std::string unir_url(std::string_view base, std::string_view camino);
    // Whether an address can be a server base: "http://" or "https://", a host
    // (a name, an IPv4 address or a bracketed IPv6 one), an optional port and
    // a path; no user part, query, fragment, parameters, spaces or controls,
    // since every request path is appended to it.
    static bool base_valida(std::string_view direccion);

    // Whether a language code is one the game speaks.
    static bool idioma_valido(std::string_view codigo);
    // The game's language for a system locale ("pt_BR.UTF-8" -> "pt"; others -> "es").
    static std::string idioma_de_sistema(std::string_view locale);
    // Web build: the base address for a page address ("" -> the built-in one).
    static std::string base_de_pagina(std::string_view pagina);

    // Loads the settings file into the fields (defaults when it is missing).
    void cargar();
    // Writes the owned keys and the token, and saves the whole file.
    void guardar();
    // A stored key of any component, or `respaldo`.
    motor::Valor leer(std::string_view seccion, std::string_view clave, const motor::Valor& respaldo = {}) const;
    // Stores a key and saves at once (the owned keys are rewritten from the fields too).
    void escribir(std::string_view seccion, std::string_view clave, motor::Valor valor);

protected:
    void al_entrar_arbol() override;

private:
    void _leer_token(std::string_view del_archivo);

    motor::ArchivoIni _archivo;
    std::string _idioma_detectado = "es";
    std::string _pagina;
    bool _iniciado = false;
    bool _quitar_token_viejo = false;  // red/token of an older file goes at the next save
};

}  // namespace velmora
