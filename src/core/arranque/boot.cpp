/*
 * Runs the start-up scene: it asks the version server for a manifest and from it follows a server
 * move, offers a new installer, goes back to the base program, or downloads, checks and installs a
 * patch. The HTTP channels are pumped from procesar() and their replies come back through
 * callbacks. _seguir() is the one way into the world scene and takes effect once, while a restart
 * leaves through Actualizador. What the player sees is held in plain fields such as _titulo,
 * _estado and _botones. Where the store's update plugin is present, a build that only follows
 * moves asks it before handing over.
 */
#include "core/arranque/boot.h"

#include "core/actualizador.h"
#include "core/arranque/pantalla_boot.h"
#include "core/cfg.h"
#include "core/plugin_actualizar.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "motor/base/reloj.h"
#include "motor/base/texto_log.h"
#include "motor/plataforma/bucle.h"
#include "motor/plataforma/cripto.h"
#include "motor/plataforma/datos_usuario.h"
#include "motor/plataforma/sistema.h"
#include "motor/plataforma/ventana.h"

namespace velmora {
using motor::DatosUsuario;
using motor::RespuestaHttp;
using motor::Valor;

namespace {

// Counts the frames of the whole run and, at frame N, saves the screenshot
// and quits. It lives at the root, so it outlasts the start-up scene: a scene
// that hands over early still gets its picture at frame N.
class FotoArranque : public motor::Nodo {
public:
    explicit FotoArranque(int cuadro) : motor::Nodo("FotoArranque"), _cuadro(cuadro) {
        poner_proceso(true);
        // Keeps counting while the tree is paused, so the picture is not held up by a pause.
        poner_modo_pausa(motor::ModoPausa::SIEMPRE);
    }
    void procesar(double) override {
        // With _cuadro at 3, the first two calls return here and the third takes the picture.
        if (++_visto < _cuadro) return;
        // Stops the count, so the picture is asked for once even though the answer comes later.
        poner_proceso(false);
        auto ruta = DatosUsuario::global().ruta_real("foto.png");
        motor::Ventana* v = motor::Ventana::actual();
        motor::Bucle* bucle = motor::Bucle::actual();
        if (ruta && v && bucle) {
            // Taken once this frame is drawn: the window's buffer between
            // frames holds no defined picture.
            const std::string r = *ruta;
            bucle->captura_hecha.conectar(this, [this, r](const std::string& hecha, bool ok) {
                // The signal reports captures by path; one asked for by somebody else must not end
                // the run.
                if (hecha != r) return;
                if (ok) motor::imprimir("[boot] foto guardada en " + r);
                else motor::avisar("[boot] no se pudo guardar foto.png");
                if (arbol()) arbol()->salir(0);
            });
            bucle->pedir_captura(r);
            return;
        }
        // Reached when there is no running loop to wait for, or no path or window; the last two
        // end in the warning. The run quits either way.
        if (ruta && v && v->capturar(*ruta)) motor::imprimir("[boot] foto guardada en " + *ruta);
        else motor::avisar("[boot] no se pudo guardar foto.png");
        if (arbol()) arbol()->salir(0);
    }

private:
    int _cuadro;
    int _visto = 0;
};

}  // namespace

Boot::Boot() : motor::Nodo("boot") { poner_proceso(true); }

Boot::~Boot() = default;

// Null outside a tree or when the tree has no such node, so callers need a path without it.
Actualizador* Boot::_actualizador() const {
    return arbol() ? arbol()->global_como<Actualizador>("Actualizador") : nullptr;
}

void Boot::al_listo() { _empezar(); }

// ------------------------------------------------------------------ start

void Boot::_empezar() {
    Actualizador* act = _actualizador();
    const std::string version = act ? act->version() : Actualizador::BASE;
    motor::imprimir("[boot] Velmora II " + version + " (instalador " + Actualizador::BASE + ")");

    const auto& entorno = Actualizador::entorno();
    const auto& args = entorno.argumentos_usuario;
    // Gives the text after the first argument with this prefix. "--servidor=" with nothing behind
    // it yields an empty string, not nullopt, so the caller still sees that it was given.
    auto valor_de = [&](std::string_view prefijo) -> std::optional<std::string> {
        for (const auto& a : args)
            if (a.starts_with(prefijo)) return a.substr(prefijo.size());
        return std::nullopt;
    };
    auto tiene = [&](std::string_view s) {
        for (const auto& a : args)
            if (a == s) return true;
        return false;
    };

    _hd = tiene("--hd");
    // Builds in this mode use the manifest only to follow a server move; patches and the installer
    // offer are skipped in _manejar_manifiesto.
    _solo_mudanza = (entorno.exportado && entorno.tienda) || tiene("--solo-mudanza");

    if (auto f = valor_de("--foto-boot=")) {
        // "120" gives 120; "12a" ends at -1 and an empty value stays 0, and both are refused
        // below. Digits stop counting at 1000000, which keeps n under ten million and within int.
        int n = 0;
        for (char c : *f) {
            if (c < '0' || c > '9') { n = -1; break; }
            if (n < 1000000) n = n * 10 + (c - '0');
        }
        if (n > 0) _foto_cuadro = n;
        else motor::avisar("[boot] --foto-boot= necesita un número de cuadro: " + *f);
    }
    if (_foto_cuadro > 0 && arbol())
        arbol()->raiz()->crear<FotoArranque>(_foto_cuadro);

    // With no patch to fetch, no move to follow and no picture to take, there is no reason to ask
    // the server.
    if (!Actualizador::puede_actualizar() && _foto_cuadro == 0 && !_solo_mudanza) {
        _seguir();
        return;
    }

    Cfg* cfg = Cfg::uno();
    _base = cfg ? cfg->servidor : std::string(Cfg::SERVIDOR_BASE);
    if (auto s = valor_de("--servidor=")) {
        if (Cfg::base_valida(*s)) {
            _base = *s;
            // The address from the command line holds for this run and is not saved; the flag also
            // keeps a manifest from moving the game elsewhere.
            _forzada = true;
        } else {
            motor::avisar("[boot] --servidor= no es una dirección base válida: " + *s);
        }
    }
    // Skips the manifest only: on a build that just follows moves, _seguir() may still ask the
    // store plugin.
    if (tiene("--sin-actualizar")) {
        _seguir();
        return;
    }

    _construir_pantalla();
    _estado = _solo_mudanza ? "Conectando…" : "Buscando actualizaciones…";
    // When the request could not be started no reply will come, so the game has to go on from
    // here.
    if (!_pedir_manifiesto(_base)) _seguir();
}

void Boot::_construir_pantalla() {
    // Both the manifest path and the store check call this; the second call must not add another
    // screen.
    if (_con_pantalla) return;
    _con_pantalla = true;
    _pantalla = crear<PantallaBoot>(this);
}

bool Boot::_pedir_manifiesto(const std::string& base) {
    if (!_canal) {
        _canal = std::make_unique<motor::CanalHttp>();
        _canal->poner_tiempo_limite(ESPERA);
    }
    motor::PeticionHttp p;
    // The time in the query changes every second, so a cache along the way does not answer with an
    // older manifest.
    p.url = Cfg::unir_url(base, MANIFIESTO) + "?t=" + std::to_string(motor::Reloj::unix_s());
    p.cabeceras = {"Accept: application/json"};
    // _mudando picks the callback, so it has to be set before this method is called for a new
    // address.
    if (_mudando) {
        // The callback keeps its own copy, because the reference may be gone when the reply
        // arrives.
        std::string nueva = base;
        return _canal->pedir(std::move(p), [this, nueva](const RespuestaHttp& r) { _llego_mudanza(nueva, r); });
    }
    return _canal->pedir(std::move(p), [this](const RespuestaHttp& r) { _llego_manifiesto(r); });
}

// ------------------------------------------------------------------ manifest

namespace {
std::string fallo_transferencia(const RespuestaHttp& r) {
    return std::to_string(r.resultado) + ", " + std::to_string(r.estado);
}

std::optional<Valor> objeto_json(const RespuestaHttp& r) {
    bool ok = false;
    Valor v = Valor::desde_json(r.cuerpo, &ok);
    // A list or a bare number is valid JSON too, but the manifest code looks values up by key and
    // needs a dictionary.
    if (!ok || !v.es_dic()) return std::nullopt;
    return v;
}
}  // namespace

void Boot::recibir_manifiesto(const RespuestaHttp& r) {
    // Drops the request under way, so that its reply is not handled on top of this one.
    if (_canal) _canal->cancelar();
    _llego_manifiesto(r);
}

void Boot::_llego_manifiesto(const RespuestaHttp& r) {
    if (r.resultado != 0 || r.estado != 200) {
        motor::imprimir("[boot] sin respuesta del servidor de versiones (" + fallo_transferencia(r) + ")");
        _seguir();
        return;
    }
    auto m = objeto_json(r);
    if (!m) {
        motor::imprimir("[boot] el servidor de versiones no mandó un manifiesto");
        _seguir();
        return;
    }
    // Kept for the case that the new server does not answer: the start can then still act on what
    // the first one said.
    if (!_mudando) _primer_manifiesto = *m;
    _manejar_manifiesto(*m);
}

std::string Boot::limpiar_direccion(std::string_view d) {
    auto blanco = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!d.empty() && blanco(d.front())) d.remove_prefix(1);
    while (!d.empty() && blanco(d.back())) d.remove_suffix(1);
    while (!d.empty() && d.back() == '/') d.remove_suffix(1);
    return std::string(d);
}

bool Boot::direccion_aceptable(std::string_view d) {
    if (!Cfg::base_valida(d)) return false;
    if (d.starts_with("https://")) return true;
    std::string_view resto = d.substr(7);
    std::string_view autoridad = resto.substr(0, resto.find('/'));
    std::string_view host = autoridad.substr(0, autoridad.find(':'));
    return host == "localhost" || host == "127.0.0.1";
}

void Boot::_manejar_manifiesto(const Valor& m) {
    const std::string nueva = limpiar_direccion(m.texto("servidor"));
    // Nothing here clears _mudando, so one run follows one move at most and two servers that name
    // each other cannot keep it going in circles.
    if (!nueva.empty() && direccion_aceptable(nueva) && nueva != limpiar_direccion(_base) && !_forzada &&
        !_mudando) {
        _intentar_mudanza(nueva);
        return;
    }
    // A build that cannot patch follows a move and nothing else: it never
    // mounts a pack, so downloading one would only repeat at every start.
    if (_solo_mudanza || !Actualizador::puede_actualizar()) {
        // A screenshot run may still picture the installer offer: showing it
        // opens nothing until a button is pressed.
        const std::string base = m.texto("base");
        if (_foto_cuadro > 0 && !_solo_mudanza && !base.empty() && Actualizador::mas_nueva(base, Actualizador::BASE)) {
            _ofrecer_instalador(base, m.texto("notas"));
            return;
        }
        _seguir();
        return;
    }
    // The checks from here on are ordered: new installer first, then return to the base, then
    // patch. The first that applies ends the method.
    Actualizador* act = _actualizador();
    if (!act) {
        _seguir();
        return;
    }
    const std::string base = m.texto("base");
    const std::string ultima = m.texto("version");
    Valor entrada = m.dic(Actualizador::plataforma());

    // Comes before the patch, because a patch for another base could not run on this program.
    if (!base.empty() && Actualizador::mas_nueva(base, Actualizador::BASE)) {
        _ofrecer_instalador(base, m.texto("notas"));
        return;
    }
    // The server offers nothing beyond the base, yet a patch is running. With base and version
    // both "1.4", the patch is removed; it stays mounted until the restart.
    if (base == Actualizador::BASE && ultima == base && act->con_parche()) {
        act->borrar_parche();
        _reiniciar_con(motor::fmt("Volviendo a la versión %s…", base.c_str()));
        return;
    }
    const std::string parche = entrada.texto("parche");
    const std::string sha = entrada.texto("parche_sha256");
    // The comparison is with the running version, not the base, so an installed patch is not
    // fetched again. With base "1.4" and "1.4.1" running, "1.4.2" is downloaded unless it is the
    // version noted as failing to start.
    if (base == Actualizador::BASE && !parche.empty() && !sha.empty() &&
        Actualizador::mas_nueva(ultima, act->version()) && ultima != act->version_mala()) {
        if (!Actualizador::version_valida(ultima)) {
            motor::avisar("[boot] versión de parche no válida en el manifiesto: " + ultima);
            _seguir();
            return;
        }
        // A missing or negative size becomes 0, which turns off the size check and the progress
        // figures; the hash is still compared.
        std::int64_t tam = entrada.entero("parche_size", 0);
        _bajar(ultima, tam > 0 ? tam : 0, sha, parche);
        return;
    }
    _seguir();
}

void Boot::_intentar_mudanza(const std::string& nueva) {
    _mudando = true;
    _estado = "Buscando el servidor…";
    if (!_pedir_manifiesto(nueva)) {
        // Acting on the first manifest again cannot lead back here, since _mudando is already set.
        if (_primer_manifiesto) _manejar_manifiesto(*_primer_manifiesto);
        else _seguir();
    }
}

void Boot::_llego_mudanza(const std::string& nueva, const RespuestaHttp& r) {
    std::optional<Valor> m;
    if (r.resultado == 0) m = objeto_json(r);
    // The new address is saved only after it has answered with status 200 and a manifest that has
    // "base"; a server that is down does not replace a working one.
    if (r.resultado == 0 && r.estado == 200 && m && m->tiene("base")) {
        motor::imprimir("[boot] el servidor se mudó a " + nueva);
        if (Cfg* cfg = Cfg::uno()) {
            cfg->servidor = nueva;
            cfg->guardar();
        }
        _base = nueva;
    } else {
        motor::imprimir("[boot] el servidor nuevo no contesta (" + fallo_transferencia(r) + "): sigo con " + _base);
    }
    if (m) _manejar_manifiesto(*m);
    else if (_primer_manifiesto) _manejar_manifiesto(*_primer_manifiesto);
    else _seguir();
}

// ------------------------------------------------------------------ download

void Boot::_bajar(const std::string& version, std::int64_t tam, const std::string& sha, const std::string& archivo) {
    // Kept for _revisar_descarga, which compares the finished file with these values.
    _descarga = {version, tam, sha};
    auto& datos = DatosUsuario::global();
    datos.crear_carpeta(Actualizador::CARPETA);
    _borrar_temporal();

    _titulo = motor::fmt("Actualizando a la versión %s", version.c_str());
    _barra_visible = true;
    _barra = 0.0;
    _botones.clear();
    // _seguir() cancels the download and deletes the partial file, so this button is valid at any
    // moment of it.
    _botones.push_back({"Ahora no", [this] { _seguir(); }});

    // Only the last path component of the pack's name is used.
    std::string nombre = archivo;
    auto p = nombre.find_last_of("/\\");
    if (p != std::string::npos) nombre = nombre.substr(p + 1);
    auto ruta = datos.ruta_real(TEMPORAL);
    if (nombre.empty() || nombre == "." || nombre == ".." || !ruta) {
        motor::avisar("[boot] nombre de parche no válido: " + archivo);
        _seguir();
        return;
    }
    // A channel of its own, because the time limit set on the manifest's channel would cut a long
    // download short.
    if (!_canal_bajada) {
        _canal_bajada = std::make_unique<motor::CanalHttp>();
        _canal_bajada->poner_tiempo_limite(0);  // as long as it takes
    }
    motor::PeticionHttp pet;
    pet.url = Cfg::unir_url(_base, std::string(CARPETA_DESCARGAS) + nombre);
    _bajando = _canal_bajada->descargar(std::move(pet), *ruta, [this](const RespuestaHttp& r) { _llego_descarga(r); });
    if (!_bajando) _seguir();
}

std::string Boot::megas(std::int64_t bytes) {
    // 1048576 is 1024 * 1024: 1572864 bytes are shown as "1.5".
    return motor::fmt("%.1f", static_cast<double>(bytes) / 1048576.0);
}

void Boot::_llego_descarga(const RespuestaHttp& r) {
    _bajando = false;
    if (r.resultado != 0 || r.estado != 200) {
        // Shows the HTTP status when there was one, such as 404, and otherwise the code of the
        // failed transfer.
        long codigo = r.estado != 0 ? r.estado : r.resultado;
        _fallar("No se pudo bajar la actualización (error " + std::to_string(codigo) + ").");
        return;
    }
    _barra = 100.0;
    _estado = "Revisando lo que se bajó…";
    // Checked on the next frame, once the text has been shown.
    _revisar_tras_cuadro = arbol() ? arbol()->cuadro() : 0;
    _por_revisar = true;
}

void Boot::_revisar_descarga() {
    auto& datos = DatosUsuario::global();
    // Comparing sizes is cheap and tells a cut-off file from a damaged one; the hash has to read
    // the whole file.
    if (_descarga.tam > 0) {
        auto tam = datos.tamano(TEMPORAL);
        if (!tam || *tam != _descarga.tam) {
            _fallar("La actualización llegó incompleta.");
            return;
        }
    }
    auto sha = motor::Cripto::sha256_datos(TEMPORAL);
    if (!sha || *sha != _descarga.sha) {
        _fallar("La actualización llegó dañada.");
        return;
    }
    Actualizador* act = _actualizador();
    // On success the temporary file has been moved into place; on failure _fallar deletes it.
    if (!act || !act->instalar(TEMPORAL, _descarga.version)) {
        _fallar("No se pudo guardar la actualización.");
        return;
    }
    _reiniciar_con("¡Listo! Reiniciando el juego…");
}

// ------------------------------------------------------------------ endings

void Boot::_reiniciar_con(const std::string& texto) {
    _estado = texto;
    // No button may remain during the pause, or the player could enter the game just before it
    // restarts.
    _botones.clear();
    _despues(PAUSA_REINICIO, [this] { _reiniciar_ahora(); });
}

void Boot::_reiniciar_ahora() {
    Actualizador* act = _actualizador();
    // True means that quitting has been requested, so nothing more is shown. Otherwise the change
    // is already in the state file and takes effect when the player reopens the game by hand.
    if (act && act->reiniciar(arbol())) return;
    _titulo = "Actualización lista";
    _estado = "Cerrá el juego y volvé a abrirlo para usar la versión nueva.";
    _botones.clear();
    _botones.push_back({"Seguir así", [this] { _seguir(); }});
}

void Boot::_ofrecer_instalador(const std::string& base, const std::string& notas) {
    _titulo = motor::fmt("Hay una versión nueva del juego: %s", base.c_str());
    _estado = motor::fmt(
        "Esta necesita bajar el instalador nuevo (el tuyo es el %s). Tus personajes y todo lo que tenés quedan igual.",
        Actualizador::BASE);
    if (!notas.empty()) _estado += "\n\n" + notas;
    _botones.clear();
    // Opens the page and leaves the offer as it is, so the player can press again or choose to
    // play.
    _botones.push_back({"Bajar la versión nueva", [this] {
                            const std::string url = Cfg::unir_url(_base, PAGINA);
                            if (!motor::Sistema::abrir_url(url))
                                motor::avisar("[boot] no se pudo abrir " + motor::direccion_para_log(url));
                        }});
    _botones.push_back({"Jugar con esta", [this] { _seguir(); }});
}

// Expects a full sentence with its final stop, since another one is appended to it.
void Boot::_fallar(const std::string& texto) {
    motor::avisar("[boot] " + texto);
    _borrar_temporal();
    _barra_visible = false;
    _titulo = "No se pudo actualizar";
    _estado = texto + " Se va a intentar de nuevo la próxima vez que abras el juego.";
    _botones.clear();
    _botones.push_back({"Jugar igual", [this] { _seguir(); }});
}

// ------------------------------------------------------------------ store

void Boot::_revisar_tienda() {
    // Not checked for null here: _seguir() calls this only after finding the plugin.
    PluginActualizar* plugin = PluginActualizar::buscar();
    // Set first, because the check ends in _seguir(), which would otherwise start it again.
    _tienda_revisada = true;
    _construir_pantalla();
    _estado = "Buscando actualizaciones…";
    plugin->estado.conectar(this, [this](bool hay, int codigo) {
        if (_tienda_terminada) return;
        if (hay) {
            motor::imprimir("[boot] Play tiene la versión " + std::to_string(codigo));
            _estado = "Hay una versión nueva del juego…";
            if (PluginActualizar* p = PluginActualizar::buscar()) p->actualizar();
        } else {
            _terminar_tienda();
        }
    });
    plugin->cancelada.conectar(this, [this] { _terminar_tienda(); });
    plugin->fallo.conectar(this, [this](const std::string& motivo) {
        motor::imprimir("[boot] actualizar por Play: " + motivo);
        _terminar_tienda();
    });
    // Asked only after the three signals are connected, so that an immediate answer is not lost.
    plugin->revisar();
    _despues(ESPERA_TIENDA, [this] {
        // The status text doubles as the state: once an update is found the text changes and the
        // time limit no longer applies. The string must stay identical to the one set above.
        if (!_tienda_terminada && _estado == "Buscando actualizaciones…") _terminar_tienda();
    });
}

void Boot::_terminar_tienda() {
    // The signals and the timer can all arrive here; only the first one counts.
    if (_tienda_terminada) return;
    _tienda_terminada = true;
    _seguir();
}

// ------------------------------------------------------------------ hand-over

void Boot::_seguir() {
    if (_siguio) return;
    // Puts off the hand-over once, for the store check; _terminar_tienda() then calls back with
    // _tienda_revisada set.
    if (_solo_mudanza && !_tienda_revisada && PluginActualizar::buscar()) {
        _revisar_tienda();
        return;
    }
    // Set before anything is cancelled, so that timers from _despues still pending do nothing.
    _siguio = true;
    _por_revisar = false;
    if (_canal) _canal->cancelar();
    // The download is stopped before its file is deleted below, so it is not still being written.
    if (_canal_bajada) _canal_bajada->cancelar();
    _bajando = false;
    _borrar_temporal();
    if (arbol() && !arbol()->cambiar_escena(ESCENA_MUNDO))
        motor::avisar(std::string("[boot] no hay escena ") + ESCENA_MUNDO);
}

void Boot::_borrar_temporal() {
    auto& datos = DatosUsuario::global();
    if (datos.existe(TEMPORAL)) datos.borrar(TEMPORAL);
}

bool Boot::pulsar(std::string_view texto) {
    for (const auto& b : _botones) {
        // The text must match exactly. The loop has to end after the action, because b may then
        // refer to a button that no longer exists.
        if (b.texto == texto) {
            auto f = b.accion;  // the action may clear the buttons
            f();
            return true;
        }
    }
    return false;
}

void Boot::_despues(double segundos, std::function<void()> f) {
    // The scene's own timers: none runs once it has handed over. The start-up
    // screen keeps counting while the game is paused.
    if (!arbol()) return;
    arbol()->despues(segundos, [this, f = std::move(f)] {
        if (!_siguio) f();
    }, this, /*ignora_pausa=*/true);
}

// ------------------------------------------------------------------ frame

void Boot::procesar(double delta) {
    _t += delta;
    // A download that ended in frame 50 is checked from frame 51 on. The flag is cleared first, so
    // the check runs once.
    if (_por_revisar && arbol() && arbol()->cuadro() > _revisar_tras_cuadro) {
        _por_revisar = false;
        _revisar_descarga();
    }
    if (_canal) _canal->bombear();
    if (_canal_bajada) {
        _canal_bajada->bombear();
        // _bajando is read after pumping: if the download ended there, the text set by
        // _llego_descarga must not be overwritten. The size test also prevents a division by zero.
        if (_bajando && _descarga.tam > 0) {
            const std::int64_t bajados = _canal_bajada->bajados();
            // With 5242880 of 10485760 bytes the bar stands at 50 and the text reads "5.0 de 10.0
            // MB".
            _barra = 100.0 * static_cast<double>(bajados) / static_cast<double>(_descarga.tam);
            _estado = "Bajando la actualización " + _descarga.version + "…  " + megas(bajados) + " de " +
                      megas(_descarga.tam) + " MB";
        }
    }
}

}  // namespace velmora
